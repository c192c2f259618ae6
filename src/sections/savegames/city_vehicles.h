#pragma once
// Vehicles of a city saved game: the 80 vehicle slots of the city, every craft with its position,
// destination, target, mission, owner, armour and equipment slots. V opens the city vehicle map.
#include "engine/layout.h"

namespace quord {

extern const SectionLayout kCityVehiclesLayout;

// The fields the city vehicle map reads and edits.
namespace vehicle_field {
constexpr int kCount = 0;
constexpr int kMovementType = 1;
constexpr int kCraftType = 2;
constexpr int kCraftName = 3;
constexpr int kCurrentX = 4;
constexpr int kCurrentY = 5;
constexpr int kCurrentAltitude = 6;
constexpr int kTargetType = 84;
constexpr int kTargetX = 85;
constexpr int kTargetY = 86;
constexpr int kOwner = 132;
constexpr int kTargetBuilding = 155;
constexpr int kMission = 156;
}  // namespace vehicle_field

// The record colour of a vehicle: by its owner, grey for an empty slot.
int CityVehicleColour(int64_t count, int64_t owner);

}  // namespace quord
