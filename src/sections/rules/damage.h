#pragma once
// Damage: the damage modifier matrix (one factor per damage type for each unit or armour kind),
// kept in both executables, and the battlescape's flag per damage type whether it skips shields.
#include <iterator>

#include "engine/layout.h"
#include "engine/place.h"

namespace quord {

// The 23 damage modifier groups, "Human" .. "Gun Emplacement": the records of Damage Modifiers and
// the values of a unit's or an armour's damage modifier group.
inline constexpr const char* kDamageModifierGroups[] = {
    "Human",
    "Mutant",
    "Android",
    "Alien Egg",
    "Multiworm",
    "Hyperworm",
    "Chrysalis",
    "Brainsucker",
    "Queenspawn",
    "Anthropod",
    "Psimorph",
    "Spitter",
    "Megaspawn",
    "Popper",
    "Skeletoid",
    "Micronoid Aggregate",
    "Disruptor Shield",
    "Megapol Armor",
    "Marsec Armor",
    "X-COM Disruptor Armor",
    "Terrain (?)",
    "Terrain (?)",
    "Gun Emplacement",
};
static_assert(std::size(kDamageModifierGroups) == 23);

extern const SectionLayout kDamageModifiersLayout;
extern const SectionLayout kDamageTypesLayout;

void DamageModifiersLoader(Editor& editor);
Place DamageModifiersDescriber(Editor& editor);
void DamageTypesLoader(Editor& editor);
Place DamageTypesDescriber(Editor& editor);

}  // namespace quord
