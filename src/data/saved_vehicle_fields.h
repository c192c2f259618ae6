#pragma once
// The fields of a city saved game's vehicle record and building record that both the Vehicles
// section and the city vehicle map read.

namespace quord::vehicle_field {

constexpr int kCount = 0;
constexpr int kMovementType = 1;
constexpr int kCraftType = 2;
constexpr int kCraftName = 3;
constexpr int kCurrentX = 4;
constexpr int kCurrentY = 5;
constexpr int kCurrentAltitude = 6;
constexpr int kTargetType = 84;
constexpr int kTargetX = 85;  // or the target building or vehicle, by the target type
constexpr int kTargetY = 86;
constexpr int kOwner = 132;
constexpr int kTargetBuilding = 155;
constexpr int kMission = 156;

// Target types.
constexpr int kTargetsBuilding = 0;
constexpr int kTargetsVehicle = 1;
constexpr int kTargetsMapPosition = 2;
constexpr int kTargetsNothing = 255;

// Movement types.
constexpr int kRoad = 0;
constexpr int kFlying = 1;
constexpr int kOverspawn = 2;
constexpr int kInactive = 65535;

}  // namespace quord::vehicle_field

namespace quord::building_field {

constexpr int kType = 0;  // the index of the building's name
constexpr int kX1 = 1;
constexpr int kX2 = 2;
constexpr int kY1 = 3;
constexpr int kY2 = 4;
constexpr int kOwner = 100;

}  // namespace quord::building_field
