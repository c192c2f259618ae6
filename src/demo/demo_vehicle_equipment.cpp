// The vehicle equipment tables of the demo executable, set by the three sections' field names.
// Equipment records 0..10 are engines, 11..35 weapons and 36..48 other modules, each pointing at
// the effect of the same place in Vehicle Equipment 3; some weapons fire missiles and carry
// ammunition.
#include <string>

#include "demo/demo_sections.h"

namespace quord::demo {

namespace {

constexpr int64_t kNone = 65535;
constexpr int kEquipment = 49;
constexpr int kEngines = 11;
constexpr int kCraftWeapons = 25;

// A piece of equipment: an engine burns fuel, a missile weapon carries ammunition.
void SetEquipment(SectionContent& content, int r, Random& random) {
  const bool engine = r < kEngines;
  const bool weapon = !engine && r < kEngines + kCraftWeapons;
  const int group = engine ? (r < 4 ? 0 : r < 8 ? 1 : 3) : random.Chance(70) ? 3 : 1;
  const bool missiles = weapon && random.Chance(40);
  content.Set(r, "Equipment Type", engine ? 0 : weapon ? 1 : 2);
  content.Set(r, "Equipment Effect", engine ? r : weapon ? r - kEngines : r - kEngines - kCraftWeapons);
  content.Set(r, "Item Group", group);
  content.Set(r, "Weight", random.Between(1, 40) * 10);
  content.Set(r, "Maximum Ammo/Fuel",
              engine     ? random.Between(10, 100) * 10
              : missiles ? random.Between(4, 24)
                         : 0);
  content.Set(r, "Ammo/Fuel Type Used",
              engine     ? random.Between(12, 13)
              : missiles ? random.Between(0, 11)
                         : kNone);
  content.Set(r, "Ammo/Fuel Consumption", engine || missiles ? random.Between(1, 5) : 0);
  content.Set(r, "Picture", r);
  content.Set(r, "Size X", random.Between(1, 2));
  content.Set(r, "Size Y", random.Between(1, 3));
  content.Set(r, "Manufacturer", r >= 24 && r <= 35 ? 0 : random.OneOf({3, 5, 18}));
  content.Set(r, "Storage Space Needed", random.Between(1, 8));
}

// clang-format off
constexpr FieldRange kEngineRanges[] = {
    // field           lo    hi
    {"Engine Power",   200,  4000},
    {"Top Speed",      60,   300},
};

constexpr FieldRange kWeaponRanges[] = {
    // field                          lo    hi     other  other %
    {"Speed",                         10,   80},
    {"Projectile Image",              0,    30},
    {"Damage",                        10,   200},
    {"Accuracy",                      0,    50},
    {"Fire Delay",                    10,   80},
    {"Tail Size",                     0,    10},
    {"Guided",                        0,    1},
    {"Turn Rate",                     0,    30},
    {"Range (*2)",                    200,  2000},
    {"Projectile Lifetime",           500,  5000},
    {"Horizontal Firing Arc (?)",     10,   180},
    {"Vertical Firing Arc (?)",       10,   180},
    {"Point-defence",                 0,    1},
    {"Splits In Projectile",          0,    24,    kNone, 85},
    {"Firing Sound",                  0,    214},
    {"Firing Sound 2 (?)",            0,    214},
    {"Explosion graphic",             0,    20},
};

// Most modules do one thing only.
constexpr FieldRange kModuleRanges[] = {
    // field                 lo  hi  other  other %
    {"Accuracy",             0,  40},
    {"Cargo Space",          0,  12, 0,     60},
    {"Passengers",           0,  12, 0,     60},
    {"Aliens Held",          0,  12, 0,     60},
    {"Missile Jamming",      0,  60, 0,     70},
    {"Shielding",            0,  1,  0,     70},
    {"Cloaking",             0,  1,  0,     70},
    {"Teleporting",          0,  1,  0,     70},
    {"Dimension Shifting",   0,  0},
};
// clang-format on

// The records of a Vehicle Equipment 3 table from its ranges; each table draws from its own seed.
void SetTable(SectionContent& content, int first, int count, std::span<const FieldRange> ranges,
              uint64_t seed) {
  Random random(seed);
  for (int r = first; r < first + count; ++r) SetFromRanges(content, r, ranges, random);
}

}  // namespace

std::string VehicleEquipment1Values(SectionContent& content) {
  if (std::string mismatch = CountMismatch(content, kEquipment, "pieces of equipment"); !mismatch.empty()) {
    return mismatch;
  }
  Random random(0x56455131);
  for (int r = 0; r < content.Records(); ++r) SetEquipment(content, r, random);
  return "";
}

// The manufacturer of each ammunition type.
std::string VehicleEquipment2Values(SectionContent& content) {
  constexpr FieldRange kMakers[] = {{"Manufacturer", 3, 7}};
  Random random(0x56455132);
  for (int r = 0; r < content.Records(); ++r) SetFromRanges(content, r, kMakers, random);
  return "";
}

std::string VehicleEquipment3Values(SectionContent& content) {
  if (std::string mismatch = CountMismatch(content, kEquipment, "effects"); !mismatch.empty())
    return mismatch;
  SetTable(content, 0, kEngines, kEngineRanges, 0x56455133);
  SetTable(content, kEngines, kCraftWeapons, kWeaponRanges, 0x56455134);
  SetTable(content, kEngines + kCraftWeapons, kEquipment - kEngines - kCraftWeapons, kModuleRanges,
           0x56455135);
  return "";
}

}  // namespace quord::demo
