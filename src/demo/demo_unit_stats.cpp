// Unit Stats of the demo executables: plausible attributes for the 47 unit types, the aliens'
// built-in equipment sets, and a damage modifier group that matches each unit type's name.
#include <iterator>
#include <string>
#include <string_view>

#include "data/game_lists.h"
#include "demo/demo_damage.h"
#include "sections/rules/damage.h"
#include "sections/rules/unit_stats.h"

namespace quord::demo {

namespace {

constexpr int64_t kNoSet = 255;

// Fields of a unit type, by number.
enum UnitField {
  kSpeed = 1,
  kFirstAttribute = 7,  // base and increase pairs up to the psi defence
  kBravery = 13,
  kLastAttribute = 20,
  kAccuracy = 23,
  kFirstSkill = 29,
  kLastSkill = 34,
  kSizeX = 57,
  kSizeY = 58,
  kMovement = 60,
  kInventory = 62,
  kFirstArmour = 64,
  kLastArmour = 68,
  kFirstSet = 71,
  kLastSet = 75,
  kModifierGroup = 76,
  kImage = 84,
};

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

int64_t AttributeOf(int field, Random& random) {
  const bool base = field % 2 == 1;
  if (field == kBravery) return random.Between(1, 10);
  if (field == kBravery + 1) return random.Between(0, 5);
  return base ? random.Between(10, 60) : random.Between(0, 20);
}

int64_t UnitValue(const std::vector<std::string>& names, int unit, int field, Random& random) {
  if (field == 0) return random.Between(0, 100);
  if (field == kSpeed) return random.Between(30, 60);
  if (field == kSpeed + 1) return random.Between(0, 20);
  if (field == 3) return random.Between(20, 80);
  if (field == 4) return random.Between(0, 20);
  if (field >= kFirstAttribute && field <= kLastAttribute) return AttributeOf(field, random);
  if (field == kAccuracy) return random.Between(10, 50);
  if (field == kAccuracy + 1) return random.Between(0, 10);
  if (field >= kFirstSkill && field <= kLastSkill) return IsAgent(unit) ? AttributeOf(field, random) : 0;
  if (field == kSizeX || field == kSizeY) return IsLarge(unit) ? 2 : 1;
  if (field == kMovement) return MovementOf(unit);
  if (field == kInventory) return IsAlien(unit) ? 0 : 1;
  if (field >= kFirstArmour && field <= kLastArmour) return random.Between(0, 40);
  if (field >= kFirstSet && field <= kLastSet) return EquipmentSetOf(unit, field - kFirstSet, random);
  if (field == kModifierGroup) return ModifierGroupOf(names[static_cast<size_t>(unit)]);
  if (field == kImage) return IsAgent(unit) ? 0 : random.Between(1, 46);  // agents must keep image 0
  return random.Between(0, 3);
}

}  // namespace

void AddUnitStatsBlocks(ExeBlocks& ufo, ExeBlocks& tac) {
  const std::vector<std::string> names = UnitTypeNames();
  if (static_cast<int>(names.size()) != kUnitStatsLayout.runs.front().count) {
    return ufo.Fail("the Unit Stats layout does not have one record per demo unit type");
  }
  Random random(0x554E4954);
  const std::string records = LayoutRunBytes(
      kUnitStatsLayout, [&](int unit, int field) { return UnitValue(names, unit, field, random); });
  AddLayoutRun(ufo, tac, kUnitStatsLayout, records);
  for (const NameBlockDef& block : kUnitStatsLayout.names) {
    ufo.RequireList(block.start.ufo_index, block.count, "Unit Stats");
  }
}

}  // namespace quord::demo
