// UFO's in Alien Dimension: 10 counts of 2 bytes at byte 424970, named after the first ten
// vehicle types. Vehicle Parks: 27 organisations x 34 vehicle types of 2 bytes at 428146.
// Organized Crime: 10 actions of 8 bytes at 443732. Manufacturing: 100 projects of 16 bytes at
// 426544.
#include "sections/savegames/city_blocks.h"

#include "data/game_lists.h"
#include "engine/readers.h"
#include "sections/savegames/city_save_tables.h"

namespace quord {

namespace {

using enum EditKind;

// Sets the number of fields, the record size and the number of names together, so the three cannot
// drift apart.
constexpr int kUfoTypes = 10;
// Two bytes for each of the 34 types make the 68 bytes of kVehicleParkSize. The executable keeps
// 33 of the names in one run and the last one elsewhere, which is why the names below are fetched
// in two steps.
constexpr int kParkedTypes = 34;

// ---- UFOs in the alien dimension ----------------------------------------------------------

constexpr auto kUfoCountFields =
    RepeatedFields<kUfoTypes>({0, 2, TypeNumber, ListCode::Plain, nullptr, kNoComment});
constexpr RecordTypeDef kUfoCountType[] = {{kUfoCountFields}};
// The block is shown as a single record of 20 bytes with the ten types as its fields, so a type is
// found by field number: type 4 lies 8 bytes in, at 424978.
constexpr RecordRun kUfoCountTable[] = {
    {{.fixed_offset = kAlienDimensionUfosOffset}, 1, 2 * kUfoTypes},
};
// The only record has no name in the game's files, so it gets a fixed one.
constexpr const char* kUfoCountName[] = {"UFO's in AD"};
// Reads from the same start as the names of the vehicle parks, but stops after the first ten.
constexpr FieldNamesDef kUfoTypeNames[] = {
    {.source = FieldNameSource::FileStrings,
     .count = kUfoTypes,
     .start = {.ufo_index = 7},
     .slot = FileSlot::CityExecutable},
};

// ---- Vehicle parks --------------------------------------------------------------------------

constexpr auto kParkFields =
    RepeatedFields<kParkedTypes>({0, 2, TypeNumber, ListCode::Plain, nullptr, kNoComment});
constexpr RecordTypeDef kParkType[] = {{kParkFields}};
// The count for organisation o and type t is at 428146 + o * 68 + t * 2; organisation 2 and type 5
// give byte 428292.
constexpr RecordRun kParkTable[] = {
    {{.fixed_offset = kVehicleParksOffset}, kSavedOrganizations, kVehicleParkSize},
};
// Takes 27 of the 28 organisation names, one for each record of the table. They can carry blanks
// from the name block, which FinishParks removes.
constexpr NameBlockDef kParkNames[] = {
    {{.ufo_index = kOrganisationNamesIndex}, 0, kSavedOrganizations, 0, FileSlot::CityExecutable},
};
// The 33 vehicle types; the 34th, kept apart, names the last field.
constexpr FieldNamesDef kParkedTypeNames[] = {
    {.source = FieldNameSource::FileStrings,
     .count = kParkedTypes - 1,
     .start = {.ufo_index = 7},
     .slot = FileSlot::CityExecutable},
};

// Fills the aux_table hook without giving any rows. It reads the 34th type's name and drops it, so
// that a name which cannot be read already shows up in this step. The Editor is const here, so the
// name cannot be stored; FinishParks reads it again for that.
std::vector<std::vector<int64_t>> CheckExtraVehicleType(const Editor& editor) {
  FileCursor cursor{&editor.state.CompanionFile, editor.UfoOffset(kExtraVehicleTypeIndex)};
  ReadZeroTerminated(cursor);
  return {};
}

// Completes what the layout tables cannot express: record names without blanks, and a label for
// the last field.
void FinishParks(Editor& editor) {
  SectionState& state = editor.state;
  TrimRecordNames(state);
  FileCursor cursor{&state.CompanionFile, editor.UfoOffset(kExtraVehicleTypeIndex)};
  // The tables name fields 0 to 32, which leaves field 33 for this line. Index 0 is the section's
  // only record type, so one change serves all 27 organisations.
  state.FieldCatalogue[0][kParkedTypes - 1].name = ReadZeroTerminated(cursor);
}

// ---- Organized crime ----------------------------------------------------------------------

constexpr int kBuildingNamesRow = 1;

// clang-format off
constexpr FieldDef kCrimeFields[] = {
    // offset width kind           code               name               comment
    {0,       2,    PickFromList,  ListRow(3),        "Organization",    kNoComment},
    {2,       2,    NextEntry,     ListRow(2),        "Action Type",     kNoComment},
    {4,       2,    PickDependent, ListCode::AuxTable, "Target Building", kNoComment},
    {6,       2,    TypeNumber,    ListCode::Plain,   "Time",            "Multiply with 5 to get the remaining minutes."},
};
// clang-format on
constexpr RecordTypeDef kCrimeType[] = {{kCrimeFields}};
constexpr RecordRun kCrimeTable[] = {
    {{.fixed_offset = kOrganizedCrimeOffset}, kCrimeActions, kCrimeActionSize},
};

// A text's position is its value, so 6 is "Illegal Flyer". The unused entries hold their places;
// removing one would shift each name after it.
constexpr const char* kCrimeActionTypes[] = {
    "Nothing",  "Attack",        "Raid",     "Storm",     "Unused 1",
    "Unused 2", "Illegal Flyer", "Unused 3", "Unknown 1", "Unknown 2",
};
// clang-format off
constexpr ValueListDef kCrimeLists[] = {
    BuildingNamesList(kBuildingNamesRow),
    {2, ListSource::Literal, {}, 0, kCrimeActionTypes},
    {3, ListSource::Strings, {.ufo_index = kOrganisationNamesIndex}, 28, {}, {}, FileSlot::CityExecutable},
};
// clang-format on
constexpr DependentCase kAnyBuilding[] = {BuildingCase(kAnySelector, kBuildingNamesRow)};
// Field 2, the target, is listed with field 1, the action type, as its selector. The single case
// accepts any selector, so a building is offered whatever the action is.
constexpr DependentListDef kCrimeDependentLists[] = {{2, 1, kAnyBuilding}};

// One column is enough: the target list names a building by its type, which is the building's
// first field.
std::vector<std::vector<int64_t>> ReadCrimeBuildings(const Editor& editor) {
  return ReadSavedBuildings(editor, 1);
}

void FinishCrime(Editor& editor) {
  SectionState& state = editor.state;
  NameRecordsByNumber(state, "Crime Action ");
  // Field 1 is the action type. A slot with type 0, "Nothing", is dimmed with colour 8 and a
  // pending action gets 7.
  for (int r = 0; r <= state.LastRecord; ++r) state.RecordColour[r] = state.FieldValues(r, 1) == 0 ? 8 : 7;
}

// ---- Manufacturing projects -------------------------------------------------------------

// clang-format off
constexpr FieldDef kProjectFields[] = {
    // offset width kind        code             name                  comment
    {0,       1,    TypeNumber, ListCode::Plain, "Base",               kNoComment},
    {1,       1,    TypeNumber, ListCode::Plain, "Reference ID",       "See [Assigned Project] (Agents)."},
    {2,       1,    TypeNumber, ListRow(1),      "Item",               kNoComment},
    {3,       1,    TypeNumber, ListCode::Plain, "Unknown 1",          kNoComment},
    {4,       -4,   TypeNumber, ListCode::Plain, "# of Items",         kNoComment},
    {8,       -4,   TypeNumber, ListCode::Plain, "Items Manufactured", kNoComment},
    {12,      -4,   TypeNumber, ListCode::Plain, "Skill Hours",        kNoComment},
};
// clang-format on
constexpr RecordTypeDef kProjectType[] = {{kProjectFields}};
// The 100 projects take 1600 bytes, from 426544 up to 428144, two bytes short of the vehicle
// parks.
constexpr RecordRun kProjectTable[] = {
    {{.fixed_offset = kManufacturingProjectsOffset}, kManufacturingProjects, kManufacturingProjectSize},
};
// 255 is the highest value the one-byte item field can hold and lies far beyond the 43 item names,
// so it needs an entry of its own.
constexpr ListEntry kNoItem[] = {{255, "None"}};
constexpr ValueListDef kProjectLists[] = {
    {1, ListSource::Strings, {.ufo_index = 10}, 43, {}, kNoItem, FileSlot::CityExecutable},
};

// Projects have no names in the file, so they are numbered from 1: record 0 becomes "Project 1". A
// base of 255 marks a slot without a base, which is dimmed.
void FinishProjects(Editor& editor) {
  SectionState& state = editor.state;
  NameRecordsByNumber(state, "Project ");
  constexpr int64_t kNoBase = 255;
  for (int r = 0; r <= state.LastRecord; ++r)
    state.RecordColour[r] = state.FieldValues(r, 0) == kNoBase ? 8 : 7;
}

}  // namespace

constexpr SectionLayout kAlienDimensionUfosLayout{
    .name = "UFO's in Alien Dimension",
    .types = kUfoCountType,
    .runs = kUfoCountTable,
    .names = {},
    .lists = {},
    .value_list_max = 9,
    .name_mode = NameMode::Fixed,
    .fixed_names = kUfoCountName,
    .field_names = kUfoTypeNames,
    .browse = BrowseKind::PlainNumbers,
};

// CheckExtraVehicleType and FinishParks both read the extra type's name through the companion
// file, so that file must be open for this section.
constexpr SectionLayout kVehicleParksLayout{
    .name = "Vehicle Parks",
    .types = kParkType,
    .runs = kParkTable,
    .names = kParkNames,
    .lists = {},
    .value_list_max = 33,
    .name_mode = NameMode::Fixed,
    .field_names = kParkedTypeNames,
    .browse = BrowseKind::PlainNumbers,
    .aux_table = CheckExtraVehicleType,
    .finish = FinishParks,
};

// The dependent target list needs both the building rows from ReadCrimeBuildings and the type
// names of list row 1. The limit of 135 is the number of the last of the 136 type names.
constexpr SectionLayout kOrganizedCrimeLayout{
    .name = "Organized Crime",
    .types = kCrimeType,
    .runs = kCrimeTable,
    .names = {},
    .lists = kCrimeLists,
    .value_list_max = 135,
    .name_mode = NameMode::Fixed,
    .dependent_lists = kCrimeDependentLists,
    .aux_table = ReadCrimeBuildings,
    .finish = FinishCrime,
};

constexpr SectionLayout kManufacturingProjectsLayout{
    .name = "Manufacturing",
    .types = kProjectType,
    .runs = kProjectTable,
    .names = {},
    .lists = kProjectLists,
    .value_list_max = 255,
    .name_mode = NameMode::Fixed,
    .finish = FinishProjects,
};

}  // namespace quord
