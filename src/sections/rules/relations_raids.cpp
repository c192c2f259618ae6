// Default Relations: 28 records of 28 signed 4-byte attitudes at UfoOffsets[55], one towards each
// organisation; the field names are the organisations' names as the section opens. V resets the
// table (every organisation allied with itself, hostile to all others).
//
// Raid Loot Table: 27 records of 15 agent equipment items at UfoOffsets[60], one per organisation
// but the last.
//
// Miscellaneous: four records of three record types in two tables:
//
//   Gang&Megapol Raids, Neutral Org. Raids  30 raid actions of 1 byte each at UfoOffsets[59]
//   Relation Cutoffs                        2 signed bytes straight after them
//   Vehicle Buy Table                       40 vehicle types of 4 bytes at UfoOffsets[54]
#include "sections/rules/relations_raids.h"

#include <array>
#include <string>

#include "engine/browse.h"
#include "engine/readers.h"

namespace quord {

namespace {

constexpr int kOrganisations = 28;

// `count` equally wide fields from offset 0, named later by the describer.
template <int count>
constexpr std::array<FieldDef, count> NumberedFields(int width, int kind, int code, const char* comment,
                                                     const char* first_comment = nullptr) {
  std::array<FieldDef, count> fields{};
  const int bytes = width < 0 ? -width : width;
  for (int i = 0; i < count; ++i) {
    fields[i] = {bytes * i, width, kind, code, nullptr, i == 0 && first_comment ? first_comment : comment};
  }
  return fields;
}

// The organisation names at UfoOffsets[9], of the first `count` organisations.
constexpr NameBlockDef kAllOrganisationNames[] = {
    // start                 first record  count           group
    {{.ufo_index = 9}, 0, kOrganisations, 0},
};

// ---- Default Relations --------------------------------------------------------------------------

constexpr int kRelationSize = kOrganisations * 4;

constexpr auto kRelationFields = NumberedFields<kOrganisations>(-4, 0, 0, "No comment.");
constexpr RecordTypeDef kRelationType[] = {{kRelationFields}};

// clang-format off
constexpr RecordRun kRelationRuns[] = {
    // start                 count           record size
    {{.ufo_index = 55},      kOrganisations, kRelationSize},
};
// clang-format on

// ---- Raid Loot Table ----------------------------------------------------------------------------

constexpr int kRaidedOrganisations = 27;
constexpr int kLootItems = 15;
constexpr int kLootSize = kLootItems * 4;

constexpr const char* kLootComment =
    "Item Type X (A, B or C) and map position is read from .SOB files in MAPS\\XX\\ folders.";
constexpr const char* kFirstLootComment =
    "List of random objects on battlefield during raids. Item Type X (A, B or C) and map position is read "
    "from .SOB files in MAPS\\XX\\ folders.";

constexpr auto kLootFields = NumberedFields<kLootItems>(4, 3, 1, kLootComment, kFirstLootComment);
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

// ---- Miscellaneous ------------------------------------------------------------------------------

constexpr int kRaidActions = 30;
constexpr int kCutoffs = 2;
constexpr int kBoughtVehicles = 40;

constexpr const char* kBuyComment =
    "Purchased by organizations to defend themselves. Only standard military vehicles (no UFOs or X-Com "
    "craft). See [Organizations]:[Number of Vehicles] and [Vehicle Parks] (Savegames).";

constexpr auto kRaidFields = NumberedFields<kRaidActions>(1, 1, 1, "No Comment.");
// The cut-offs follow the two records of raid actions in the same table.
constexpr FieldDef kCutoffFields[] = {
    // offset            width kind code name              comment
    {2 * kRaidActions, -1, 0, 0, "Hostile Cutoff", "No Comment."},
    {2 * kRaidActions + 1, -1, 0, 0, "Allied Cutoff", "No Comment."},
};
constexpr auto kBuyFields = NumberedFields<kBoughtVehicles>(4, 3, 2, kBuyComment);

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

// clang-format off
constexpr ValueListDef kMiscellaneousLists[] = {
    // row  source                 start                count  literal texts
    {1,     ListSource::Literal,   {},                  0,     kRaidActionNames},
    {2,     ListSource::Strings,   {.ufo_index = 7},    33},   // vehicle types 0..32
};
// clang-format on

// Row 2 gets its entry 33 from the single name of the 34th vehicle type, read beside the layout.
constexpr int kVehicleRow = 2;
constexpr int kExtraVehicleEntry = 33;
constexpr TableRef kExtraVehicleName{.ufo_index = 15};

std::string ReadExtraVehicleName(const Editor& editor) {
  FileCursor cursor{&editor.state.SectionFile, ResolveTable(editor, kExtraVehicleName)};
  return ReadZeroTerminated(cursor);
}

// Field names the layout leaves to the describer, by record type.
using FieldNameFn = std::string (*)(int type, int field);

void NameFields(SectionState& state, FieldNameFn name_of) {
  for (size_t type = 0; type < state.FieldCatalogue.size(); ++type) {
    for (int f = 0; f <= state.LastField[type]; ++f) {
      std::string& name = state.FieldCatalogue[type][f].name;
      if (name.empty()) name = name_of(static_cast<int>(type), f);
    }
  }
}

// Each attitude is named after the organisation it is held towards, as the names stand now.
void NameRelationFields(SectionState& state) {
  for (int f = 0; f <= state.LastField[0]; ++f) state.FieldCatalogue[0][f].name = state.TextGrid[f][0];
}

}  // namespace

constexpr SectionLayout kDefaultRelationsLayout{
    .name = "Default Relations",
    .types = kRelationType,
    .runs = kRelationRuns,
    .names = kAllOrganisationNames,
    .lists = {},
    .text_columns = 3,
    .value_list_max = 27,
    .view_kind = 7,
    .name_mode = 1,
    .mirror_pass = 0,
};

constexpr SectionLayout kRaidLootLayout{
    .name = "Raid Loot Table",
    .types = kLootType,
    .runs = kLootRuns,
    .names = kRaidedOrganisationNames,
    .lists = kLootLists,
    .text_columns = 3,
    .value_list_max = 86,
    .view_kind = 0,
    .name_mode = 1,
    .mirror_pass = 0,
};

constexpr SectionLayout kMiscellaneousLayout{
    .name = "Miscellaneous",
    .types = kMiscellaneousTypes,
    .runs = kMiscellaneousRuns,
    .names = {},
    .lists = kMiscellaneousLists,
    .text_columns = 3,
    .value_list_max = 39,
    .view_kind = 0,
    .name_mode = 0,
    .mirror_pass = 0,
    .fixed_names = kMiscellaneousNames,
};

std::string RaidLootFieldName(int field) {
  return "Item Type " + std::to_string(field % 5 + 1) + static_cast<char>('A' + field / 5);
}

std::string MiscellaneousFieldName(int type, int field) {
  if (type == 0) return "Action Type " + std::to_string(field + 1);
  if (type == 2) return "Vehicle Type " + std::to_string(field + 1);
  return kCutoffFields[field].name;
}

void DefaultRelationsLoader(Editor& editor) {
  LoadLayout(editor, kDefaultRelationsLayout);
}

Place DefaultRelationsDescriber(Editor& editor) {
  DescribeLayout(editor, kDefaultRelationsLayout);
  NameRelationFields(editor.state);
  DrawBrowseScreen(editor);
  return PlainBrowse(editor);
}

void RaidLootLoader(Editor& editor) {
  LoadLayout(editor, kRaidLootLayout);
}

Place RaidLootDescriber(Editor& editor) {
  DescribeLayout(editor, kRaidLootLayout);
  NameFields(editor.state, [](int, int field) { return RaidLootFieldName(field); });
  DrawBrowseScreen(editor);
  return StandardBrowse(editor);
}

void MiscellaneousLoader(Editor& editor) {
  LoadLayout(editor, kMiscellaneousLayout);
}

// Everything is read before anything is kept, so a name outside the file leaves the section as
// the loader made it.
Place MiscellaneousDescriber(Editor& editor) {
  std::string extra_vehicle = ReadExtraVehicleName(editor);
  DescribeLayout(editor, kMiscellaneousLayout);
  editor.state.ValueLists.Set(kVehicleRow, kExtraVehicleEntry, std::move(extra_vehicle));
  NameFields(editor.state, MiscellaneousFieldName);
  DrawBrowseScreen(editor);
  return StandardBrowse(editor);
}

}  // namespace quord
