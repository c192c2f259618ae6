// Infiltration. Three records of UFO2P.EXE, each of its own record type, all values 4 bytes:
//
//   Building Infiltration Potential  49 values at UfoOffsets[61], one per building function
//   Organization Infiltration Speed  28 values straight after them, one per organisation
//   Alien Infiltration Weight        14 values at UfoOffsets[62], one per alien kind
//
// The field names are the game's lists of building functions (UfoOffsets[48]), organisations
// (UfoOffsets[9]) and alien kinds (UfoOffsets[19]).
#include "sections/rules/infiltration.h"

namespace quord {

namespace {

constexpr int kBuildingFunctions = 49;
constexpr int kOrganisations = 28;
constexpr int kAlienKinds = 14;
constexpr int kValueSize = 4;
// The organisation speeds share the building table's offset-table entry and follow its values.
constexpr int kOrganisationSpeedsOffset = kBuildingFunctions * kValueSize;

// The fields are alike but for their listed names.
constexpr auto kBuildingFields = RepeatedFields<kBuildingFunctions>(
    {0, kValueSize, EditKind::NextEntry, ListRow(1), nullptr, "Affects speed of infiltration."});
constexpr auto kOrganisationFields = RepeatedFields<kOrganisations>(
    {kOrganisationSpeedsOffset, kValueSize, EditKind::TypeNumber, ListCode::Plain, nullptr,
     "Infiltration speed multiplier. 0 = No infiltration."});
constexpr auto kAlienFields =
    RepeatedFields<kAlienKinds>({0, kValueSize, EditKind::TypeNumber, ListCode::Plain, nullptr,
                                 "Affects speed of infiltration and possibility of detection."});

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
    // record type       count                       names
    {.record_type = 0,   .count = kBuildingFunctions, .start = {.ufo_index = 48}},
    {.record_type = 1,   .count = kOrganisations,     .start = {.ufo_index = 9}},
    {.record_type = 2,   .count = kAlienKinds,        .start = {.ufo_index = 19}},
};
// clang-format on

}  // namespace

constexpr SectionLayout kInfiltrationLayout{
    .name = "Infiltration",
    .types = kInfiltrationTypes,
    .runs = kInfiltrationRuns,
    .names = {},
    .lists = kInfiltrationLists,
    .value_list_max = 58,
    .name_mode = NameMode::Fixed,
    .fixed_names = kInfiltrationNames,
    .field_names = kListedNames,
};

}  // namespace quord
