#pragma once
// The running state of the city's organisations in a city saved game: their security level,
// guards, funds and a year of weekly funds (Organizations), and the two matrices of relations
// between them (Relations). The records are named after the organisations of UFO2P.EXE.
#include "engine/layout.h"

namespace quord {

extern const SectionLayout kSavedOrganizationsLayout;
extern const SectionLayout kRelationsLayout;

}  // namespace quord
