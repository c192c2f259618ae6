#pragma once
// Buildings of a city saved game: the running game's 109 buildings, in the records of the city
// map's building files, at byte 97870. V draws them on the building plan.
#include "engine/layout.h"

namespace quord {

extern const SectionLayout kSavedBuildingsLayout;

}  // namespace quord
