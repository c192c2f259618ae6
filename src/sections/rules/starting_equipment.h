#pragma once
// Starting Equipment: the facilities of the first base and the ammunition stock of the first craft,
// one record each in the city executable.
#include "engine/layout.h"

namespace quord {

extern const SectionLayout kStartingEquipmentLayout;

}  // namespace quord
