// The blocks of the two demo executables: every name block and value list the sections read, at
// the offsets of the edition, and the rule tables. Names that both executables hold are the same
// bytes in both, so that a section that writes its names into both keeps both blocks intact.
#include <algorithm>

#include "data/editions.h"
#include "demo/demo_alien_campaign.h"
#include "demo/demo_parts.h"

namespace quord::demo {

int64_t UfoOffset(int edition, int index) {
  return static_cast<int64_t>(kUfoOffsetTables[static_cast<size_t>(edition)][static_cast<size_t>(index)]) - 1;
}

int64_t TacOffset(int edition, int index) {
  return static_cast<int64_t>(kTacOffsetTables[static_cast<size_t>(edition)][static_cast<size_t>(index)]) - 1;
}

std::string ExeBlocks::EntryName(int index) const {
  return std::string(tactical_ ? "TacOffsets[" : "UfoOffsets[") + std::to_string(index) + "]";
}

void ExeBlocks::Add(int index, std::string_view what, std::string bytes) {
  int64_t start = tactical_ ? TacOffset(edition_, index) : UfoOffset(edition_, index);
  AddAt(start, EntryName(index) + " " + std::string(what), std::move(bytes));
}

void ExeBlocks::AddAt(int64_t start, std::string name, std::string bytes) {
  blocks_.push_back({std::move(name), start, std::move(bytes)});
}

void ExeBlocks::AddNames(int index, std::string_view what, std::span<const std::string> names,
                         int spare_blanks) {
  name_counts_.emplace_back(index, static_cast<int>(names.size()));
  Add(index, what, NameBlockBytes(names, spare_blanks));
}

void ExeBlocks::RequireList(int index, int count, std::string_view reader) {
  requirements_.push_back({index, count, std::string(reader)});
}

void ExeBlocks::Fail(std::string message) {
  if (error_.empty()) error_ = std::move(message);
}

std::vector<Block> ExeBlocks::Finish(std::string& error) {
  for (const Requirement& wanted : requirements_) {
    auto it = std::find_if(name_counts_.begin(), name_counts_.end(),
                           [&](const std::pair<int, int>& list) { return list.first == wanted.index; });
    int have = it == name_counts_.end() ? 0 : it->second;
    if (have < wanted.count) {
      Fail(wanted.reader + " reads " + std::to_string(wanted.count) + " names at " + EntryName(wanted.index) +
           "; the demo has " + std::to_string(have) + " there");
    }
  }
  error = error_;
  if (!error.empty()) return {};
  return std::move(blocks_);
}

namespace {

// A plausible start of a DOS program: "MZ", the size in 512-byte pages, the header size.
std::string ProgramHeader(int64_t file_size) {
  std::string bytes(28, '\0');
  bytes[0] = 'M';
  bytes[1] = 'Z';
  PutValue(bytes, 2, 2, file_size % 512);
  PutValue(bytes, 4, 2, (file_size + 511) / 512);
  PutValue(bytes, 8, 2, 32);       // header paragraphs
  PutValue(bytes, 10, 2, 0x0400);  // minimum and maximum extra paragraphs
  PutValue(bytes, 12, 2, 0xFFFF);
  PutValue(bytes, 16, 2, 0x2000);  // initial stack pointer
  PutValue(bytes, 24, 2, 28);      // relocation table
  return bytes;
}

std::vector<std::string> First(std::vector<std::string> names, size_t count) {
  names.resize(count);
  return names;
}

// The names of the city executable; the room each leaves for renaming is the blanks after its last
// name.
void AddUfoNames(ExeBlocks& ufo) {
  ufo.AddNames(2, "laboratory sizes", LabSizeNames());
  ufo.AddNames(3, "agent equipment names", AgentItemNames(), 6);
  ufo.AddNames(4, "vehicle equipment names", VehicleEquipmentNames(), 12);
  ufo.AddNames(5, "research groups", ResearchGroupNames());
  ufo.AddNames(6, "UFOPaedia groups", UfopaediaGroupNames());
  ufo.AddNames(7, "vehicle type names", VehicleTypeNames(), 1);
  ufo.AddNames(8, "facility names", FacilityNames(), 8);
  ufo.AddNames(9, "organisation names", OrganisationNames(), 5);
  ufo.AddNames(10, "manufacturing names", ManufacturingNames(), 10);
  ufo.AddNames(12, "vehicle ammunition names", VehicleAmmoNames(), 10);
  std::vector<std::string> extra = {ExtraVehicleTypeName()};
  ufo.AddNames(15, "34th vehicle type name", extra);
  ufo.AddNames(19, "alien kind names", AlienKindNames());
  ufo.AddNames(26, "agent item types", AgentItemTypeNames());
  ufo.AddNames(28, "damage type names", DamageTypeNames());
  ufo.AddNames(31, "unit type names", UnitTypeNames(), 8);
  ufo.AddNames(35, "difficulty names", DifficultyNames(), 4);
  ufo.AddNames(45, "altitude settings", AltitudeNames());
  ufo.AddNames(46, "rules of engagement", EngagementNames());
  ufo.AddNames(47, "building type names", BuildingTypeNames(), 16);
  ufo.AddNames(48, "building functions", BuildingFunctionNames());
  ufo.AddNames(49, "agent ranks", RankNames());
  ufo.AddNames(50, "alien building names", AlienBuildingNames(), 6);
  ufo.AddNames(63, "infiltration levels", InfiltrationLevelNames());
}

// The tactical executable holds the organisation and item names and the damage type names of the
// city executable, byte for byte, and four short lists of its own. Nothing reads TacOffsets[13];
// the demo keeps the firing modes there so that the lists before it keep their room.
void AddTacNames(ExeBlocks& tac) {
  tac.AddNames(0, "organisation names", OrganisationNames(), 5);
  tac.AddNames(1, "agent equipment names", AgentItemNames(), 6);
  tac.AddNames(11, "aggression settings", AggressionNames());
  tac.AddNames(12, "movement modes", MovementNames());
  tac.AddNames(13, "firing modes", FiringModeNames());
  tac.AddNames(14, "stances", StanceNames());
  tac.AddNames(17, "damage type names", First(DamageTypeNames(), 17));
}

// What the other sections read from the name lists, by offset-table index: checked against the
// lists placed, so that a list too short for one of its readers fails loudly.
void RequireReaders(ExeBlocks& ufo, ExeBlocks& tac) {
  struct Reader {
    int index;
    int count;
    const char* who;
  };
  constexpr Reader kUfoReaders[] = {
      {0, 99, "Manufacturing"},
      {2, 2, "Facilities"},
      {3, 87, "Agent Equipment 1"},
      {4, 49, "Vehicle Equipment 1"},
      {7, 33, "Vehicles"},
      {8, 20, "Facilities"},
      {9, 28, "Organizations"},
      {10, 43, "Manufacturing"},
      {12, 15, "Vehicle Equipment 2"},
      {15, 1, "Vehicles"},
      {19, 14, "UFO & Alien Building Loadouts"},
      {26, 13, "Agent Equipment 2"},
      {28, 19, "Agent Equipment 3"},
      {31, 47, "Unit Stats"},
      {35, 5, "Score Requirements"},
      {45, 4, "saved-game vehicles"},
      {46, 4, "saved-game vehicles"},
      {47, 136, "building files"},
      {48, 59, "building files"},
      {49, 7, "saved-game agents"},
      {50, 10, "alien building file"},
      {63, 6, "Infiltration"},
  };
  for (const Reader& reader : kUfoReaders) ufo.RequireList(reader.index, reader.count, reader.who);
  constexpr Reader kTacReaders[] = {
      {0, 28, "Agent Equipment 1"}, {1, 87, "Agent Equipment 1"}, {11, 3, "battlescape units"},
      {12, 3, "battlescape units"}, {14, 2, "battlescape units"}, {17, 17, "Damage Types"},
  };
  for (const Reader& reader : kTacReaders) tac.RequireList(reader.index, reader.count, reader.who);
}

}  // namespace

ExecutableBlocks MakeExecutableBlocks(int edition, std::string& error) {
  ExeBlocks ufo(edition, false);
  ExeBlocks tac(edition, true);
  ufo.AddAt(0, "program header", ProgramHeader(kEditions[static_cast<size_t>(edition)].ufo_size));
  tac.AddAt(0, "program header", ProgramHeader(kEditions[static_cast<size_t>(edition)].tac_size));
  AddResearchBlocks(ufo);
  AddUfoNames(ufo);
  AddTacNames(tac);
  AddRuleTables(ufo, tac);
  AddAlienCampaignBlocks(ufo);
  RequireReaders(ufo, tac);
  ExecutableBlocks blocks;
  blocks.ufo = ufo.Finish(error);
  if (!error.empty()) return {};
  blocks.tac = tac.Finish(error);
  if (!error.empty()) return {};
  return blocks;
}

}  // namespace quord::demo
