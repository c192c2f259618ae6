#pragma once
// The two equipment set sections, which decide what the enemies of a tactical mission carry. Both
// executables hold the same tables; each section reads the copy of the part menu's executable.
//
//   Equipment Sets (Builtin)  20 fixed sets of weapons, clips and other equipment with their
//                             appearance chances, for the alien unit types without an inventory;
//                             saved into the part menu's executable only
//   Equipment Sets (Score)    ten weapons, ten grenades and ten pairs of other equipment for each of
//                             8 alien and 12 human security levels; saved into both executables
#include "engine/layout.h"

namespace quord {

extern const SectionLayout kEquipmentSetsBuiltinLayout;
extern const SectionLayout kEquipmentSetsScoreLayout;

}  // namespace quord
