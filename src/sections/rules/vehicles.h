#pragma once
// Vehicles: the 34 vehicle types of the city executable with their equipment slots. V shows a
// vehicle's slots on its equipment layout (views/vehicle_layout_view.h).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/layout.h"

namespace quord {

extern const SectionLayout kVehiclesLayout;

// The name the field list shows for a field of a vehicle record.
std::string VehicleFieldName(int field);

// The 24 equipment layouts of the Vehicle Equipment Layouts table as the vehicle layout view reads
// them (data/equipment_layouts.h). Throws DataOutsideFile when the table does not lie inside
// SectionFile.
std::vector<std::vector<int64_t>> ReadEquipmentLayouts(const Editor& editor);

}  // namespace quord
