#pragma once
// Infiltration: the weights that decide how fast the aliens infiltrate buildings and organisations,
// three records of the city executable whose field names are the game's own name lists.
#include "engine/layout.h"

namespace quord {

extern const SectionLayout kInfiltrationLayout;

}  // namespace quord
