#pragma once
// The blocks of the demo city executable that describe the organisations: their starting data
// (Organizations) and how they behave towards each other (Default Relations, Raid Loot Table,
// Miscellaneous), placed through those sections' own layouts.
#include "demo/demo_parts.h"

namespace quord::demo {

// The 28 organisation records and their vehicle counts.
void AddOrganizationsBlocks(ExeBlocks& ufo);
// The relations table, the raid loot, the raid actions with the relation cut-offs and the
// vehicle buy table.
void AddRelationsRaidsBlocks(ExeBlocks& ufo);

}  // namespace quord::demo
