#pragma once
// The alien campaign tables of the demo city executable: UFO missions, the weekly mission
// patterns, the UFO and alien building loadouts and the fleet's weekly growth.
#include "demo/demo_parts.h"
#include "engine/layout_encoder.h"

namespace quord::demo {

// The values of each table, plausible for the game: small UFOs early, bigger ones later, no crew
// in probes and scouts, every mission and UFO type within its list.
SectionContent UfoMissionsContent();
SectionContent MissionPatternsContent();
SectionContent LoadoutsContent();
SectionContent GrowthRatesContent();

// The same as the demo's value rules of the four sections.
std::string UfoMissionsValues(SectionContent& content);
std::string MissionPatternsValues(SectionContent& content);
std::string LoadoutsValues(SectionContent& content);
std::string GrowthRatesValues(SectionContent& content);

}  // namespace quord::demo
