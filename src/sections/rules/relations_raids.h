#pragma once
// How the organisations of the city behave towards each other: Default Relations (the 28 x 28
// table of starting attitudes), Raid Loot Table (the items lying on the battlefield when an
// organisation's building is raided) and Miscellaneous (the actions taken in raids, the hostility
// and alliance cut-offs, and the vehicle types organisations buy).
#include <string>

#include "engine/layout.h"
#include "engine/place.h"

namespace quord {

extern const SectionLayout kDefaultRelationsLayout;
extern const SectionLayout kRaidLootLayout;
extern const SectionLayout kMiscellaneousLayout;

void DefaultRelationsLoader(Editor& editor);
Place DefaultRelationsDescriber(Editor& editor);

void RaidLootLoader(Editor& editor);
Place RaidLootDescriber(Editor& editor);

void MiscellaneousLoader(Editor& editor);
Place MiscellaneousDescriber(Editor& editor);

// The numbered field names of the three sections, as the field list shows them.
std::string RaidLootFieldName(int field);  // "Item Type 1A" .. "Item Type 5C"
std::string MiscellaneousFieldName(int type, int field);

}  // namespace quord
