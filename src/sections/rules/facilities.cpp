// Facilities: 34 records of 16 bytes at UfoOffsets[43]. Their names lie at UfoOffsets[8], one for
// each of records 0, 1 and 16..33: records 2..15 are the other corridor shapes, which show the
// name of record 1 and cannot be renamed.
//
// Base Layouts: 16 records of 64 one-byte tiles at UfoOffsets[44], row after row of an 8 x 8 plan.
// A tile is the facility type of record 0, 1 or 16 (earth, corridor, access lift), named from the
// first three facility names.
//
// The saved-game form reads the 34 facility records from byte 133962 of a city saved game, their
// names and the size names from UFO2P.EXE; a facility renamed there is saved into UFO2P.EXE.
#include "sections/rules/facilities.h"

#include <iterator>
#include <string>

#include "data/game_lists.h"
#include "engine/readers.h"

namespace quord {

namespace {

// ---- Facilities ---------------------------------------------------------------------------------

constexpr int kFacilities = 34;
constexpr int kFacilitySize = 16;
constexpr int kFacilityNames = 20;
constexpr int kCorridorShapes = 14;  // records 2..15

// clang-format off
constexpr FieldDef kFacilityFields[] = {
    // offset width kind                  code             name             comment
    {0,       4,    EditKind::TypeNumber, ListCode::Plain, "Price",         kNoComment},
    {4,       1,    EditKind::TypeNumber, ListCode::Plain, "Picture",       kNoComment},
    {5,       1,    EditKind::NextEntry,  ListRow(1),      "Size",          kNoComment},
    {6,       1,    EditKind::TypeNumber, ListCode::Plain, "Days To Build", kNoComment},
    {7,       1,    EditKind::TypeNumber, ListCode::Plain, "Unused 5 (?)",  kNoComment},
    {8,       2,    EditKind::TypeNumber, ListCode::Plain, "Maintenance",   kNoComment},
    {10,      2,    EditKind::TypeNumber, ListCode::Plain, "Capacity",      kNoComment},
    {12,      1,    EditKind::NextEntry,  ListCode::Plain, "Unknown 8",     kNoComment},
    {13,      1,    EditKind::NextEntry,  ListRow(2),      "Buildable",     "Note that Acces Lifts, Corridors&Earth can never be built."},
    {14,      1,    EditKind::TypeNumber, ListCode::Plain, "Unknown 10",    kNoComment},
    {15,      1,    EditKind::TypeNumber, ListCode::Plain, "Unknown 11",    kNoComment},
};
// clang-format on

constexpr RecordTypeDef kFacilityType[] = {{kFacilityFields}};

// clang-format off
constexpr RecordRun kFacilityRuns[] = {
    // start                 count        record size
    {{.ufo_index = 43},      kFacilities, kFacilitySize},
};

// Names for records 0 and 1, then (after the corridor shapes) for 16..33.
constexpr NameBlockDef kFacilityNameBlocks[] = {
    // start                 first record  count           group  slot                trimmed  gap
    {{.ufo_index = 8},       0,            kFacilityNames, 0,     FileSlot::Section,  true,    {.after = 2, .records = kCorridorShapes}},
};

// Size: 0 has no name; 1 and 2 are the laboratory sizes.
constexpr ValueListDef kFacilityLists[] = {
    // row  source                 start               count  literal  extra  slot                first entry
    {1,     ListSource::Strings,   {.ufo_index = 2},   2,     {},      {},    FileSlot::Section,  1},
    {2,     ListSource::Literal,   {},                 0,     kNoYes},
};
// clang-format on

static_assert(SpannedRecords(kFacilityNameBlocks[0]) == kFacilities, "every facility has a name");

// clang-format off
constexpr RecordRun kSavedFacilityRuns[] = {
    // start                                     count        record size
    {{.fixed_offset = kSavedFacilitiesOffset},   kFacilities, kFacilitySize},
};

constexpr NameBlockDef kSavedFacilityNameBlocks[] = {
    // start                 first record  count           group  slot                      trimmed  gap
    {{.ufo_index = 8},       0,            kFacilityNames, 0,     FileSlot::CityExecutable, true,    {.after = 2, .records = kCorridorShapes}},
};

constexpr ValueListDef kSavedFacilityLists[] = {
    // row  source                 start               count  literal  extra  slot                      first entry
    {1,     ListSource::Strings,   {.ufo_index = 2},   2,     {},      {},    FileSlot::CityExecutable, 1},
    {2,     ListSource::Literal,   {},                 0,     kNoYes},
};
// clang-format on

// ---- Base Layouts -------------------------------------------------------------------------------

constexpr int kBaseLayouts = 16;
constexpr int kPlanColumns = 8;
constexpr int kTiles = kPlanColumns * kPlanColumns;

constexpr auto kTileFields = RepeatedFields<kTiles>(
    {0, 1, EditKind::NextEntry, ListRow(1), nullptr,
     "Multiple Access Lifts work, but only one seems to be used as entrance point for raiders."});

constexpr RecordTypeDef kPlanType[] = {{kTileFields}};

// clang-format off
constexpr RecordRun kPlanRuns[] = {
    // start                 count          record size
    {{.ufo_index = 44},      kBaseLayouts,  kTiles},
};

// The tiles: earth, corridor and access lift, the first three facility names.
constexpr ValueListDef kPlanLists[] = {
    // row  source                 start               count
    {1,     ListSource::Strings,   {.ufo_index = 8},   3},
};
// clang-format on

constexpr const char* kPlanNames[] = {
    "Base Layout 1",  "Base Layout 2",  "Base Layout 3",  "Base Layout 4",
    "Base Layout 5",  "Base Layout 6",  "Base Layout 7",  "Base Layout 8",
    "Base Layout 9",  "Base Layout 10", "Base Layout 11", "Base Layout 12",
    "Base Layout 13", "Base Layout 14", "Base Layout 15", "Base Layout 16",
};
static_assert(std::size(kPlanNames) == kBaseLayouts);

// "Row 1 Tile 1" .. "Row 8 Tile 8": tile i lies in row i / 8 + 1 and column i % 8 + 1.
std::string TileName(int field) {
  const std::string row = std::to_string(field / kPlanColumns + 1);
  const std::string column = std::to_string(field % kPlanColumns + 1);
  return ReplaceAll("Y", column, ReplaceAll("X", row, "Row X Tile Y"));
}

constexpr FieldNamesDef kTileNames[] = {
    {.source = FieldNameSource::Function, .name_of = TileName},
};

}  // namespace

constexpr SectionLayout kFacilitiesLayout{
    .name = "Facilities",
    .types = kFacilityType,
    .runs = kFacilityRuns,
    .names = kFacilityNameBlocks,
    .lists = kFacilityLists,
    .value_list_max = kFacilities - 1,
};

constexpr SectionLayout kSavedFacilitiesLayout{
    .name = "Facilities",
    .types = kFacilityType,
    .runs = kSavedFacilityRuns,
    .names = kSavedFacilityNameBlocks,
    .lists = kSavedFacilityLists,
    .value_list_max = kFacilities - 1,
};

constexpr SectionLayout kBaseLayoutsLayout{
    .name = "Base Layouts",
    .types = kPlanType,
    .runs = kPlanRuns,
    .names = {},
    .lists = kPlanLists,
    .value_list_max = kTiles - 1,
    .view_kind = ViewKind::BaseLayout,
    .name_mode = NameMode::Fixed,
    .fixed_names = kPlanNames,
    .field_names = kTileNames,
};

}  // namespace quord
