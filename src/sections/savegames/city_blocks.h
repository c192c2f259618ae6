#pragma once
// Four small blocks of a city saved game: the UFOs of each type waiting in the alien dimension,
// the vehicles each organisation has parked, the ten pending organised-crime actions and the
// hundred manufacturing projects.
#include "engine/layout.h"

namespace quord {

extern const SectionLayout kAlienDimensionUfosLayout;
extern const SectionLayout kVehicleParksLayout;
extern const SectionLayout kOrganizedCrimeLayout;
extern const SectionLayout kManufacturingProjectsLayout;

}  // namespace quord
