#pragma once
// The equipment set and score requirement tables of both demo executables.
#include "demo/demo_parts.h"
#include "engine/layout_encoder.h"

namespace quord::demo {

// The values of each section, by record and field: items the sets of each kind of enemy would
// carry, with clips that fit their weapons, and thresholds that rise level by level and come
// sooner on the harder difficulties.
SectionContent BuiltinSetsContent();
SectionContent ScoreSetsContent();
SectionContent ScoreRequirementsContent();  // of the cityscape layout, the devices included

// The three sections' tables, encoded through their layouts at the edition's offsets of each
// executable that holds them: the same bytes in both, the devices' thresholds in the city
// executable only. Also asks for the name lists the sections read there.
void AddEquipmentSetsBlocks(ExeBlocks& ufo, ExeBlocks& tac);

}  // namespace quord::demo
