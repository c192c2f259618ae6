#pragma once
// Damage: the damage modifier matrix (one factor per damage type for each unit or armour kind),
// kept in both executables, and the battlescape's flag per damage type whether it skips shields.
#include "engine/layout.h"

namespace quord {

extern const SectionLayout kDamageModifiersLayout;
extern const SectionLayout kDamageTypesLayout;

}  // namespace quord
