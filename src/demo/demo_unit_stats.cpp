// Unit Stats of the demo executables: plausible attributes for the 47 unit types, the aliens'
// built-in equipment sets, and a damage modifier group that matches each unit type's name.
#include <iterator>
#include <string>
#include <string_view>

#include "data/game_lists.h"
#include "demo/demo_sections.h"
#include "sections/rules/damage.h"

namespace quord::demo {

namespace {

constexpr int64_t kNoSet = 255;

// Unit types by number.
enum UnitType {
  kAlienEgg = 24,
  kMegaspawn = 33,
  kPsimorph = 34,
  kQueenspawn = 35,
  kMultiwormEgg = 37,
  kBrainsuckerPod = 38,
  kOverspawn = 39,
  kGunEmplacement = 40,
  kAlienTurret = 42,
};

enum Movement { kStationary = 0, kStandard = 1, kFlying = 3, kStandardLarge = 5, kFlyingLarge = 7 };

bool IsAlien(int unit) {
  return unit >= kAlienEgg && unit <= kOverspawn;
}
bool IsAgent(int unit) {
  return unit < 4 || unit >= 43;
}
bool IsLarge(int unit) {
  return unit == kMegaspawn || unit == kQueenspawn || unit == kOverspawn;
}

int64_t MovementOf(int unit) {
  if (unit == kAlienEgg || unit == kMultiwormEgg || unit == kBrainsuckerPod || unit == kQueenspawn ||
      (unit >= kGunEmplacement && unit <= kAlienTurret)) {
    return kStationary;
  }
  if (unit == kPsimorph) return kFlying;
  if (unit == kMegaspawn) return kStandardLarge;
  if (unit == kOverspawn) return kFlyingLarge;
  return kStandard;
}

// The built-in set of the aliens that have one of their own (sets 1..8), then the general alien
// sets 9..13.
int64_t OwnSetOf(int unit) {
  switch (unit) {
    case kPsimorph:
      return 0;
    case kMegaspawn:
      return 1;
    case 31:
      return 2;  // Spitter
    case 26:
      return 3;  // Multiworm
    case kMultiwormEgg:
      return 4;
    case 27:
      return 5;  // Hyperworm
    case kQueenspawn:
      return 6;
    case 32:
      return 7;  // Popper
    default:
      return kNoSet;
  }
}

int GroupNamed(std::string_view name) {
  for (size_t g = 0; g < std::size(kDamageModifierGroups); ++g) {
    if (name == kDamageModifierGroups[g]) return static_cast<int>(g);
  }
  return 0;
}

// The group whose name the unit type's name contains ("Android Agent" is an Android, "Brainsucker
// Pod" a Brainsucker), the gun emplacement for the guns and turrets, else Human.
int64_t ModifierGroupOf(const std::string& name) {
  if (name.find("Turret") != std::string::npos || name == "Gun Emplacement")
    return GroupNamed("Gun Emplacement");
  if (name == "Robot Drone") return GroupNamed("Android");
  for (size_t g = 0; g < std::size(kDamageModifierGroups); ++g) {
    if (name.find(kDamageModifierGroups[g]) != std::string::npos) return static_cast<int64_t>(g);
  }
  if (name == "Overspawn") return GroupNamed("Megaspawn");
  return GroupNamed("Human");
}

int64_t EquipmentSetOf(int unit, int set, Random& random) {
  if (!IsAlien(unit)) return kNoSet;
  if (set == 0 && OwnSetOf(unit) != kNoSet) return OwnSetOf(unit);
  return random.Chance(40) ? random.Between(8, 12) : kNoSet;
}

// Fields whose plausible values are a plain range.
// clang-format off
constexpr FieldRange kUnitRanges[] = {
    // field                         lo  hi
    {"Score",                        0,  100},
    {"Base Speed",                   30, 60},
    {"Max Speed Increase",           0,  20},
    {"Base Health",                  20, 80},
    {"Max Health Increase",          0,  20},
    {"Base Bravery (/10)",           1,  10},
    {"Max Bravery Increase (/10)",   0,  5},
    {"Base Accuracy",                10, 50},
    {"Max Accuracy Increase",        0,  10},
    {"Head Armor",                   0,  40},
    {"Body Armor",                   0,  40},
    {"Right Arm Armor",              0,  40},
    {"Left Arm Armor",               0,  40},
    {"Leg Armor",                    0,  40},
};
// clang-format on

// The other attributes: a base ("Base Stamina") and the most it grows ("Max Stamina Increase").
int64_t AttributeOf(std::string_view field, Random& random) {
  return field.starts_with("Base ") ? random.Between(10, 60) : random.Between(0, 20);
}

bool IsAttribute(std::string_view field) {
  return field.starts_with("Base ") || (field.starts_with("Max ") && field.ends_with(" Increase"));
}

// The value of a unit type's field, chosen by the field's name; the unknown ones small numbers.
int64_t UnitValue(const std::vector<std::string>& names, int unit, std::string_view field, Random& random) {
  for (const FieldRange& range : kUnitRanges) {
    if (field == range.field) return random.Between(range.lo, range.hi);
  }
  if (field.find(" Skill") != std::string_view::npos) return IsAgent(unit) ? AttributeOf(field, random) : 0;
  if (IsAttribute(field)) return AttributeOf(field, random);
  if (field == "Size X" || field == "Size Y") return IsLarge(unit) ? 2 : 1;
  if (field == "Movement Type") return MovementOf(unit);
  if (field == "Inventory") return IsAlien(unit) ? 0 : 1;
  if (field.starts_with("Equipment Set ")) return EquipmentSetOf(unit, field.back() - '1', random);
  if (field == "Damage Modifier Group") return ModifierGroupOf(names[static_cast<size_t>(unit)]);
  if (field == "Image") return IsAgent(unit) ? 0 : random.Between(1, 46);  // agents must keep image 0
  return random.Between(0, 3);
}

}  // namespace

std::string UnitStatsValues(SectionContent& content) {
  const std::vector<std::string> names = UnitTypeNames();
  if (std::string mismatch = CountMismatch(content, names.size(), "unit types"); !mismatch.empty())
    return mismatch;
  Random random(0x554E4954);
  for (int unit = 0; unit < content.Records(); ++unit) {
    const std::span<const FieldDef> fields =
        content.Layout().types[static_cast<size_t>(content.RecordTypeOf(unit))].fields;
    for (int f = 0; f < content.Fields(unit); ++f) {
      const char* name = fields[static_cast<size_t>(f)].name;
      content.Set(unit, f, UnitValue(names, unit, name ? name : "", random));
    }
  }
  return "";
}

}  // namespace quord::demo
