// Unit Stats: 47 unit types of 106 bytes at UfoOffsets[30] / TacOffsets[8], their names at
// UfoOffsets[31] of the city executable.
#include "sections/rules/unit_stats.h"

#include <iterator>

#include "data/game_lists.h"

namespace quord {

namespace {

// Used for both the record run and the name block, so that record n and name n stay paired. The
// records take up 47 * 106 = 4982 bytes in each executable.
constexpr int kUnitTypes = 47;
// The distance from one unit's record to the next, so unit 2 starts 212 bytes into the table. It
// has to match the field table, whose last field starts at 104 and is 2 bytes wide, ending exactly
// at 106. A wrong size would shift every record after the first.
constexpr int kUnitRecordSize = 106;

// This note concerns whole unit types and not the score itself; it hangs on the first field of the
// record. The two literals are joined by the compiler, so the space before the closing quote of
// the first one is what separates the words.
constexpr const char* kScoreComment =
    "Note that the Gang&Cult Leader, the Politician, the Chief of Police&the Corporate Hood unit types are "
    "not used. The Corporate Boss holds the security station gun emplacement stats instead.";
// Attached to the speed increase alone; the other increase fields apart from accuracy have no
// comment. As the text describes it, a base speed of 20 with an increase of 5 yields a unit with a
// speed from 20 to 25.
constexpr const char* kIncreaseComment = "Adds a random number between 0 and [value] to the base stat.";
// The field holds the stored byte, not the number the player sees: a stored 5 reads as 50 in the
// game. The (/10) in the names of both bravery fields marks the same scale, while the comment
// itself stands only at the base value.
constexpr const char* kBraveryComment = "Shown ingame as multiplied by 10.";
// The stored scale runs opposite to the displayed one: a stored 30 reads as 70 in the game, and a
// lower stored number means a better shot. The editor field keeps the stored number, with no
// conversion in the field table.
constexpr const char* kAccuracyComment = "Ingame: 100 - [value].";
// Follows from the inverted scale of the base value. With a stored base of 30, adding 10 gives 40,
// which the game shows as 60 instead of 70, so a larger increase makes the unit less accurate.
constexpr const char* kAccuracyIncreaseComment = "Or 'Decrease' depending on how you look at it.";
// Belongs to the one-byte field at offset 66, which steps through the entries of list 2 instead of
// taking a typed number. That keeps the user to the five listed values 0, 1, 3, 5 and 7.
constexpr const char* kMovementComment =
    "Doesn't seem to affect X-Com Agents. Note that most units will not look right while flying as they "
    "lack corresponding image frames.";
// Shared by the five named body parts at offsets 70 to 78, two bytes each. The sixth armor value
// at offset 80 has no known part and does not carry this remark.
constexpr const char* kArmorComment = "Doesn't seem to affect X-COM Agents.";
// Shared by the five one-byte fields at offsets 83 to 87, which all pick from list 4. The
// [Inventory] it mentions is the No/Yes field at offset 68 of the same record, so that field
// decides whether these five matter for an alien unit.
constexpr const char* kEquipmentSetComment =
    "Only Alien units with [Inventory] set to 'No' use these. See [Equipment Sets (Builtin)].";
// Points the user to the section that holds the modifiers themselves. The unit record stores only
// a two-byte group number at offset 88, chosen from the group names in list 1.
constexpr const char* kModifierGroupComment = "See [Damage Modifiers].";
// Warns about the last field of the record, at offset 104. It is a plain typed number, so nothing
// in the field table holds the X-COM Agent's image at 0; this text is what tells the user to leave
// it alone.
constexpr const char* kImageComment =
    "The X-COM Agent Image has to be 0 or else the game will not carry the soldiers back over to "
    "cityscape after battle.";

// clang-format off
constexpr FieldDef kUnitFields[] = {
    // offset width kind                    code             name                                  comment
    {0,       2,    EditKind::TypeNumber,   ListCode::Plain, "Score",                              kScoreComment},
    {2,       1,    EditKind::TypeNumber,   ListCode::Plain, "Base Speed",                         kNoComment},
    {3,       1,    EditKind::TypeNumber,   ListCode::Plain, "Max Speed Increase",                 kIncreaseComment},
    {4,       2,    EditKind::TypeNumber,   ListCode::Plain, "Base Health",                        kNoComment},
    {6,       2,    EditKind::TypeNumber,   ListCode::Plain, "Max Health Increase",                kNoComment},
    {8,       1,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 6",                          kNoComment},
    {9,       1,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 7",                          kNoComment},
    {10,      1,    EditKind::TypeNumber,   ListCode::Plain, "Base Stamina",                       kNoComment},
    {11,      1,    EditKind::TypeNumber,   ListCode::Plain, "Max Stamina Increase",               kNoComment},
    {12,      1,    EditKind::TypeNumber,   ListCode::Plain, "Base Reactions",                     kNoComment},
    {13,      1,    EditKind::TypeNumber,   ListCode::Plain, "Max Reactions Increase",             kNoComment},
    {14,      1,    EditKind::TypeNumber,   ListCode::Plain, "Base Strength",                      kNoComment},
    {15,      1,    EditKind::TypeNumber,   ListCode::Plain, "Max Strength Increase",              kNoComment},
    {16,      1,    EditKind::TypeNumber,   ListCode::Plain, "Base Bravery (/10)",                 kBraveryComment},
    {17,      1,    EditKind::TypeNumber,   ListCode::Plain, "Max Bravery Increase (/10)",         kNoComment},
    {18,      1,    EditKind::TypeNumber,   ListCode::Plain, "Base Psi Energy",                    kNoComment},
    {19,      1,    EditKind::TypeNumber,   ListCode::Plain, "Max Psi Energy Increase",            kNoComment},
    {20,      1,    EditKind::TypeNumber,   ListCode::Plain, "Base Psi Attack",                    kNoComment},
    {21,      1,    EditKind::TypeNumber,   ListCode::Plain, "Max Psi Attack Increase",            kNoComment},
    {22,      1,    EditKind::TypeNumber,   ListCode::Plain, "Base Psi Defense",                   kNoComment},
    {23,      1,    EditKind::TypeNumber,   ListCode::Plain, "Max Psi Defense Increase",           kNoComment},
    {24,      1,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 22",                         kNoComment},
    {25,      1,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 23",                         kNoComment},
    {26,      1,    EditKind::TypeNumber,   ListCode::Plain, "Base Accuracy",                      kAccuracyComment},
    {27,      1,    EditKind::TypeNumber,   ListCode::Plain, "Max Accuracy Increase",              kAccuracyIncreaseComment},
    {28,      1,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 26",                         kNoComment},
    {29,      1,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 27",                         kNoComment},
    {30,      1,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 28",                         kNoComment},
    {31,      1,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 29",                         kNoComment},
    {32,      1,    EditKind::TypeNumber,   ListCode::Plain, "Base Biochemistry Skill",            kNoComment},
    {33,      1,    EditKind::TypeNumber,   ListCode::Plain, "Max Biochemistry Skill Increase",    kNoComment},
    {34,      1,    EditKind::TypeNumber,   ListCode::Plain, "Base Quantum Physics Skill",         kNoComment},
    {35,      1,    EditKind::TypeNumber,   ListCode::Plain, "Max Quantum Physics Skill Increase", kNoComment},
    {36,      1,    EditKind::TypeNumber,   ListCode::Plain, "Base Engineering Skill",             kNoComment},
    {37,      1,    EditKind::TypeNumber,   ListCode::Plain, "Max Engineering Skill Increase",     kNoComment},
    {38,      1,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 36",                         kNoComment},
    {39,      1,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 37",                         kNoComment},
    {40,      1,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 38",                         kNoComment},
    {41,      1,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 39",                         kNoComment},
    {42,      1,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 40",                         kNoComment},
    {43,      1,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 41",                         kNoComment},
    {44,      1,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 42",                         kNoComment},
    {45,      1,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 43",                         kNoComment},
    {46,      1,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 44",                         kNoComment},
    {47,      1,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 45",                         kNoComment},
    {48,      1,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 46",                         kNoComment},
    {49,      1,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 47",                         kNoComment},
    {50,      1,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 48",                         kNoComment},
    {51,      1,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 49",                         kNoComment},
    {52,      1,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 50",                         kNoComment},
    {53,      1,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 51",                         kNoComment},
    {54,      1,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 52",                         kNoComment},
    {55,      1,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 53",                         kNoComment},
    {56,      1,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 54",                         kNoComment},
    {57,      1,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 55",                         kNoComment},
    {58,      1,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 56",                         kNoComment},
    {59,      1,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 57",                         kNoComment},
    {60,      2,    EditKind::TypeNumber,   ListCode::Plain, "Size X",                             kNoComment},
    {62,      2,    EditKind::TypeNumber,   ListCode::Plain, "Size Y",                             kNoComment},
    {64,      2,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 60",                         kNoComment},
    {66,      1,    EditKind::NextEntry,    ListRow(2),      "Movement Type",                      kMovementComment},
    {67,      1,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 62",                         kNoComment},
    {68,      1,    EditKind::NextEntry,    ListRow(3),      "Inventory",                          kNoComment},
    {69,      1,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 64",                         kNoComment},
    {70,      2,    EditKind::TypeNumber,   ListCode::Plain, "Head Armor",                         kArmorComment},
    {72,      2,    EditKind::TypeNumber,   ListCode::Plain, "Body Armor",                         kArmorComment},
    {74,      2,    EditKind::TypeNumber,   ListCode::Plain, "Right Arm Armor",                    kArmorComment},
    {76,      2,    EditKind::TypeNumber,   ListCode::Plain, "Left Arm Armor",                     kArmorComment},
    {78,      2,    EditKind::TypeNumber,   ListCode::Plain, "Leg Armor",                          kArmorComment},
    {80,      2,    EditKind::TypeNumber,   ListCode::Plain, "Unknown Armor",                      kNoComment},
    {82,      1,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 71",                         kNoComment},
    {83,      1,    EditKind::PickFromList, ListRow(4),      "Equipment Set 1",                    kEquipmentSetComment},
    {84,      1,    EditKind::PickFromList, ListRow(4),      "Equipment Set 2",                    kEquipmentSetComment},
    {85,      1,    EditKind::PickFromList, ListRow(4),      "Equipment Set 3",                    kEquipmentSetComment},
    {86,      1,    EditKind::PickFromList, ListRow(4),      "Equipment Set 4",                    kEquipmentSetComment},
    {87,      1,    EditKind::PickFromList, ListRow(4),      "Equipment Set 5",                    kEquipmentSetComment},
    {88,      2,    EditKind::PickFromList, ListRow(1),      "Damage Modifier Group",              kModifierGroupComment},
    {90,      2,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 78",                         kNoComment},
    {92,      2,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 79",                         kNoComment},
    {94,      2,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 80",                         kNoComment},
    {96,      2,    EditKind::TypeNumber,   ListCode::Plain, "Image Position 1 (?)",               kNoComment},
    {98,      2,    EditKind::TypeNumber,   ListCode::Plain, "Image Position 2 (?)",               kNoComment},
    {100,     2,    EditKind::TypeNumber,   ListCode::Plain, "Image Position 3 (?)",               kNoComment},
    {102,     2,    EditKind::TypeNumber,   ListCode::Plain, "Image Position 4 (?)",               kNoComment},
    {104,     2,    EditKind::TypeNumber,   ListCode::Plain, "Image",                              kImageComment},
};
// clang-format on
static_assert(std::size(kUnitFields) == 85);

// All 47 units share this single record type, so the run below names no type, unlike Starting
// Equipment, where two records of different shape need types 0 and 1.
constexpr RecordTypeDef kUnitType[] = {{kUnitFields}};

// clang-format off
constexpr RecordRun kUnitRuns[] = {
    // start                                  count       record size
    {{.ufo_index = 30, .tac_index = 8},       kUnitTypes, kUnitRecordSize},
};

// Always the city executable's names: SectionFile in the cityscape, CompanionFile (shown only) in
// the battlescape.
constexpr NameBlockDef kUnitNames[] = {
    // start                 first record  count       group  slot
    {{.ufo_index = 31},      0,            kUnitTypes, 0,     FileSlot::CityExecutable},
};
// clang-format on

constexpr ListEntry kMovementTypes[] = {
    {0, "Stationary"}, {1, "Standard"}, {3, "Flying"}, {5, "Standard (Large)"}, {7, "Flying (Large)"},
};
// The texts carry no numbers of their own, so their order is what links them to stored values.
// Inserting or reordering an entry would make the existing values show under the wrong set. The
// words in brackets tell which units a set is meant for.
constexpr const char* kEquipmentSets[] = {
    "Set 1 (Psimorph)",      "Set 2 (Megaspawn)", "Set 3 (Spitter)",    "Set 4 (Multiworm)",
    "Set 5 (Multiworm Egg)", "Set 6 (Hyperworm)", "Set 7 (Queenspawn)", "Set 8 (Popper)",
    "Set 9 (Alien)",         "Set 10 (Alien)",    "Set 11 (Alien)",     "Set 12 (Alien)",
    "Set 13 (Alien)",        "Set 14 (Human)",    "Set 15 (Human)",     "Set 16 (Human)",
    "Set 17 (Human)",        "Set 18 (Human)",    "Set 19 (Human)",     "Set 20 (Human)",
};
// Catches a dropped or doubled line in the list, which would otherwise shift the names after it.
// It checks only the number of texts, not their order.
static_assert(std::size(kEquipmentSets) == 20);
// Kept apart from the texts above because its value does not continue their sequence: 255 is the
// highest value of an unsigned byte, and each equipment set field is one byte wide. As a ListEntry
// it states its number outright, so the gap between the sets and 255 needs no filler texts.
constexpr ListEntry kNoEquipmentSet[] = {{255, "None"}};

// clang-format off
constexpr ValueListDef kUnitLists[] = {
    // row  source               start  count  literal texts            extra entries
    {1,     ListSource::Literal, {},    0,     kDamageModifierGroups},
    {2,     ListSource::Literal, {},    0,     {},                      kMovementTypes},
    {3,     ListSource::Literal, {},    0,     kNoYes},
    {4,     ListSource::Literal, {},    0,     kEquipmentSets,          kNoEquipmentSet},
};
// clang-format on

}  // namespace

// The cityscape form of the section, and the base of the battlescape one below. The mirrored flag
// goes with a table that both executables hold, here at index 30 and index 8. The fields are
// numbered 0 to 84, so a value_list_max of 255 lies beyond the last of them. The name mode is not
// set here and keeps the default of SectionLayout.
constexpr SectionLayout kUnitStatsLayout{
    .name = "Unit Stats",
    .types = kUnitType,
    .runs = kUnitRuns,
    .names = kUnitNames,
    .lists = kUnitLists,
    .value_list_max = 255,
    .mirrored = true,
};

// Built from the cityscape layout by a lambda that is called on the spot, so the compiler computes
// the result and both layouts exist before any code runs. The cityscape layout has to be defined
// above this point, since its value is read here.
constexpr SectionLayout kUnitStatsBattlescapeLayout = [] {
  // Starting from a copy keeps fields, runs, lists and the mirrored flag the same in both parts. A
  // change to the cityscape layout reaches the battlescape without a second edit, and only real
  // differences are written out below.
  SectionLayout layout = kUnitStatsLayout;
  // The one difference between the parts. The unit names lie in the city executable, at index 31,
  // and not in the file the battlescape section edits, so here they are for display only. The
  // cityscape keeps the default mode for names in its own file.
  layout.name_mode = NameMode::Fixed;
  return layout;
}();

}  // namespace quord
