// Miscellaneous: four records of three record types in two tables:
//
//   Gang&Megapol Raids, Neutral Org. Raids  30 raid actions of 1 byte each at UfoOffsets[59]
//   Relation Cutoffs                        2 signed bytes straight after them
//   Vehicle Buy Table                       40 vehicle types of 4 bytes at UfoOffsets[54]
#include "sections/rules/miscellaneous.h"

#include "data/game_lists.h"

namespace quord {

namespace {

constexpr int kRaidActions = 30;
constexpr int kCutoffs = 2;
constexpr int kBoughtVehicles = 40;

constexpr const char* kBuyComment =
    "Purchased by organizations to defend themselves. Only standard military vehicles (no UFOs or X-Com "
    "craft). See [Organizations]:[Number of Vehicles] and [Vehicle Parks] (Savegames).";

constexpr auto kRaidFields =
    RepeatedFields<kRaidActions>({0, 1, EditKind::NextEntry, ListRow(1), nullptr, kNoComment});
// The cut-offs follow the two records of raid actions in the same table.
// clang-format off
constexpr FieldDef kCutoffFields[] = {
    // offset              width kind                  code             name              comment
    {2 * kRaidActions,     -1,   EditKind::TypeNumber, ListCode::Plain, "Hostile Cutoff", kNoComment},
    {2 * kRaidActions + 1, -1,   EditKind::TypeNumber, ListCode::Plain, "Allied Cutoff",  kNoComment},
};
// clang-format on
constexpr auto kBuyFields =
    RepeatedFields<kBoughtVehicles>({0, 4, EditKind::PickFromList, ListRow(2), nullptr, kBuyComment});

constexpr RecordTypeDef kMiscellaneousTypes[] = {
    {kRaidFields},
    {kCutoffFields},
    {kBuyFields},
};

// clang-format off
constexpr RecordRun kMiscellaneousRuns[] = {
    // start                 count  record size                          record type
    {{.ufo_index = 59},      2,     kRaidActions,                        0},
    {{.ufo_index = 59},      1,     2 * kRaidActions + kCutoffs,         1},
    {{.ufo_index = 54},      1,     kBoughtVehicles * 4,                 2},
};
// clang-format on

constexpr const char* kMiscellaneousNames[] = {
    "Gang&Megapol Raids",
    "Neutral Org. Raids",
    "Relation Cutoffs",
    "Vehicle Buy Table",
};

constexpr const char* kRaidActionNames[] = {
    "Nothing",  "Attack",        "Raid",     "Storm",     "Unused 1",
    "Unused 2", "Illegal Flyer", "Unused 3", "Unknown 1", "Unknown 2",
};

// Row 2 takes the 34th vehicle type, kept apart, as its entry 33.
// clang-format off
constexpr ValueListDef kMiscellaneousLists[] = {
    // row  source                 start                                  count  texts             extra  slot               first entry
    {1,     ListSource::Literal,   {},                                    0,     kRaidActionNames},
    {2,     ListSource::Strings,   {.ufo_index = 7},                      33},   // vehicle types 0..32
    {2,     ListSource::Strings,   {.ufo_index = kExtraVehicleTypeIndex}, 1,     {},               {},    FileSlot::Section, kExtraVehicleTypeEntry},
};

constexpr FieldNamesDef kNumberedFieldNames[] = {
    {.source = FieldNameSource::Pattern, .record_type = 0, .prefix = "Action Type "},
    {.source = FieldNameSource::Pattern, .record_type = 2, .prefix = "Vehicle Type "},
};
// clang-format on

}  // namespace

constexpr SectionLayout kMiscellaneousLayout{
    .name = "Miscellaneous",
    .types = kMiscellaneousTypes,
    .runs = kMiscellaneousRuns,
    .names = {},
    .lists = kMiscellaneousLists,
    .value_list_max = 39,
    .name_mode = NameMode::Fixed,
    .fixed_names = kMiscellaneousNames,
    .field_names = kNumberedFieldNames,
};

}  // namespace quord
