// Damage Modifiers and Damage Types of the demo executables. Living units take full damage from
// most kinds, armour and shields take less, and smoke harms nobody.
#include "demo/demo_damage.h"

#include "sections/rules/damage.h"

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

std::string LayoutRunBytes(const SectionLayout& layout, const RecordValue& value) {
  const RecordRun& run = layout.runs.front();
  const std::span<const FieldDef> fields = layout.types[static_cast<size_t>(run.record_type)].fields;
  std::string bytes(static_cast<size_t>(run.count) * static_cast<size_t>(run.record_size), '\0');
  for (int r = 0; r < run.count; ++r) {
    for (size_t f = 0; f < fields.size(); ++f) {
      PutValue(bytes, int64_t{r} * run.record_size + fields[f].offset, fields[f].width,
               value(r, static_cast<int>(f)));
    }
  }
  return bytes;
}

void AddLayoutRun(ExeBlocks& ufo, ExeBlocks& tac, const SectionLayout& layout, const std::string& bytes) {
  const TableRef& start = layout.runs.front().start;
  const std::string what = std::string(layout.name) + " records";
  if (start.ufo_index >= 0) ufo.Add(start.ufo_index, what, bytes);
  if (start.tac_index >= 0) tac.Add(start.tac_index, what, bytes);
}

void AddDamageBlocks(ExeBlocks& ufo, ExeBlocks& tac) {
  Random random(0x444D4F44);
  const std::string modifiers = LayoutRunBytes(kDamageModifiersLayout, [&](int group, int damage_type) {
    return ModifierOf(group, damage_type, random);
  });
  AddLayoutRun(ufo, tac, kDamageModifiersLayout, modifiers);
  const std::string flags = LayoutRunBytes(
      kDamageTypesLayout, [](int damage_type, int) { return SkipsShields(damage_type) ? 1 : 0; });
  AddLayoutRun(ufo, tac, kDamageTypesLayout, flags);
  // Damage Modifiers names its fields and Damage Types its records from the damage type names.
  const int field_count = static_cast<int>(kDamageModifiersLayout.types[0].fields.size());
  for (const FieldNamesDef& names : kDamageModifiersLayout.field_names) {
    ufo.RequireList(names.start.ufo_index, field_count, "Damage Modifiers");
  }
  for (const NameBlockDef& block : kDamageTypesLayout.names) {
    ufo.RequireList(block.start.ufo_index, block.count, "Damage Types");
    tac.RequireList(block.start.tac_index, block.count, "Damage Types");
  }
}

}  // namespace quord::demo
