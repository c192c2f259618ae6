#pragma once
// Research: the 99 research topics of the city executable, their prerequisites, cost and the
// encyclopaedia entry they unlock.
#include "engine/layout.h"

namespace quord {

extern const SectionLayout kResearchLayout;

}  // namespace quord
