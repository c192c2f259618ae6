#pragma once
// Score Requirements: the score that arms the enemy with each security level's equipment set,
// one record per difficulty level, and in the city executable the UFOs Shot Down score that gives
// the aliens each of five devices. Both executables hold the levels' thresholds and a save writes
// them into both; the devices' thresholds only the city executable holds.
#include "engine/layout.h"

namespace quord {

extern const SectionLayout kScoreRequirementsLayout;             // the cityscape: levels and devices
extern const SectionLayout kScoreRequirementsBattlescapeLayout;  // the battlescape: the levels

}  // namespace quord
