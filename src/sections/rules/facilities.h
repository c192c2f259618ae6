#pragma once
// Facilities and Base Layouts: the 34 base facility types of the city executable with their price,
// picture, size, build time, upkeep and capacity, and the 16 ground plans a new base is given,
// 8 x 8 tiles each, which V draws in the base layout view. A city saved game holds the running
// game's facility list at a fixed offset; its names are UFO2P.EXE's, renamed there.
#include <cstdint>

#include "engine/layout.h"

namespace quord {

extern const SectionLayout kFacilitiesLayout;
extern const SectionLayout kSavedFacilitiesLayout;

constexpr int64_t kSavedFacilitiesOffset = 133962;  // in a city saved game
extern const SectionLayout kBaseLayoutsLayout;

}  // namespace quord
