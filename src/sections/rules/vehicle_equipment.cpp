// The vehicle equipment sections, all in UFO2P.EXE:
//
//   Vehicle Equipment 1  49 pieces of equipment of 24 bytes at UfoOffsets[36], names at [4]
//   Vehicle Equipment 2  15 ammunition manufacturers of 2 bytes at UfoOffsets[37], names at [12]
//   Vehicle Equipment 3  11 engines of 6 bytes at UfoOffsets[38], 25 weapons of 34 bytes at [39],
//                        13 other modules of 18 bytes at [40]
#include "sections/rules/vehicle_equipment.h"

#include <iterator>
#include <span>

#include "data/game_lists.h"

namespace quord {

namespace {

// ---- Vehicle Equipment 3's records, by name -----------------------------------------------------

constexpr int kEngines = 11;
constexpr int kWeapons = 25;
constexpr int kModules = 13;
constexpr int kEquipmentRecords = kEngines + kWeapons + kModules;

// The effect records, each with the class of its table in brackets: engines (0), weapons (1) and
// other modules (2).
constexpr const char* kEffectRecordNames[] = {
    "SD Standard (0)",
    "SD Turbo (0)",
    "SD Hyper (0)",
    "SD Multipower (0)",
    "Metro Standard (0)",
    "Metro Turbo (0)",
    "Metro Hyper (0)",
    "Metro Multipower (0)",
    "Bio-Drive (0)",
    "Advanced Bio-Drive (0)",
    "Metro Multipower Plus (0)",
    "Bolter 4000 Laser Gun (1)",
    "Lancer Laser Cannon (1)",
    "Airguard Cannon (1)",
    "Janitor Missile Launcher (1)",
    "Justice Missile Launcher (1)",
    "Prophet Missile Launcher (1)",
    "Retribution Launcher (1)",
    "Glaive Missile Launcher (1)",
    "Valkyrie Laser (1)",
    "Plasma Cannon (1)",
    "Rail Gun (1)",
    "Stasis Field (1)",
    "Tractor Beam (1)",
    "Disruptor Beam (1)",
    "Disruptor Cannon (1)",
    "Disruptor Bomb Launcher (1)",
    "Multi-Bomb Launcher (1)",
    "Dimension Missile (1)",
    "Alien Blaster Bomb (1)",
    "Lancer Missile (1)",
    "Dimension Destroyer (1)",
    "Heavy Disruptor (1)",
    "Light Disruptor (1)",
    "Entropy Beam (1)",
    "Disruptor Multi-Bomb Fragment(1)",
    "Light Weapons Control (2)",
    "Medium Weapons Control (2)",
    "Heavy Weapons Control (2)",
    "Cargo Module (2)",
    "Bio-Transport Module (2)",
    "Passenger Module (2)",
    "Missile Jammer (2)",
    "Disruptor Shield (2)",
    "Large Disruptor Shield (2)",
    "Cloaking Field (2)",
    "Teleporter (2)",
    "Alien Detector Array (2)",
    "Dimension Shifter (2)",
};
static_assert(std::size(kEffectRecordNames) == kEquipmentRecords);

constexpr std::span<const char* const> kWeaponNames =
    std::span(kEffectRecordNames).subspan(kEngines, kWeapons);

constexpr ListEntry kNone[] = {{65535, "None"}};

// ---- Vehicle Equipment 1 ------------------------------------------------------------------------

constexpr const char* kConsumptionComment = "Ammo/fuel is used up at the same rate whatever this value is.";
constexpr const char* kManufacturerComment =
    "All vehicle equipment manufactured by X-COM will automatically be an 'Alien Artifact' at the start of "
    "each game.";

// The Equipment Effect is a record of the Vehicle Equipment 3 table that the Equipment Type above
// selects.
// clang-format off
constexpr FieldDef kEquipmentFields[] = {
    // offset width kind                     code             name                           comment
    {0,       1,    EditKind::NextEntry,     ListRow(1),      "Equipment Type",              kNoComment},
    {1,       1,    EditKind::PickDependent, ListRow(2),      "\xC0\x1A" "Equipment Effect", "Refers to [Vehicle Equipment Data 3]."},
    {2,       2,    EditKind::NextEntry,     ListRow(3),      "Item Group",                  kNoComment},
    {4,       2,    EditKind::TypeNumber,    ListCode::Plain, "Weight",                      kNoComment},
    {6,       2,    EditKind::TypeNumber,    ListCode::Plain, "Maximum Ammo/Fuel",           kNoComment},
    {8,       2,    EditKind::PickFromList,  ListRow(4),      "Ammo/Fuel Type Used",         kNoComment},
    {10,      2,    EditKind::TypeNumber,    ListCode::Plain, "Ammo/Fuel Consumption",       kConsumptionComment},
    {12,      2,    EditKind::TypeNumber,    ListCode::Plain, "Picture",                     kNoComment},
    {14,      1,    EditKind::TypeNumber,    ListCode::Plain, "Size X",                      kNoComment},
    {15,      1,    EditKind::TypeNumber,    ListCode::Plain, "Size Y",                      kNoComment},
    {16,      2,    EditKind::TypeNumber,    ListCode::Plain, "Unknown 11",                  kNoComment},
    {18,      2,    EditKind::TypeNumber,    ListCode::Plain, "Unknown 12",                  kNoComment},
    {20,      2,    EditKind::PickFromList,  ListRow(5),      "Manufacturer",                kManufacturerComment},
    {22,      2,    EditKind::TypeNumber,    ListCode::Plain, "Storage Space Needed",        "Do not set to 0 or the game will crash!"},
};
// clang-format on

constexpr RecordTypeDef kEquipmentType[] = {{kEquipmentFields}};

// clang-format off
constexpr RecordRun kEquipmentRuns[] = {
    // start                 count               record size
    {{.ufo_index = 36},      kEquipmentRecords,  24},
};

constexpr NameBlockDef kEquipmentNameBlocks[] = {
    // start                 first record  count               group
    {{.ufo_index = 4},       0,            kEquipmentRecords,  0},
};
// clang-format on

constexpr ListEntry kNoEquipmentType[] = {{4, "None"}};
constexpr const char* kEquipmentTypes[] = {"Engine", "Weapon", "Cargo"};
constexpr const char* kItemGroups[] = {"Ground Vehicles Only", "Air Vehicles Only", "Overspawn Only", "All",
                                       "None"};

// clang-format off
constexpr ValueListDef kEquipmentLists[] = {
    // row  source                 start               count  literal texts / extra entries
    {1,     ListSource::Literal,   {},                 0,     kEquipmentTypes,     kNoEquipmentType},
    {2,     ListSource::Literal,   {},                 0,     kEffectRecordNames},
    {3,     ListSource::Literal,   {},                 0,     kItemGroups},
    {4,     ListSource::Strings,   {.ufo_index = 12},  15,    {},                  kNone},  // ammunition
    {5,     ListSource::Strings,   {.ufo_index = 9},   28},                                 // organisations
};
// clang-format on

constexpr int kEquipmentTypeField = 0;
constexpr int kEquipmentEffectField = 1;
constexpr int kNoEquipment = 4;
constexpr int kEffectRow = 2;

// clang-format off
// Where in list 2 an Equipment Type's effects lie: value 0 is the slice's first entry. Equipment of
// no type has no effect.
constexpr DependentCase kEffectSlices[] = {
    // type          source                     row          low  high       shift                text
    {0,              DependentSource::ListRow,  kEffectRow,  0,   kEngines,  0},
    {1,              DependentSource::ListRow,  kEffectRow,  0,   kWeapons,  kEngines},
    {2,              DependentSource::ListRow,  kEffectRow,  0,   kModules,  kEngines + kWeapons},
    {kNoEquipment,   DependentSource::Fixed,    0,           0,   0,         0,                   "N/A"},
};

constexpr DependentListDef kEquipmentDependentLists[] = {
    // field                  selector              cases
    {kEquipmentEffectField,   kEquipmentTypeField,  kEffectSlices},
};
// clang-format on

// ---- Vehicle Equipment 2 ------------------------------------------------------------------------

constexpr int kAmmoTypes = 15;

// clang-format off
constexpr FieldDef kAmmoFields[] = {
    // offset width kind                    code        name            comment
    {0,       2,    EditKind::PickFromList, ListRow(1), "Manufacturer", kNoComment},
};

constexpr RecordTypeDef kAmmoType[] = {{kAmmoFields}};

constexpr RecordRun kAmmoRuns[] = {
    // start                 count        record size
    {{.ufo_index = 37},      kAmmoTypes,  2},
};

constexpr NameBlockDef kAmmoNameBlocks[] = {
    // start                 first record  count        group
    {{.ufo_index = 12},      0,            kAmmoTypes,  0},
};

constexpr ValueListDef kAmmoLists[] = {
    // row  source                 start               count
    {1,     ListSource::Strings,   {.ufo_index = 9},   28},  // organisations
};
// clang-format on

// ---- Vehicle Equipment 3 ------------------------------------------------------------------------

constexpr const char* kAccuracyComment = "Ingame: 100 - [value].";
constexpr const char* kRangeComment =
    "Shown in the game divided by 2; divide the game's value again by 16 to get the range in cells.";
constexpr const char* kSplitsComment =
    "Creates 4 projectiles of selected type when [Projectile Lifetime] ends.";

// clang-format off
constexpr FieldDef kEngineFields[] = {
    // offset width kind                  code             name            comment
    {0,       4,    EditKind::TypeNumber, ListCode::Plain, "Engine Power", kNoComment},
    {4,       2,    EditKind::TypeNumber, ListCode::Plain, "Top Speed",    kNoComment},
};

constexpr FieldDef kWeaponFields[] = {
    // offset width kind                    code             name                         comment
    {0,       2,    EditKind::TypeNumber,   ListCode::Plain, "Speed",                     kNoComment},
    {2,       2,    EditKind::TypeNumber,   ListCode::Plain, "Projectile Image",          kNoComment},
    {4,       2,    EditKind::TypeNumber,   ListCode::Plain, "Damage",                    kNoComment},
    {6,       2,    EditKind::TypeNumber,   ListCode::Plain, "Accuracy",                  kAccuracyComment},
    {8,       2,    EditKind::TypeNumber,   ListCode::Plain, "Fire Delay",                kNoComment},
    {10,      2,    EditKind::TypeNumber,   ListCode::Plain, "Tail Size",                 kNoComment},
    {12,      2,    EditKind::NextEntry,    ListRow(1),      "Guided",                    kNoComment},
    {14,      2,    EditKind::TypeNumber,   ListCode::Plain, "Turn Rate",                 kNoComment},
    {16,      2,    EditKind::TypeNumber,   ListCode::Plain, "Range (*2)",                kRangeComment},
    {18,      2,    EditKind::TypeNumber,   ListCode::Plain, "Projectile Lifetime",       "In Millisecs?"},
    {20,      2,    EditKind::TypeNumber,   ListCode::Plain, "Horizontal Firing Arc (?)", kNoComment},
    {22,      2,    EditKind::TypeNumber,   ListCode::Plain, "Vertical Firing Arc (?)",   kNoComment},
    {24,      2,    EditKind::NextEntry,    ListRow(1),      "Point-defence",             kNoComment},
    {26,      2,    EditKind::PickFromList, ListRow(2),      "Splits In Projectile",      kSplitsComment},
    {28,      2,    EditKind::PickFromList, ListRow(3),      "Firing Sound",              "Located in the RAWSOUND\\ folder."},
    {30,      2,    EditKind::PickFromList, ListRow(3),      "Firing Sound 2 (?)",        "Located in the RAWSOUND\\ folder. Duplicated for some reason."},
    {32,      2,    EditKind::TypeNumber,   ListCode::Plain, "Explosion graphic",         kNoComment},
};

constexpr FieldDef kModuleFields[] = {
    // offset width kind                  code             name                  comment
    {0,       2,    EditKind::TypeNumber, ListCode::Plain, "Accuracy",           kAccuracyComment},
    {2,       2,    EditKind::TypeNumber, ListCode::Plain, "Cargo Space",        "Note: craft will always carry everything as long as there is a cargo bay present, regardless of total space available."},
    {4,       2,    EditKind::TypeNumber, ListCode::Plain, "Passengers",         kNoComment},
    {6,       2,    EditKind::TypeNumber, ListCode::Plain, "Aliens Held",        "Same as cargo space?"},
    {8,       2,    EditKind::TypeNumber, ListCode::Plain, "Missile Jamming",    "100 - [value]."},
    {10,      2,    EditKind::TypeNumber, ListCode::Plain, "Shielding",          kNoComment},
    {12,      2,    EditKind::TypeNumber, ListCode::Plain, "Cloaking",           kNoComment},
    {14,      2,    EditKind::TypeNumber, ListCode::Plain, "Teleporting",        kNoComment},
    {16,      2,    EditKind::TypeNumber, ListCode::Plain, "Dimension Shifting", "Not used."},
};
// clang-format on

// Weapons stand out in the record list in dark grey.
constexpr RecordTypeDef kEffectTypes[] = {
    {kEngineFields, 7},
    {kWeaponFields, 8},
    {kModuleFields, 7},
};

// clang-format off
constexpr RecordRun kEffectRuns[] = {
    // start                 count      record size  record type
    {{.ufo_index = 38},      kEngines,  6,           0},
    {{.ufo_index = 39},      kWeapons,  34,          1},
    {{.ufo_index = 40},      kModules,  18,          2},
};
// clang-format on

// clang-format off
constexpr ValueListDef kEffectLists[] = {
    // row  source                   start               count  literal texts / extra entries
    {1,     ListSource::Literal,     {},                 0,     kNoYes},
    {2,     ListSource::Literal,     {},                 0,     kWeaponNames,  kNone},  // by position among the weapons
    {3,     ListSource::FixedNames,  {.ufo_index = 64},  215,   {},            kNone},  // sounds
};
// clang-format on

}  // namespace

constexpr SectionLayout kVehicleEquipment1Layout{
    .name = "Vehicle Equipment 1",
    .types = kEquipmentType,
    .runs = kEquipmentRuns,
    .names = kEquipmentNameBlocks,
    .lists = kEquipmentLists,
    .value_list_max = 65535,
    .dependent_lists = kEquipmentDependentLists,
};

constexpr SectionLayout kVehicleEquipment2Layout{
    .name = "Vehicle Equipment 2",
    .types = kAmmoType,
    .runs = kAmmoRuns,
    .names = kAmmoNameBlocks,
    .lists = kAmmoLists,
    .value_list_max = 27,
};

constexpr SectionLayout kVehicleEquipment3Layout{
    .name = "Vehicle Equipment 3",
    .types = kEffectTypes,
    .runs = kEffectRuns,
    .names = {},
    .lists = kEffectLists,
    .value_list_max = 65535,
    .name_mode = NameMode::Fixed,
    .fixed_names = kEffectRecordNames,
};

}  // namespace quord
