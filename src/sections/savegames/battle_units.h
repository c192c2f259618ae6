#pragma once
// Units of a tactical saved game: the 73 unit slots of a battle (identity, side, squad, health,
// morale, stamina, psi values, positions, facing, stance settings and the base stats carried over
// from the city game). Value lists come from TACP.EXE.
#include "engine/layout.h"

namespace quord {

extern const SectionLayout kBattleUnitsLayout;

constexpr int64_t kBattleUnitsOffset = 135426;
constexpr int kBattleUnits = 73;
constexpr int kBattleUnitSize = 1180;

}  // namespace quord
