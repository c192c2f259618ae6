#pragma once
// Unit Stats: the 47 unit types of the tactical game, kept in both executables. Their names exist
// only in the city executable, so only the cityscape part menu can rename them.
#include <span>

#include "engine/layout.h"

namespace quord {

// The layout as the cityscape part reads it (names renamed and written, NameMode 1); the
// battlescape part shows the city executable's names only (NameMode 0).
extern const SectionLayout kUnitStatsLayout;
extern const SectionLayout kUnitStatsBattlescapeLayout;

}  // namespace quord
