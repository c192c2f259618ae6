#pragma once
// The three vehicle equipment sections of the city executable: the general data of the 49 pieces
// of vehicle equipment (Vehicle Equipment 1), the manufacturer of each of the 15 vehicle
// ammunition types (Vehicle Equipment 2) and the effect data the first table points to in three
// record layouts: engines, weapons and other modules (Vehicle Equipment 3).
#include <string>

#include "engine/layout.h"

namespace quord {

extern const SectionLayout kVehicleEquipment1Layout;
extern const SectionLayout kVehicleEquipment2Layout;
extern const SectionLayout kVehicleEquipment3Layout;

}  // namespace quord
