// Infiltration. Three records of UFO2P.EXE, each of its own record type, all values 4 bytes:
//
//   Building Infiltration Potential  49 values at UfoOffsets[61], one per building function
//   Organization Infiltration Speed  28 values straight after them, one per organisation
//   Alien Infiltration Weight        14 values at UfoOffsets[62], one per alien kind
//
// The field names are the game's lists of building functions (UfoOffsets[48]), organisations
// (UfoOffsets[9]) and alien kinds (UfoOffsets[19]).
#include "sections/rules/infiltration.h"

#include <array>

#include "engine/browse.h"

namespace quord {

namespace {

constexpr int kBuildingFunctions = 49;
constexpr int kOrganisations = 28;
constexpr int kAlienKinds = 14;
constexpr int kValueSize = 4;
// The organisation speeds share the building table's offset-table entry and follow its values.
constexpr int kOrganisationSpeedsOffset = kBuildingFunctions * kValueSize;

// `count` fields of 4 bytes from `first_offset` on, all alike but for their listed names.
template <int count>
constexpr std::array<FieldDef, count> ListedFields(int first_offset, int kind, int code,
                                                   const char* comment) {
  std::array<FieldDef, count> fields{};
  for (int i = 0; i < count; ++i)
    fields[i] = {first_offset + kValueSize * i, kValueSize, kind, code, nullptr, comment};
  return fields;
}

constexpr auto kBuildingFields = ListedFields<kBuildingFunctions>(0, 1, 1, "Affects speed of infiltration.");
constexpr auto kOrganisationFields = ListedFields<kOrganisations>(
    kOrganisationSpeedsOffset, 0, 0, "Infiltration speed multiplier. 0 = No infiltration.");
constexpr auto kAlienFields =
    ListedFields<kAlienKinds>(0, 0, 0, "Affects speed of infiltration and possibility of detection.");

constexpr RecordTypeDef kInfiltrationTypes[] = {
    {kBuildingFields},
    {kOrganisationFields},
    {kAlienFields},
};

// clang-format off
constexpr RecordRun kInfiltrationRuns[] = {
    // start                 count  record size                                         record type
    {{.ufo_index = 61},      1,     kBuildingFunctions * kValueSize,                    0},
    {{.ufo_index = 61},      1,     kOrganisationSpeedsOffset + kOrganisations * kValueSize, 1},
    {{.ufo_index = 62},      1,     kAlienKinds * kValueSize,                           2},
};
// clang-format on

constexpr const char* kInfiltrationNames[] = {
    "Building Infiltration Potential",
    "Organization Infiltration Speed",
    "Alien Infiltration Weight",
};

constexpr ListEntry kNoPotential[] = {{0, "N/A"}};

// clang-format off
constexpr ValueListDef kInfiltrationLists[] = {
    // row  source               start               count  literal texts  extra entries
    {1,     ListSource::Strings, {.ufo_index = 63},  6,     {},            kNoPotential},
};
// clang-format on

// clang-format off
constexpr FieldNamesDef kListedNames[] = {
    // names               slot  record type  count
    {{.ufo_index = 48},    0,    0,           kBuildingFunctions},
    {{.ufo_index = 9},     0,    1,           kOrganisations},
    {{.ufo_index = 19},    0,    2,           kAlienKinds},
};
// clang-format on

}  // namespace

constexpr SectionLayout kInfiltrationLayout{
    .name = "Infiltration",
    .types = kInfiltrationTypes,
    .runs = kInfiltrationRuns,
    .names = {},
    .lists = kInfiltrationLists,
    .text_columns = 3,
    .value_list_max = 58,
    .view_kind = 0,
    .name_mode = 0,
    .mirror_pass = 0,
    .mirror_skip_fields = 0,
    .fixed_names = kInfiltrationNames,
    .field_names = kListedNames,
};

void InfiltrationLoader(Editor& editor) {
  LoadLayout(editor, kInfiltrationLayout);
}

Place InfiltrationDescriber(Editor& editor) {
  return DescribeAndBrowse(editor, kInfiltrationLayout, StandardBrowse);
}

}  // namespace quord
