#pragma once
// Organizations: the starting data of the 28 organisations of the city game: security level,
// guards, funds and funding, and how many vehicles each gets for the defence of its buildings.
#include "engine/layout.h"

namespace quord {

extern const SectionLayout kOrganizationsLayout;

}  // namespace quord
