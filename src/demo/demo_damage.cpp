// Damage Modifiers and Damage Types of the demo executables. Living units take full damage from
// most kinds, armour and shields take less, and smoke harms nobody. The factors are numbered
// fields (their names are the game's damage type names); the flag is set by its name.
#include "demo/demo_sections.h"

namespace quord::demo {

namespace {

constexpr int kSmoke = 0;
constexpr int kFirstArmour = 16;  // "Disruptor Shield" .. "X-COM Disruptor Armor"
constexpr int kLastArmour = 19;

// Damage types (records of Damage Types) that pass through shields: Stun Gas, Stun, Psionic.
bool SkipsShields(int damage_type) {
  return damage_type == 1 || damage_type == 8 || damage_type == 14;
}

int64_t ModifierOf(int group, int damage_type, Random& random) {
  if (damage_type == kSmoke) return 0;
  if (group >= kFirstArmour && group <= kLastArmour) return random.Between(2, 8) * 10;
  return random.Between(5, 15) * 10;
}

}  // namespace

// Field f of a group is its factor against the (f+1)-th damage type.
std::string DamageModifiersValues(SectionContent& content) {
  Random random(0x444D4F44);
  for (int group = 0; group < content.Records(); ++group) {
    for (int damage_type = 0; damage_type < content.Fields(group); ++damage_type) {
      content.Set(group, damage_type, ModifierOf(group, damage_type, random));
    }
  }
  return "";
}

std::string DamageTypesValues(SectionContent& content) {
  for (int damage_type = 0; damage_type < content.Records(); ++damage_type) {
    content.Set(damage_type, "Skips Shields", SkipsShields(damage_type) ? 1 : 0);
  }
  return "";
}

}  // namespace quord::demo
