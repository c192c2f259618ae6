#pragma once
// Organizations: the starting data of the 28 organisations of the city game: security level,
// guards, funds and funding, and how many vehicles each gets for the defence of its buildings.
#include "engine/layout.h"
#include "engine/place.h"

namespace quord {

extern const SectionLayout kOrganizationsLayout;

void OrganizationsLoader(Editor& editor);
Place OrganizationsDescriber(Editor& editor);

}  // namespace quord
