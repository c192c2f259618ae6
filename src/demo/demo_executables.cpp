// The blocks of the two demo executables: every section's tables written through its layout, every
// name list, and the rule tables no layout describes yet, at the offsets of the edition. Names that
// both executables hold are the same bytes in both, so that a section that writes its names into
// both keeps both blocks intact.
#include <algorithm>

#include "data/editions.h"
#include "demo/demo_parts.h"
#include "demo/demo_sections.h"

namespace quord::demo {

int64_t UfoOffset(int edition, int index) {
  return static_cast<int64_t>(kUfoOffsetTables[static_cast<size_t>(edition)][static_cast<size_t>(index)]) - 1;
}

int64_t TacOffset(int edition, int index) {
  return static_cast<int64_t>(kTacOffsetTables[static_cast<size_t>(edition)][static_cast<size_t>(index)]) - 1;
}

ExeBlocks::ExeBlocks(int edition, Executable executable) : edition_(edition), executable_(executable) {
  const quord::Edition& sizes = kEditions[static_cast<size_t>(edition)];
  zeros_.assign(static_cast<size_t>(executable == Executable::City ? sizes.ufo_size : sizes.tac_size), '\0');
}

ExecutableImage ExeBlocks::Image() const {
  return EditionImage(executable_, edition_, zeros_, BlockRoom::Fresh);
}

std::string ExeBlocks::EntryName(int index) const {
  return std::string(executable_ == Executable::Battlescape ? "TacOffsets[" : "UfoOffsets[") +
         std::to_string(index) + "]";
}

void ExeBlocks::Add(int index, std::string_view what, std::string bytes) {
  int64_t start =
      executable_ == Executable::Battlescape ? TacOffset(edition_, index) : UfoOffset(edition_, index);
  AddAt(start, EntryName(index) + " " + std::string(what), std::move(bytes));
}

// A name list that several sections read is written by each of them, some reading only its first
// names: at the start of a block already placed, the shorter bytes must begin the longer, which is
// kept. Any other meeting of blocks is left to the room check.
void ExeBlocks::AddAt(int64_t start, std::string name, std::string bytes) {
  for (Block& block : blocks_) {
    if (block.start != start) continue;
    const size_t common = std::min(block.bytes.size(), bytes.size());
    if (block.bytes.compare(0, common, bytes, 0, common) != 0) {
      return Fail(name + " and " + block.name + " start at byte " + std::to_string(start) + " but differ");
    }
    if (bytes.size() > block.bytes.size()) block = {std::move(name), start, std::move(bytes)};
    return;
  }
  blocks_.push_back({std::move(name), start, std::move(bytes)});
}

void ExeBlocks::AddWrites(const std::vector<EncodedWrite>& writes) {
  for (const EncodedWrite& write : writes) AddAt(write.offset, write.what, write.bytes);
}

void ExeBlocks::Fail(std::string message) {
  if (error_.empty()) error_ = std::move(message);
}

std::vector<Block> ExeBlocks::Finish(std::string& error) {
  error = error_;
  if (!error.empty()) return {};
  return std::move(blocks_);
}

std::vector<std::string> NameList::Stored(int count) const {
  std::vector<std::string> stored(names.begin(), names.begin() + count);
  if (count == static_cast<int>(names.size()) && count > 0) {
    stored.back().append(static_cast<size_t>(spare_blanks), ' ');
  }
  return stored;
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
void AddCityNames(std::vector<NameList>& lists) {
  const auto add = [&](int index, const char* what, std::vector<std::string> names, int spare = 0) {
    lists.push_back({Executable::City, index, what, std::move(names), spare});
  };
  add(0, "Research topic names", ResearchTopicNames(), 24);
  add(2, "laboratory sizes", LabSizeNames());
  add(3, "agent equipment names", AgentItemNames(), 6);
  add(4, "vehicle equipment names", VehicleEquipmentNames(), 12);
  add(5, "research groups", ResearchGroupNames());
  add(6, "UFOPaedia groups", UfopaediaGroupNames());
  add(7, "vehicle type names", VehicleTypeNames(), 1);
  add(8, "facility names", FacilityNames(), 8);
  add(9, "organisation names", OrganisationNames(), 5);
  add(10, "manufacturing names", ManufacturingNames(), 10);
  add(12, "vehicle ammunition names", VehicleAmmoNames(), 10);
  add(15, "34th vehicle type name", {ExtraVehicleTypeName()});
  add(19, "alien kind names", AlienKindNames());
  add(26, "agent item types", AgentItemTypeNames());
  add(28, "damage type names", DamageTypeNames());
  add(31, "unit type names", UnitTypeNames(), 8);
  add(35, "difficulty names", DifficultyNames(), 4);
  add(45, "altitude settings", AltitudeNames());
  add(46, "rules of engagement", EngagementNames());
  add(47, "building type names", BuildingTypeNames(), 16);
  add(48, "building functions", BuildingFunctionNames());
  add(49, "agent ranks", RankNames());
  add(50, "alien building names", AlienBuildingNames(), 6);
  add(63, "infiltration levels", InfiltrationLevelNames());
}

// The tactical executable holds the organisation and item names and the damage type names of the
// city executable, byte for byte, and four short lists of its own. Nothing reads TacOffsets[13];
// the demo keeps the firing modes there so that the lists before it keep their room.
void AddBattlescapeNames(std::vector<NameList>& lists) {
  const auto add = [&](int index, const char* what, std::vector<std::string> names, int spare = 0) {
    lists.push_back({Executable::Battlescape, index, what, std::move(names), spare});
  };
  add(0, "organisation names", OrganisationNames(), 5);
  add(1, "agent equipment names", AgentItemNames(), 6);
  add(11, "aggression settings", AggressionNames());
  add(12, "movement modes", MovementNames());
  add(13, "firing modes", FiringModeNames());
  add(14, "stances", StanceNames());
  add(17, "damage type names", First(DamageTypeNames(), 17));
}

}  // namespace

std::vector<NameList> DemoNameLists() {
  std::vector<NameList> lists;
  AddCityNames(lists);
  AddBattlescapeNames(lists);
  return lists;
}

ExecutableBlocks MakeExecutableBlocks(int edition, std::string& error) {
  ExeBlocks ufo(edition, Executable::City);
  ExeBlocks tac(edition, Executable::Battlescape);
  ufo.AddAt(0, "program header", ProgramHeader(kEditions[static_cast<size_t>(edition)].ufo_size));
  tac.AddAt(0, "program header", ProgramHeader(kEditions[static_cast<size_t>(edition)].tac_size));
  const std::vector<NameList> lists = DemoNameLists();
  AddSectionTables(ufo, tac, lists);
  for (const NameList& list : lists) {
    ExeBlocks& exe = list.executable == Executable::City ? ufo : tac;
    exe.Add(list.index, list.what, NameBlockBytes(list.names, list.spare_blanks));
  }
  AddRuleTables(ufo);
  ExecutableBlocks blocks;
  blocks.ufo = ufo.Finish(error);
  if (!error.empty()) return {};
  blocks.tac = tac.Finish(error);
  if (!error.empty()) return {};
  return blocks;
}

}  // namespace quord::demo
