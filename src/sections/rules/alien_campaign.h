#pragma once
// The alien side of the city game, four tables of the city executable: which UFOs fly on each
// mission, which missions each week may bring, how many aliens of each kind crew a UFO, drop from
// it or defend an alien building, and how many UFOs of each type join the alien fleet each week.
#include "engine/layout.h"

namespace quord {

extern const SectionLayout kUfoMissionsLayout;
extern const SectionLayout kMissionPatternsLayout;
extern const SectionLayout kLoadoutsLayout;
extern const SectionLayout kGrowthRatesLayout;

}  // namespace quord
