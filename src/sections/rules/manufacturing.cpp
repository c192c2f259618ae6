// Manufacturing: 43 production rules of 50 bytes at UfoOffsets[11], their names in one block at
// UfoOffsets[10]. The produced item depends on the item group above it: vehicle equipment, agent
// equipment, vehicle ammunition or vehicles, the last completed by the 34th vehicle type whose name
// lies on its own at UfoOffsets[15].
#include "sections/rules/manufacturing.h"

#include "data/game_lists.h"

namespace quord {

namespace {

constexpr const char* kTechModifierComment =
    "See [Tech Prerequisite 1,2&3]. Defines whether each tech needs to have been researched, or just one of "
    "them.";
constexpr const char* kPartsComment =
    "Not working. If not set to 255 a window briefly appears when selected for manufacture. Can't really "
    "make out what it says though.";

// clang-format off
constexpr FieldDef kRuleFields[] = {
    // offset width kind                     code             name                              comment
    {0,       2,    EditKind::NextEntry,     ListRow(1),      "Manufacturable",                 kNoComment},
    {2,       4,    EditKind::TypeNumber,    ListCode::Plain, "Skill Hours",                    kNoComment},
    {6,       2,    EditKind::TypeNumber,    ListCode::Plain, "Unused 3 (?)",                   kNoComment},
    {8,       2,    EditKind::TypeNumber,    ListCode::Plain, "Unused 4 (?)",                   kNoComment},
    {10,      2,    EditKind::NextEntry,     ListRow(9),      "Tech Prerequisite Modifier",     kTechModifierComment},
    {12,      2,    EditKind::PickFromList,  ListRow(2),      "Tech Prerequisite 1",            kNoComment},
    {14,      2,    EditKind::PickFromList,  ListRow(2),      "Tech Prerequisite 2",            kNoComment},
    {16,      2,    EditKind::PickFromList,  ListRow(2),      "Tech Prerequisite 3",            kNoComment},
    {18,      1,    EditKind::TypeNumber,    ListCode::Plain, "Parts Needed to Build Item (?)", kPartsComment},
    {19,      1,    EditKind::TypeNumber,    ListCode::Plain, "Unused 10 (?)",                  kNoComment},
    {20,      4,    EditKind::TypeNumber,    ListCode::Plain, "Unused 11 (?)",                  kNoComment},
    {24,      4,    EditKind::TypeNumber,    ListCode::Plain, "Unused 12 (?)",                  kNoComment},
    {28,      4,    EditKind::TypeNumber,    ListCode::Plain, "Unused 13 (?)",                  kNoComment},
    {32,      4,    EditKind::TypeNumber,    ListCode::Plain, "Unused 14 (?)",                  kNoComment},
    {36,      4,    EditKind::TypeNumber,    ListCode::Plain, "Unused 15 (?)",                  kNoComment},
    {40,      4,    EditKind::TypeNumber,    ListCode::Plain, "Manufacturing Cost",             kNoComment},
    {44,      2,    EditKind::NextEntry,     ListRow(7),      "Item Group",                     kNoComment},
    {46,      2,    EditKind::PickDependent, ListCode::Plain, "\xC0\x1A" "Item",                kNoComment},
    {48,      2,    EditKind::NextEntry,     ListRow(8),      "Lab Size Needed",                kNoComment},
};
// clang-format on

constexpr RecordTypeDef kRuleType[] = {{kRuleFields}};

constexpr int kRuleCount = 43;
constexpr int kRuleSize = 50;

// clang-format off
constexpr RecordRun kRuleRuns[] = {
    // start                 count       record size
    {{.ufo_index = 11},      kRuleCount, kRuleSize},
};

constexpr NameBlockDef kRuleNames[] = {
    // start                 first record  count       group
    {{.ufo_index = 10},      0,            kRuleCount, 0},
};
// clang-format on

constexpr ListEntry kNoTopic[] = {{65535, "None"}};
constexpr const char* kItemGroups[] = {"Vehicle Equipment", "Agent Equipment", "Vehicle Equipment Ammo",
                                       "Vehicles"};
constexpr const char* kAllAny[] = {"All", "Any"};

// Row 6 (vehicles) gets its entry 33 from the single name of the 34th vehicle type.
// clang-format off
constexpr ValueListDef kManufacturingLists[] = {
    // row  source                 start                count  literal texts / extra entries
    {1,     ListSource::Literal,   {},                  0,     kNoYes},
    {2,     ListSource::Strings,   {.ufo_index = 0},    99},   // research topics
    {2,     ListSource::Literal,   {},                  0,     {},              kNoTopic},
    {3,     ListSource::Strings,   {.ufo_index = 4},    49},   // vehicle equipment
    {4,     ListSource::Strings,   {.ufo_index = 3},    87},   // agent equipment
    {5,     ListSource::Strings,   {.ufo_index = 12},   15},   // vehicle equipment ammunition
    {6,     ListSource::Strings,   {.ufo_index = 7},    33},   // vehicle types 0..32
    {7,     ListSource::Literal,   {},                  0,     kItemGroups},
    {8,     ListSource::Strings,   {.ufo_index = 2},    2},    // laboratory sizes
    {9,     ListSource::Literal,   {},                  0,     kAllAny},
    {6,     ListSource::Strings,   {.ufo_index = kExtraVehicleTypeIndex}, 1, {}, {}, FileSlot::Section, kExtraVehicleTypeEntry},
};
// clang-format on

constexpr int kItemGroupField = 16;
constexpr int kItemField = 17;

// clang-format off
// The list that names the produced item of each item group.
constexpr DependentCase kItemsOfGroup[] = {
    // group  source                      row  low  high
    {0,       DependentSource::ListRow,   3,   0,   49},  // vehicle equipment
    {1,       DependentSource::ListRow,   4,   0,   87},  // agent equipment
    {2,       DependentSource::ListRow,   5,   0,   15},  // vehicle equipment ammunition
    {3,       DependentSource::ListRow,   6,   0,   34},  // vehicles, the 34th kept apart
};

constexpr DependentListDef kManufacturingDependentLists[] = {
    // field       selector          cases
    {kItemField,   kItemGroupField,  kItemsOfGroup},
};
// clang-format on

}  // namespace

// V opens the profit calculator over the market's base prices, which the describer reads into
// AuxTable.
constexpr SectionLayout kManufacturingLayout{
    .name = "Manufacturing",
    .types = kRuleType,
    .runs = kRuleRuns,
    .names = kRuleNames,
    .lists = kManufacturingLists,
    .value_list_max = 65535,
    .view_kind = ViewKind::ProfitCalculator,
    .dependent_lists = kManufacturingDependentLists,
    .aux_table = ReadMarketBasePrices,
};

}  // namespace quord
