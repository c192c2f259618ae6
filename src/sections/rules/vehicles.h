#pragma once
// Vehicles: the 34 vehicle types of the city executable with their equipment slots. V shows a
// vehicle's slots on its equipment layout (views/vehicle_layout_view.h).
#include "engine/layout.h"

namespace quord {

extern const SectionLayout kVehiclesLayout;

}  // namespace quord
