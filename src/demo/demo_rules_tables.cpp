// The rule tables of the demo executables that no section's layout describes yet (their sections
// are still to be built): record counts and sizes as the game holds them, values in plausible
// ranges. Each table has its own fixed seed, so every edition holds the same rules, as the real
// editions do.
#include <algorithm>
#include <array>

#include "demo/demo_parts.h"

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

namespace {

// A run of equally wide fields of a record with the range of their plausible values; sometimes
// (other_percent of the fields) the value other instead, such as 65535 for "None".
struct FieldFill {
  int offset;
  int width;
  int count;
  int64_t lo;
  int64_t hi;
  int64_t other = 0;
  int other_percent = 0;
};

// count records of size bytes; bytes no fill covers are zero.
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

constexpr int kFiller = 255;

constexpr int kVehicleTypes = 34;
constexpr int kUfoTypes = 10;
constexpr int kLayouts = 24;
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

// Equipment layouts: each slot's position and size on the equipment screen, what it takes and how
// items sit in it. The first slot takes the engine, the next two weapons, the rest cargo.
std::string EquipmentLayoutRecords() {
  constexpr int kSize = 362;
  Random random(0x4C41594F);
  std::string bytes(kLayouts * kSize, '\0');
  for (int l = 0; l < kLayouts; ++l) {
    PutValue(bytes, Offset(l, kSize, 0), 2, LayoutSlotCount(l));
    for (int s = 0; s < 45; ++s) {
      int64_t base = Offset(l, kSize, 2 + 8 * s);
      bool used = s < LayoutSlotCount(l);
      int type = s == 0 ? 0 : s <= 2 ? 1 : 2;
      PutValue(bytes, base + 0, 1, used ? 2 + (s % 6) * 3 : 0);
      PutValue(bytes, base + 1, 1, used ? 2 + (s / 6) * 3 : 0);
      PutValue(bytes, base + 2, 1, used ? (type == 2 ? 1 : random.Between(2, 3)) : 0);
      PutValue(bytes, base + 3, 1, used ? (type == 2 ? 1 : random.Between(2, 3)) : 0);
      PutValue(bytes, base + 4, 1, used ? type : 0);
      PutValue(bytes, base + 5, 1, used && type < 2 ? 1 : 0);
      PutValue(bytes, base + 6, 1, used ? random.Between(0, 2) : 0);
      PutValue(bytes, base + 7, 1, used ? random.Between(0, 2) : 0);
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

// A table both executables hold, at index ufo_index of the one and tac_index of the other.
void AddShared(ExeBlocks& ufo, ExeBlocks& tac, int ufo_index, int tac_index, std::string_view what,
               const std::string& bytes) {
  ufo.Add(ufo_index, what, bytes);
  tac.Add(tac_index, what, bytes);
}

}  // namespace

void AddRuleTables(ExeBlocks& ufo, ExeBlocks& tac) {
  ufo.Add(14, "Vehicles records", VehicleRecords());
  ufo.Add(57, "Vehicles top-down icons", VehicleIcons());
  AddShared(ufo, tac, 51, 15, "Equipment Sets (Builtin) records", BuiltinSetRecords());
  AddShared(ufo, tac, 32, 9, "Equipment Sets (Score) table", ScoreSetTable());
  AddShared(ufo, tac, 33, 10, "Score Requirements records", ScoreRequirementRecords());
  ufo.Add(34, "Score Requirements alien devices", DeviceScoreRequirements());
  ufo.Add(41, "Vehicle Equipment Layouts records", EquipmentLayoutRecords());
  ufo.Add(64, "sound names", SoundRecords());
}

}  // namespace quord::demo
