// Starting Equipment. Two records of UFO2P.EXE, each of its own record type:
//
//   Starting Facilities  13 facility types of 2 bytes at UfoOffsets[56]
//   Starting Craft Ammo  15 ammunition counts of 2 bytes at UfoOffsets[58], one per vehicle
//                        ammunition type, named by the ammunition names at UfoOffsets[12]
#include "sections/rules/starting_equipment.h"

#include <array>

#include "engine/browse.h"

namespace quord {

namespace {

constexpr const char* kNoComment = "No Comment.";
constexpr int kFacilitySlots = 13;
constexpr int kAmmoTypes = 15;

// The facility slots of the first base take a facility type from the gapped facility list.
// clang-format off
constexpr FieldDef kFacilityFields[] = {
    // offset width kind code name             comment
    {  0,     2,    3,   1,   "Facility 1",    kNoComment},
    {  2,     2,    3,   1,   "Facility 2",    kNoComment},
    {  4,     2,    3,   1,   "Facility 3",    kNoComment},
    {  6,     2,    3,   1,   "Facility 4",    kNoComment},
    {  8,     2,    3,   1,   "Facility 5",    kNoComment},
    { 10,     2,    3,   1,   "Facility 6",    kNoComment},
    { 12,     2,    3,   1,   "Facility 7",    kNoComment},
    { 14,     2,    3,   1,   "Facility 8",    kNoComment},
    { 16,     2,    3,   1,   "Facility 9",    kNoComment},
    { 18,     2,    3,   1,   "Facility 10",   kNoComment},
    { 20,     2,    3,   1,   "Facility 11",   kNoComment},
    { 22,     2,    3,   1,   "Facility 12",   kNoComment},
    { 24,     2,    3,   1,   "Facility 13",   kNoComment},
};
// clang-format on
static_assert(std::size(kFacilityFields) == kFacilitySlots);

// One plain count per ammunition type; the names come from the executable.
constexpr std::array<FieldDef, kAmmoTypes> AmmoFields() {
  std::array<FieldDef, kAmmoTypes> fields{};
  for (int i = 0; i < kAmmoTypes; ++i) fields[i] = {2 * i, 2, 0, 0, nullptr, "No comment."};
  return fields;
}
constexpr std::array<FieldDef, kAmmoTypes> kAmmoFields = AmmoFields();

constexpr RecordTypeDef kStartingTypes[] = {
    {kFacilityFields},
    {kAmmoFields},
};

// clang-format off
constexpr RecordRun kStartingRuns[] = {
    // start                 count  record size            record type
    {{.ufo_index = 56},      1,     2 * kFacilitySlots,    0},
    {{.ufo_index = 58},      1,     2 * kAmmoTypes,        1},
};
// clang-format on

constexpr const char* kStartingNames[] = {"Starting Facilities", "Starting Craft Ammo"};

constexpr ValueListDef kStartingLists[] = {
    {1, ListSource::Gapped},  // the facility types
};

// The craft ammunition fields are named by the game's own ammunition names.
constexpr FieldNamesDef kAmmoNames[] = {
    {.start = {.ufo_index = 12}, .slot = 0, .record_type = 1, .count = kAmmoTypes},
};

}  // namespace

constexpr SectionLayout kStartingEquipmentLayout{
    .name = "Starting Equipment",
    .types = kStartingTypes,
    .runs = kStartingRuns,
    .names = {},
    .lists = kStartingLists,
    .text_columns = 3,
    .value_list_max = 59,
    .view_kind = 0,
    .name_mode = 0,
    .mirror_pass = 0,
    .mirror_skip_fields = 0,
    .fixed_names = kStartingNames,
    .field_names = kAmmoNames,
};

void StartingEquipmentLoader(Editor& editor) {
  LoadLayout(editor, kStartingEquipmentLayout);
}

Place StartingEquipmentDescriber(Editor& editor) {
  return DescribeAndBrowse(editor, kStartingEquipmentLayout, StandardBrowse);
}

}  // namespace quord
