#pragma once
// The Vehicles tables of the demo city executable, written through the section's layout.
#include <string>

#include "demo/demo_parts.h"
#include "engine/layout_encoder.h"

namespace quord::demo {

// The 34 vehicle types: UFOs, human craft and the Overspawn, each on its equipment layout with an
// engine, weapons and some cargo in its slots, empty slots 0 and the slots past the layout's own
// "Filler". The names are the demo's name blocks, not part of the content.
SectionContent VehiclesContent();

// The same as the demo's value rule of the section.
std::string VehiclesValues(SectionContent& content);

}  // namespace quord::demo
