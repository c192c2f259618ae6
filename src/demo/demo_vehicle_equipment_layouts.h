#pragma once
// The equipment layouts of the demo city executable, written through the section's layout.
#include <string>

#include "demo/demo_parts.h"
#include "engine/layout_encoder.h"

namespace quord::demo {

// The values of the 24 layouts: each has the slot count of LayoutSlotCount, its first slot takes
// the engine, the next two weapons and the rest are 1 x 1 cargo tiles side by side; every slot
// lies within the equipment screen, and the slots past the count are zero. "" or what does not
// fit the layout.
std::string VehicleEquipmentLayoutsValues(SectionContent& content);

}  // namespace quord::demo
