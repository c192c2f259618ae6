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

// The same as the demo's value rules of the three sections.
std::string BuiltinSetsValues(SectionContent& content);
std::string ScoreSetsValues(SectionContent& content);
std::string ScoreRequirementsValues(SectionContent& content);

}  // namespace quord::demo
