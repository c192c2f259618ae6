#pragma once
// Facilities and Base Layouts: the 34 base facility types of the city executable with their price,
// picture, size, build time, upkeep and capacity, and the 16 ground plans a new base is given,
// 8 x 8 tiles each, which V draws in the base layout view.
#include "engine/layout.h"

namespace quord {

extern const SectionLayout kFacilitiesLayout;
extern const SectionLayout kBaseLayoutsLayout;

}  // namespace quord
