#pragma once
// The agent equipment blocks of both demo executables.
#include "demo/demo_parts.h"

namespace quord::demo {

// The tables of the three agent equipment sections, written through the sections' own layouts
// at the places they give: the same bytes in both executables, the alien artifact flags in the
// city executable only. Items, their class tables and the ammunition effects refer to each other
// as the sections' lists name them. Also checks that every list and name block the sections read
// from an executable is one of the demo's name lists.
void AddAgentEquipmentBlocks(ExeBlocks& ufo, ExeBlocks& tac);

}  // namespace quord::demo
