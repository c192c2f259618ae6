#pragma once
// Miscellaneous: the actions organisations take in raids, the hostility and alliance cut-offs of
// their relations, and the vehicle types organisations buy.
#include "engine/layout.h"

namespace quord {

extern const SectionLayout kMiscellaneousLayout;

}  // namespace quord
