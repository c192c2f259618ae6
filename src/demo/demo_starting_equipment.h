#pragma once
// The Starting Equipment and Infiltration blocks of the demo city executable.
#include "demo/demo_parts.h"

namespace quord::demo {

// The first base's facilities and the first craft's ammunition, at the places the Starting
// Equipment layout gives.
void AddStartingEquipmentBlocks(ExeBlocks& ufo);
// The building potentials with the organisation speeds after them, and the alien weights, at the
// places the Infiltration layout gives.
void AddInfiltrationBlocks(ExeBlocks& ufo);

}  // namespace quord::demo
