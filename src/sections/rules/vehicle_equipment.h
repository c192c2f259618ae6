#pragma once
// The three vehicle equipment sections of the city executable: the general data of the 49 pieces
// of vehicle equipment (Vehicle Equipment 1), the manufacturer of each of the 15 vehicle
// ammunition types (Vehicle Equipment 2) and the effect data the first table points to in three
// record layouts: engines, weapons and other modules (Vehicle Equipment 3).
#include <string>

#include "engine/layout.h"
#include "engine/place.h"

namespace quord {

extern const SectionLayout kVehicleEquipment1Layout;
extern const SectionLayout kVehicleEquipment2Layout;
extern const SectionLayout kVehicleEquipment3Layout;

void VehicleEquipment1Loader(Editor& editor);
Place VehicleEquipment1Describer(Editor& editor);
Place VehicleEquipmentBrowse(Editor& editor);
// The value column of Vehicle Equipment 1: the Equipment Effect is a record of the Vehicle
// Equipment 3 table that the Equipment Type above it selects.
std::string VehicleEquipment1ValueText(const Editor& editor, int field);

void VehicleEquipment2Loader(Editor& editor);
Place VehicleEquipment2Describer(Editor& editor);

void VehicleEquipment3Loader(Editor& editor);
Place VehicleEquipment3Describer(Editor& editor);

}  // namespace quord
