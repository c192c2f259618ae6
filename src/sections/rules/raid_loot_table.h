#pragma once
// Raid Loot Table: the items lying on the battlefield when an organisation's building is raided.
#include <string>

#include "engine/layout.h"

namespace quord {

extern const SectionLayout kRaidLootLayout;

// The field names, "Item Type 1A" .. "Item Type 5C".
std::string RaidLootFieldName(int field);

}  // namespace quord
