#pragma once
// The vehicle equipment blocks of the demo city executable.
#include "demo/demo_parts.h"

namespace quord::demo {

// The tables of the three vehicle equipment sections at the places their layouts give: each piece
// of equipment points at the effect record of its own type, engines and missile weapons at the
// ammunition they use. Also checks that every name list the sections read is one of the demo's.
void AddVehicleEquipmentBlocks(ExeBlocks& ufo);

}  // namespace quord::demo
