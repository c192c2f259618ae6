// Starting Equipment. Two records of UFO2P.EXE, each of its own record type:
//
//   Starting Facilities  13 facility types of 2 bytes at UfoOffsets[56]
//   Starting Craft Ammo  15 ammunition counts of 2 bytes at UfoOffsets[58], one per vehicle
//                        ammunition type, named by the ammunition names at UfoOffsets[12]
#include "sections/rules/starting_equipment.h"

#include "data/game_lists.h"

namespace quord {

namespace {

constexpr int kFacilitySlots = 13;
constexpr int kAmmoTypes = 15;

// The facility slots of the first base take a facility type from the gapped facility list.
constexpr auto kFacilityFields =
    RepeatedFields<kFacilitySlots>({0, 2, EditKind::PickFromList, ListRow(1), nullptr, kNoComment});

// One plain count per ammunition type; the names come from the executable.
constexpr auto kAmmoFields =
    RepeatedFields<kAmmoTypes>({0, 2, EditKind::TypeNumber, ListCode::Plain, nullptr, "No comment."});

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

// The craft ammunition fields are named by the game's own ammunition names, the facility slots by
// their number.
constexpr FieldNamesDef kAmmoNames[] = {
    {.record_type = 1, .count = kAmmoTypes, .start = {.ufo_index = 12}},
    {.source = FieldNameSource::Pattern, .record_type = 0, .prefix = "Facility "},
};

}  // namespace

constexpr SectionLayout kStartingEquipmentLayout{
    .name = "Starting Equipment",
    .types = kStartingTypes,
    .runs = kStartingRuns,
    .names = {},
    .lists = kStartingLists,
    .value_list_max = 59,
    .name_mode = NameMode::Fixed,
    .fixed_names = kStartingNames,
    .field_names = kAmmoNames,
};

}  // namespace quord
