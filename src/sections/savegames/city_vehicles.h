#pragma once
// Vehicles of a city saved game: the 80 vehicle slots of the city, every craft with its position,
// destination, target, mission, owner, armour and equipment slots. V opens the city vehicle map.
#include "data/saved_vehicle_fields.h"
#include "engine/layout.h"

namespace quord {

extern const SectionLayout kCityVehiclesLayout;

// The record colour of a vehicle: by its owner, grey for an empty slot.
int CityVehicleColour(int64_t count, int64_t owner);

}  // namespace quord
