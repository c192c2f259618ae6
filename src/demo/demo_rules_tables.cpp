// The rule tables of the demo executables (all but Research): record counts and sizes as the
// sections read them, values in the ranges their fields and value lists allow. Each table has its
// own fixed seed, so every edition holds the same rules, as the real editions do.
#include <algorithm>
#include <array>

#include "demo/demo_agent_equipment.h"
#include "demo/demo_damage.h"
#include "demo/demo_manufacturing.h"
#include "demo/demo_organizations.h"
#include "demo/demo_parts.h"
#include "demo/demo_starting_equipment.h"
#include "demo/demo_vehicle_equipment.h"
#include "demo/demo_vehicle_equipment_layouts.h"
#include "sections/rules/manufacturing.h"

namespace quord::demo {

// How many slots each of the 24 equipment layouts has.
constexpr int kLayoutSlots[] = {12, 6, 5,  7,  8, 14, 16, 6, 3, 8, 10, 5,
                                9,  9, 12, 16, 4, 8,  5,  4, 7, 9, 3,  10};

// The UFOs and the Overspawn use the UFO layout; the human craft use the layout of their own name,
// which follow in the order of the vehicle types.
int LayoutOfVehicle(int vehicle) {
  return vehicle < 10 || vehicle == 33 ? 0 : vehicle - 9;
}
int LayoutSlotCount(int layout) {
  return kLayoutSlots[layout];
}

bool IsAlienItem(int item) {
  return (item >= 28 && item <= 50 && item != 42) || (item >= 64 && item <= 78) || item >= 81;
}

std::string FillRecords(int count, int size, std::span<const FieldFill> fills, Random& random) {
  std::string bytes(static_cast<size_t>(count) * static_cast<size_t>(size), '\0');
  for (int r = 0; r < count; ++r) {
    for (const FieldFill& fill : fills) {
      for (int i = 0; i < fill.count; ++i) {
        int64_t value = random.Chance(fill.other_percent) ? fill.other : random.Between(fill.lo, fill.hi);
        PutValue(bytes, static_cast<int64_t>(r) * size + fill.offset + i * fill.width, fill.width, value);
      }
    }
  }
  return bytes;
}

namespace {

constexpr int64_t kNone = 65535;
constexpr int kFiller = 255;

constexpr int kVehicleTypes = 34;
constexpr int kUfoTypes = 10;
constexpr int kEngines = 11;
constexpr int kCraftWeapons = 25;

int64_t Offset(int record, int size, int field_offset) {
  return static_cast<int64_t>(record) * size + field_offset;
}

// ---- Vehicles ----------------------------------------------------

// Ground vehicles (road movement): Autotaxi .. Griffon AFV.
bool IsRoadVehicle(int vehicle) {
  return vehicle >= 25 && vehicle <= 32;
}

constexpr int kVehicleMakers[kVehicleTypes] = {
    1, 1, 1,  1,  1, 1, 1, 1, 1, 1,  // UFOs
    3, 7, 13, 18, 7, 7, 3, 5, 5, 5, 0, 0, 5, 5, 5, 7, 7, 3, 18, 5, 5, 18, 5,
    1,  // Overspawn
};

std::string VehicleRecords() {
  constexpr int kSize = 126;
  constexpr FieldFill kFills[] = {
      {6, 2, 3, 1, 3},      {12, 2, 4, 0, 15},  {20, 2, 1, 0, 200},    {22, 2, 1, 1, 20}, {24, 2, 1, 0, 5},
      {26, 2, 1, 40, 250},  {28, 2, 1, 0, 200}, {30, 2, 4, 0, 15},     {38, 2, 1, 0, 10}, {40, 2, 1, 0, 60},
      {46, 2, 1, 40, 2000}, {48, 2, 1, 0, 100}, {50, 2, 1, 100, 3000}, {52, 2, 6, 0, 60}, {64, 2, 1, 0, 12},
      {66, 2, 1, 0, 100},   {68, 2, 1, 5, 500}, {80, 1, 1, 0, 3},
  };
  Random random(0x56454843);
  std::string bytes = FillRecords(kVehicleTypes, kSize, kFills, random);
  for (int v = 0; v < kVehicleTypes; ++v) {
    int layout = LayoutOfVehicle(v);
    int movement = v == 33 ? 2 : IsRoadVehicle(v) ? 0 : 1;
    PutValue(bytes, Offset(v, kSize, 0), 2, kVehicleMakers[v]);
    PutValue(bytes, Offset(v, kSize, 2), 2, movement);
    PutValue(bytes, Offset(v, kSize, 4), 2, movement == 1 ? random.Between(0, 1) : 0);
    PutValue(bytes, Offset(v, kSize, 70), 1, layout);
    std::string image = v < kUfoTypes ? "ALIENPAN"
                                      : "VEQPAN" + std::string(1, static_cast<char>('0' + layout / 10)) +
                                            std::string(1, static_cast<char>('0' + layout % 10));
    PutText(bytes, Offset(v, kSize, 71), 8, image);
    for (int slot = 0; slot < 45; ++slot) {
      int64_t item = kFiller;
      if (slot < LayoutSlotCount(layout)) {
        if (slot == 0)
          item = random.Between(0, kEngines - 1);
        else if (slot <= 2)
          item = random.Between(kEngines, kEngines + kCraftWeapons - 1);
        else if (random.Chance(40))
          item = random.Between(kEngines + kCraftWeapons, 48);
      }
      PutValue(bytes, Offset(v, kSize, 81 + slot), 1, item);
    }
  }
  return bytes;
}

std::string VehicleIcons() {
  std::string bytes(kVehicleTypes * 2, '\0');
  for (int v = 0; v < kVehicleTypes; ++v) PutValue(bytes, v * 2, 2, v);
  return bytes;
}

// ---- Alien campaign tables ----------------------------------------------------------------------

std::string UfoMissionRecords() {
  constexpr int kSize = 42;
  Random random(0x55464F4D);
  std::string bytes(45 * kSize, '\0');
  for (int r = 0; r < 45; ++r) {
    int mission = r < 20 ? 7 : r < 30 ? 5 : r < 40 ? 8 : 10;  // Alien Drop, Attack Building, ...
    int ufos = static_cast<int>(random.Between(1, 3));
    for (int u = 0; u < 3; ++u) {
      bool flies = u < ufos;
      PutValue(bytes, Offset(r, kSize, 2 * u), 2,
               flies ? random.Between(u == 0 ? 2 : 0, kUfoTypes - 1) : kNone);
      PutValue(bytes, Offset(r, kSize, 6 + 2 * u), 2, flies ? random.Between(1, 4) : 0);
      PutValue(bytes, Offset(r, kSize, 12 + 2 * u), 2, u == 0 ? mission : 11);
      PutValue(bytes, Offset(r, kSize, 18 + 2 * u), 2, u == 0 || !flies ? kNone : 0);
      PutValue(bytes, Offset(r, kSize, 24 + u), 1, random.Between(0, 3));
      PutValue(bytes, Offset(r, kSize, 27 + u), 1, random.Between(0, 5));
    }
    for (int f = 0; f < 6; ++f) PutValue(bytes, Offset(r, kSize, 30 + 2 * f), 2, random.Between(0, 10));
  }
  return bytes;
}

std::string MissionPatternRecords() {
  constexpr int64_t kMissionTypes[] = {1, 2, 3, 3, 3, 5};
  Random random(0x50415454);
  std::string bytes(20 * 20, '\0');
  for (int r = 0; r < 20; ++r) {
    for (int f = 0; f < 10; ++f) {
      int64_t type = r < 3 ? 3 : random.Pick(std::span<const int64_t>(kMissionTypes));
      PutValue(bytes, Offset(r, 20, 2 * f), 2, type);
    }
  }
  return bytes;
}

// Crews (records 0..9) and drop troops (10..19) of the ten UFO types, or the defenders of the ten
// alien buildings: how many aliens of each of the 14 kinds.
std::string LoadoutRecords(int first, int count) {
  constexpr int kSize = 56;
  Random random(0x4C4F4144 + static_cast<uint64_t>(first));
  std::string bytes(static_cast<size_t>(count) * kSize, '\0');
  for (int r = 0; r < count; ++r) {
    int record = first + r;
    bool unmanned = record == 0 || record == 1;  // probes and scouts fly without crew
    for (int kind = 0; kind < 14; ++kind) {
      int64_t aliens = unmanned || !random.Chance(40) ? 0 : random.Between(1, 2 + (record % 10) / 2);
      PutValue(bytes, Offset(r, kSize, 4 * kind), 4, aliens);
    }
  }
  return bytes;
}

std::string GrowthRateRecords() {
  Random random(0x47524F57);
  std::string bytes(17 * 20, '\0');
  for (int r = 0; r < 17; ++r) {
    for (int ufo = 0; ufo < 10; ++ufo) {
      int64_t value = r == 0 ? random.Between(4, 40) : (ufo > r / 2 + 2 ? 0 : random.Between(0, 3));
      PutValue(bytes, Offset(r, 20, 2 * ufo), 2, value);
    }
  }
  return bytes;
}

// ---- Damage, unit stats, equipment sets, score requirements --------------------------------------

// An agent item index of each kind the sets hand out.
constexpr int kHumanWeapons[] = {20, 21, 22, 23, 24, 25, 26};
constexpr int kHumanClips[] = {51, 52, 53, 54, 57, 58, 61};
constexpr int kAlienWeapons[] = {32, 34, 35, 36, 39};
constexpr int kAlienClips[] = {67, 78, 78, 78, 82};
constexpr int kGrenades[] = {15, 16, 17, 18, 19, 28, 42};
constexpr int kOtherEquipment[] = {0, 1, 4, 5, 6, 9, 10, 11, 14, 79, 80};

std::string BuiltinSetRecords() {
  // The natural weapon of each of the first eight sets (Psimorph .. Popper).
  constexpr int kNatural[] = {71, 43, 45, 46, 47, 48, 49, 50};
  constexpr int kSize = 92;
  Random random(0x42534554);
  std::string bytes(20 * kSize, '\0');
  auto put = [&](int r, int field, int64_t value) { PutValue(bytes, Offset(r, kSize, 4 * field), 4, value); };
  for (int r = 0; r < 20; ++r) {
    bool human = r >= 13;
    int weapon_choice = static_cast<int>(random.Between(0, human ? 6 : 4));
    int64_t weapon = r < 8   ? kNatural[r]
                     : human ? kHumanWeapons[weapon_choice]
                             : kAlienWeapons[weapon_choice];
    int64_t clip = r < 8 ? -1 : human ? kHumanClips[weapon_choice] : kAlienClips[weapon_choice];
    int64_t chance = r < 8 ? 100 : random.Between(5, 10) * 10;
    put(r, 0, weapon);
    put(r, 1, chance);
    put(r, 2, clip);
    put(r, 3, clip < 0 ? 0 : random.Between(1, 3));
    bool second = chance < 100;
    int other_choice = static_cast<int>(random.Between(0, human ? 6 : 4));
    put(r, 4, second ? (human ? kHumanWeapons[other_choice] : kAlienWeapons[other_choice]) : -1);
    put(r, 5, second ? 100 - chance : 0);
    put(r, 6, second ? (human ? kHumanClips[other_choice] : kAlienClips[other_choice]) : -1);
    put(r, 7, second ? random.Between(1, 2) : 0);
    for (int e = 0; e < 5; ++e) {
      bool used = r >= 8 && random.Chance(50 - 8 * e);
      int64_t item = human ? kOtherEquipment[random.Between(0, 10)] : kGrenades[random.Between(5, 6)];
      put(r, 8 + 3 * e, used ? item : -1);
      put(r, 9 + 3 * e, used ? random.Between(2, 10) * 10 : 0);
      put(r, 10 + 3 * e, used ? random.Between(1, 2) : 0);
    }
  }
  return bytes;
}

// Equipment Sets (Score): 20 records of 70 two-byte fields, stored as six parts (weapons,
// grenades, other equipment of the 8 alien levels, then the same of the 12 human levels).
std::string ScoreSetTable() {
  Random random(0x53534554);
  int64_t values[20][70] = {};
  for (int r = 0; r < 20; ++r) {
    bool alien = r < 8;
    for (int g = 0; g < 10; ++g) {
      int choice = static_cast<int>(random.Between(0, alien ? 4 : 6));
      values[r][3 * g] = alien ? kAlienWeapons[choice] : kHumanWeapons[choice];
      values[r][3 * g + 1] = alien ? kAlienClips[choice] : kHumanClips[choice];
      values[r][3 * g + 2] = random.Between(0, 3);
      values[r][30 + 2 * g] = kGrenades[random.Between(alien ? 5 : 0, alien ? 6 : 4)];
      values[r][31 + 2 * g] = random.Between(0, 3);
      values[r][50 + 2 * g] = kOtherEquipment[random.Between(0, 10)];
      values[r][51 + 2 * g] = kOtherEquipment[random.Between(0, 10)];
    }
  }
  std::string bytes;
  auto put = [&](int64_t value) {
    bytes.push_back(static_cast<char>(value & 0xFF));
    bytes.push_back(static_cast<char>((value >> 8) & 0xFF));
  };
  for (int first : {0, 8}) {
    int last = first == 0 ? 7 : 19;
    for (int g = 0; g < 10; ++g)
      for (int r = first; r <= last; ++r)
        for (int k = 0; k < 3; ++k) put(values[r][3 * g + k]);
    for (int g = 0; g < 10; ++g)
      for (int r = first; r <= last; ++r)
        for (int k = 0; k < 2; ++k) put(values[r][30 + 2 * g + k]);
    for (int g = 0; g < 10; ++g)
      for (int r = first; r <= last; ++r)
        for (int k = 0; k < 2; ++k) put(values[r][50 + 2 * g + k]);
  }
  return bytes;
}

// Score thresholds of the levels 2..8, one record per difficulty: harder games arm the enemy sooner.
std::string ScoreRequirementRecords() {
  std::string bytes(5 * 28, '\0');
  for (int r = 0; r < 5; ++r) {
    for (int level = 0; level < 7; ++level) {
      PutValue(bytes, Offset(r, 28, 4 * level), 4, (level + 1) * (2000 - 300 * r));
    }
  }
  return bytes;
}

// The five alien devices' thresholds, stored field by field (the five records of each field).
std::string DeviceScoreRequirements() {
  std::string bytes(5 * 5 * 4, '\0');
  for (int device = 0; device < 5; ++device) {
    for (int r = 0; r < 5; ++r) PutValue(bytes, 4 * (5 * device + r), 4, (device + 2) * (60 - 8 * r));
  }
  return bytes;
}

// ---- Market, facilities, base layouts ---------------------------------------------------------

std::string BaseLayoutRecords() {
  Random random(0x42415345);
  std::string bytes(16 * 64, '\0');
  for (int l = 0; l < 16; ++l) {
    int lift_row = static_cast<int>(random.Between(2, 5));
    int lift_column = static_cast<int>(random.Between(2, 5));
    for (int i = 0; i < 64; ++i) {
      int row = i / 8;
      int column = i % 8;
      bool corridor =
          (row == lift_row && column >= 1 && column <= 6) || (column == lift_column && row >= 1 && row <= 6);
      int tile = row == lift_row && column == lift_column ? 2 : corridor ? 1 : 0;
      PutValue(bytes, l * 64 + i, 1, tile);
    }
  }
  return bytes;
}

// ---- Sounds ------------------------------------------------------------------------------------

// The 215 sound entries: a 38-byte name padded with blanks, then the sample's file name, length and
// rate in the 26 bytes the editor skips.
std::string SoundRecords() {
  std::vector<std::string> names = SoundNames();
  std::string bytes(names.size() * 64, '\0');
  for (size_t i = 0; i < names.size(); ++i) {
    int64_t base = static_cast<int64_t>(i) * 64;
    std::string name = names[i];
    name.resize(38, ' ');
    PutText(bytes, base, 38, name);
    std::string file = "SND" + std::to_string(10000 + i).substr(1) + ".RAW";
    PutText(bytes, base + 38, 14, file);
    PutValue(bytes, base + 52, 4, 4000 + static_cast<int64_t>(i) * 377 % 60000);
    PutValue(bytes, base + 56, 2, i % 3 == 0 ? 22050 : 11025);
  }
  return bytes;
}

}  // namespace

std::string FacilityRecords(Random& random) {
  constexpr int kSize = 16;
  std::string bytes(34 * kSize, '\0');
  for (int r = 0; r < 34; ++r) {
    bool ground = r < 16;  // earth and corridors
    PutValue(bytes, Offset(r, kSize, 0), 4,
             r == 0              ? 0
             : ground || r == 16 ? 5000
                                 : random.Between(6, 60) * 5000);
    PutValue(bytes, Offset(r, kSize, 4), 1, r);
    PutValue(bytes, Offset(r, kSize, 5), 1, ground || r == 16 ? 1 : random.Between(1, 2));
    PutValue(bytes, Offset(r, kSize, 6), 1, r == 0 ? 0 : random.Between(2, 20));
    PutValue(bytes, Offset(r, kSize, 8), 2, ground ? 0 : random.Between(1, 50) * 100);
    PutValue(bytes, Offset(r, kSize, 10), 2, ground ? 0 : random.Between(1, 10) * 5);
    PutValue(bytes, Offset(r, kSize, 12), 1, random.Between(0, 3));
    PutValue(bytes, Offset(r, kSize, 13), 1, r > 16 ? 1 : 0);
    PutValue(bytes, Offset(r, kSize, 14), 1, random.Between(0, 2));
  }
  return bytes;
}

// One market record: vehicles 0..33, vehicle equipment 34..82, vehicle ammunition 83..97, agent
// equipment 98..184. In a running game the prices and stock have moved from where they began.
std::string MarketRecord(int record, Random& random, bool running_game) {
  int64_t unit = record < 34 ? 20000 : record < 83 ? 2000 : record < 98 ? 100 : 500;
  bool alien = record < kUfoTypes || record == 33 || (record >= 98 && IsAlienItem(record - 98));
  int64_t price = random.Between(1, 40) * unit;
  int64_t stock = alien ? 0 : random.Between(0, 30);
  std::string bytes(22, '\0');
  PutValue(bytes, 0, 2, alien ? 0 : random.Chance(70) ? 1 : random.Between(2, 20));
  PutValue(bytes, 2, 4, price);
  PutValue(bytes, 6, 2, alien ? 0 : random.Between(0, 3));
  PutValue(bytes, 8, 2, alien ? 0 : random.Between(4, 10));
  PutValue(bytes, 10, 4, running_game ? price * random.Between(80, 130) / 100 : price);
  PutValue(bytes, 14, 4, stock);
  PutValue(bytes, 18, 4, running_game ? random.Between(0, 30) : stock);
  return bytes;
}

namespace {

// The 185 market records of the city executable, the same each time they are asked for.
std::vector<std::string> CityMarketRecords() {
  Random random(0x4D41524B);
  std::vector<std::string> records;
  for (int r = 0; r < kMarketRecords; ++r) records.push_back(MarketRecord(r, random, false));
  return records;
}

// The base price of each market record, which Manufacturing's costs are set around.
std::vector<int64_t> BasePrices(const std::vector<std::string>& records) {
  std::vector<int64_t> prices;
  for (const std::string& record : records) {
    int64_t price = 0;
    for (int i = kMarketPriceOffset + 3; i >= kMarketPriceOffset; --i) {
      price = price * 256 + static_cast<uint8_t>(record[static_cast<size_t>(i)]);
    }
    prices.push_back(price);
  }
  return prices;
}

// The market of the city executable lies in three runs from UfoOffsets[42], where the
// Manufacturing section reads its base prices.
void AddMarket(ExeBlocks& ufo) {
  std::vector<std::string> records = CityMarketRecords();
  const int64_t table = UfoOffset(ufo.Edition(), kMarketIndex);
  for (size_t run = 0; run < std::size(kMarketRuns); ++run) {
    const int first = kMarketRuns[run].first_record;
    const int end = run + 1 < std::size(kMarketRuns) ? kMarketRuns[run + 1].first_record : kMarketRecords;
    std::string bytes;
    for (int r = first; r < end; ++r) bytes += records[static_cast<size_t>(r)];
    ufo.AddAt(table + kMarketRuns[run].table_offset,
              "UfoOffsets[42] + " + std::to_string(kMarketRuns[run].table_offset) + " Market records " +
                  std::to_string(first) + ".." + std::to_string(end - 1),
              bytes);
  }
}

// A table both executables hold, at index ufo_index of the one and tac_index of the other.
void AddShared(ExeBlocks& ufo, ExeBlocks& tac, int ufo_index, int tac_index, std::string_view what,
               const std::string& bytes) {
  ufo.Add(ufo_index, what, bytes);
  tac.Add(tac_index, what, bytes);
}

}  // namespace

void AddRuleTables(ExeBlocks& ufo, ExeBlocks& tac) {
  AddManufacturingBlocks(ufo, BasePrices(CityMarketRecords()));
  AddOrganizationsBlocks(ufo);
  ufo.Add(14, "Vehicles records", VehicleRecords());
  ufo.Add(57, "Vehicles top-down icons", VehicleIcons());
  ufo.Add(16, "UFO Missions records", UfoMissionRecords());
  ufo.Add(52, "UFO Mission Patterns records", MissionPatternRecords());
  ufo.Add(17, "UFO crews and drop troops", LoadoutRecords(0, 20));
  ufo.Add(18, "Alien building defences", LoadoutRecords(20, 10));
  ufo.Add(20, "UFO Weekly Growth Rates records", GrowthRateRecords());
  AddAgentEquipmentBlocks(ufo, tac);
  AddDamageBlocks(ufo, tac);
  AddUnitStatsBlocks(ufo, tac);
  AddShared(ufo, tac, 51, 15, "Equipment Sets (Builtin) records", BuiltinSetRecords());
  AddShared(ufo, tac, 32, 9, "Equipment Sets (Score) table", ScoreSetTable());
  AddShared(ufo, tac, 33, 10, "Score Requirements records", ScoreRequirementRecords());
  ufo.Add(34, "Score Requirements alien devices", DeviceScoreRequirements());
  AddVehicleEquipmentBlocks(ufo);
  AddVehicleEquipmentLayoutsBlocks(ufo);
  AddMarket(ufo);
  Random facilities(0x46414349);
  ufo.Add(43, "Facilities records", FacilityRecords(facilities));
  ufo.Add(44, "Base Layouts records", BaseLayoutRecords());
  AddRelationsRaidsBlocks(ufo);
  AddStartingEquipmentBlocks(ufo);
  AddInfiltrationBlocks(ufo);
  ufo.Add(64, "sound names", SoundRecords());
}

}  // namespace quord::demo
