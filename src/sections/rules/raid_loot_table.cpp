// Raid Loot Table: 27 records of 15 agent equipment items at UfoOffsets[60], one per organisation
// but the last.
#include "sections/rules/raid_loot_table.h"

namespace quord {

namespace {

constexpr int kRaidedOrganisations = 27;
constexpr int kLootItems = 15;
constexpr int kLootSize = kLootItems * 4;
constexpr int kItemsPerKind = 5;

constexpr const char* kLootComment =
    "Item Type X (A, B or C) and map position is read from .SOB files in MAPS\\XX\\ folders.";
constexpr const char* kFirstLootComment =
    "List of random objects on battlefield during raids. Item Type X (A, B or C) and map position is read "
    "from .SOB files in MAPS\\XX\\ folders.";

constexpr auto kLootFields = [] {
  auto fields = RepeatedFields<kLootItems>({0, 4, EditKind::PickFromList, ListRow(1), nullptr, kLootComment});
  fields[0].comment = kFirstLootComment;
  return fields;
}();
constexpr RecordTypeDef kLootType[] = {{kLootFields}};

// clang-format off
constexpr RecordRun kLootRuns[] = {
    // start                 count                 record size
    {{.ufo_index = 60},      kRaidedOrganisations, kLootSize},
};

// The last organisation has no loot: its name is neither shown nor written.
constexpr NameBlockDef kRaidedOrganisationNames[] = {
    // start                 first record  count                 group
    {{.ufo_index = 9},       0,            kRaidedOrganisations, 0},
};

constexpr ValueListDef kLootLists[] = {
    // row  source               start               count
    {1,     ListSource::Strings, {.ufo_index = 3},   87},  // agent equipment
};
// clang-format on

constexpr FieldNamesDef kLootFieldNames[] = {
    {.source = FieldNameSource::Function, .name_of = RaidLootFieldName},
};

}  // namespace

constexpr SectionLayout kRaidLootLayout{
    .name = "Raid Loot Table",
    .types = kLootType,
    .runs = kLootRuns,
    .names = kRaidedOrganisationNames,
    .lists = kLootLists,
    .value_list_max = 86,
    .field_names = kLootFieldNames,
};

std::string RaidLootFieldName(int field) {
  return "Item Type " + std::to_string(field % kItemsPerKind + 1) +
         static_cast<char>('A' + field / kItemsPerKind);
}

}  // namespace quord
