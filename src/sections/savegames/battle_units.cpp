// Units: 73 records of 1180 bytes at byte 135426 of TACTGAME.0n; field 3, the unit's name of 26
// bytes, is the record name. A few runs of fields are one byte, every other field two.
#include "sections/savegames/battle_units.h"

#include <array>

#include "sections/savegames/field_runs.h"

namespace quord {

namespace {

using enum EditKind;

// Runs whose value is simply typed as a number use this code; the ones picked or stepped through
// name a list row with ListRow(n) instead, and that n has to exist in kUnitLists below.
constexpr ListCode kNoList = ListCode::Plain;
// The text of the fields about which nothing is noted. Its spelling is local to this table; the
// city sections take theirs from a shared constant.
constexpr const char* kNone = "No comment.";
// The file keeps accuracy the other way round: a stored 30 appears as 70 in the game, so a lower
// number means a better shot. "Base Accuracy" repeats this text by hand because it also needs the
// carried-over remark.
constexpr const char* kAccuracy = "Ingame: 100-[value].";
// Shared by nine of the ten base stats in the last 20 bytes of a unit (1160 to 1179); the tenth,
// accuracy, has a text of its own.
constexpr const char* kCarriedOver = "Carried over from the city game.";

// clang-format off
constexpr FieldRun kUnitRuns[] = {
    // count offset width kind           code            name                          comment      first number
    {2,     0,     2,    TypeNumber,    kNoList,        "Unknown ",                   kNone,       0},
    {1,     4,     2,    TypeNumber,    kNoList,        "ID",                         kNone},
    {1,     6,     26,   TextColumn(0), ListCode::Text, "Name",                       kNone},
    {1,     32,    2,    PickFromList,  ListRow(1),     "Side",                       kNone},
    {1,     34,    2,    TypeNumber,    kNoList,        "Unknown 5",                  kNone},
    {1,     36,    2,    NextEntry,     ListRow(2),     "AI Control",                 kNone},
    {1,     38,    2,    TypeNumber,    kNoList,        "Squad",                      kNone},
    {8,     40,    2,    TypeNumber,    kNoList,        "Unknown ",                   kNone,       8},
    {1,     56,    2,    TypeNumber,    kNoList,        "Total Encumbrance",          kNone},
    {15,    58,    2,    TypeNumber,    kNoList,        "Unknown ",                   kNone,       17},
    {1,     88,    1,    TypeNumber,    kNoList,        "Current Speed",              "256 x (maximum time units after encumbrance) + maximum speed."},
    {1,     89,    1,    TypeNumber,    kNoList,        "Unknown 32",                 kNone},
    {1,     90,    1,    TypeNumber,    kNoList,        "Current Remaining TUs",      kNone},
    {1,     91,    1,    TypeNumber,    kNoList,        "Unknown 33",                 kNone},
    {3,     92,    2,    TypeNumber,    kNoList,        "Unknown ",                   kNone,       34},
    {1,     98,    2,    TypeNumber,    kNoList,        "Max Health",                 kNone},
    {1,     100,   2,    TypeNumber,    kNoList,        "Current Health",             kNone},
    {1,     102,   1,    TypeNumber,    kNoList,        "Morale? (copy 1)",           kNone},
    {1,     103,   1,    TypeNumber,    kNoList,        "Morale? (copy 2)",           kNone},
    {1,     104,   1,    TypeNumber,    kNoList,        "Stamina? (copy 1)",          kNone},
    {1,     105,   1,    TypeNumber,    kNoList,        "Stamina? (copy 2)",          kNone},
    {1,     106,   2,    TypeNumber,    kNoList,        "Unknown 41",                 kNone},
    {1,     108,   1,    TypeNumber,    kNoList,        "Reactions (copy 1)",         kNone},
    {1,     109,   1,    TypeNumber,    kNoList,        "Reactions (copy 2)",         kNone},
    {1,     110,   2,    TypeNumber,    kNoList,        "Unknown 43",                 kNone},
    {1,     112,   1,    TypeNumber,    kNoList,        "Strength (copy 1)",          kNone},
    {1,     113,   1,    TypeNumber,    kNoList,        "Strenght (copy 2)",          kNone},
    {1,     114,   1,    TypeNumber,    kNoList,        "Current Morale",             "256 x (bravery / 10) + current morale."},
    {1,     115,   1,    TypeNumber,    kNoList,        "Current Bravery? (/10)",     kNone},
    {1,     116,   1,    TypeNumber,    kNoList,        "Psi Energy (copy 1)",        kNone},
    {1,     117,   1,    TypeNumber,    kNoList,        "Psi Energy (copy 2)",        kNone},
    {5,     118,   2,    TypeNumber,    kNoList,        "Unknown ",                   kNone,       47},
    {1,     128,   2,    TypeNumber,    kNoList,        "Stun level (?)",             kNone},
    {3,     130,   2,    TypeNumber,    kNoList,        "Unknown ",                   kNone,       53},
    {1,     136,   1,    TypeNumber,    kNoList,        "Current Psi Attack?",        kNone},
    {1,     137,   1,    TypeNumber,    kNoList,        "Psi Defense? (copy 1)",      kNone},
    {1,     138,   2,    TypeNumber,    kNoList,        "Psi Defense? (copy 2)",      kNone},
    {1,     140,   2,    TypeNumber,    kNoList,        "Unknown 58",                 kNone},
    {1,     142,   2,    TypeNumber,    kNoList,        "Current Accuracy?",          kAccuracy},
    {12,    144,   2,    TypeNumber,    kNoList,        "Unknown ",                   kNone,       60},
    {1,     168,   2,    TypeNumber,    kNoList,        "Tracker state (?)",          kNone},
    {1,     170,   2,    TypeNumber,    kNoList,        "X Position",                 kNone},
    {1,     172,   2,    TypeNumber,    kNoList,        "Y Position",                 kNone},
    {1,     174,   2,    TypeNumber,    kNoList,        "Z Position",                 kNone},
    {20,    176,   2,    TypeNumber,    kNoList,        "Unknown ",                   kNone,       76},
    {1,     216,   2,    TypeNumber,    kNoList,        "Unknown X Position #1",      kNone},
    {1,     218,   2,    TypeNumber,    kNoList,        "Unknown Y Position #1",      kNone},
    {1,     220,   2,    TypeNumber,    kNoList,        "Unknown Z Position #1",      kNone},
    {1,     222,   2,    TypeNumber,    kNoList,        "Unknown 99",                 kNone},
    {1,     224,   2,    TypeNumber,    kNoList,        "Unknown X Position #2",      "Set to the X Position when the game loads."},
    {1,     226,   2,    TypeNumber,    kNoList,        "Unknown Y Position #2",      "Set to the Y Position when the game loads."},
    {1,     228,   2,    TypeNumber,    kNoList,        "Unknown Z Position #2",      "Set to the Z Position when the game loads."},
    {4,     230,   2,    TypeNumber,    kNoList,        "Unknown ",                   kNone,       103},
    {1,     238,   2,    TypeNumber,    kNoList,        "Facing 1",                   "Edits are lost when the game loads and saves."},
    {1,     240,   2,    TypeNumber,    kNoList,        "Unknown 108",                kNone},
    {1,     242,   2,    TypeNumber,    kNoList,        "Facing 2",                   "Editing it changes the display."},
    {11,    244,   2,    TypeNumber,    kNoList,        "Unknown ",                   kNone,       110},
    {1,     266,   2,    TypeNumber,    kNoList,        "Unknown X Position #3",      kNone},
    {1,     268,   2,    TypeNumber,    kNoList,        "Unknown Y Position #3",      kNone},
    {1,     270,   2,    TypeNumber,    kNoList,        "Unknown Z Position #3",      kNone},
    {130,   272,   2,    TypeNumber,    kNoList,        "Unknown ",                   kNone,       124},
    {1,     532,   2,    TypeNumber,    kNoList,        "Unknown X Position #4",      "A location other than the unit's own makes a waypoint there, without movement."},
    {1,     534,   2,    TypeNumber,    kNoList,        "Unknown Y Position #4",      "A location other than the unit's own makes a waypoint there, without movement."},
    {1,     536,   2,    TypeNumber,    kNoList,        "Unknown Z Position #4",      "A location other than the unit's own makes a waypoint there, without movement."},
    {1,     538,   2,    TypeNumber,    kNoList,        "Unknown 257",                kNone},
    {1,     540,   2,    NextEntry,     ListRow(5),     "Kneeling (unknown)",         "Affected by kneeling."},
    {1,     542,   2,    NextEntry,     ListRow(4),     "Movement (speed)",           "Physical running speed and time-unit costs; also changed by the aim mode."},
    {1,     544,   2,    TypeNumber,    kNoList,        "Unknown 260",                kNone},
    {1,     546,   2,    NextEntry,     ListRow(3),     "Aggressiveness (setting)",   kNone},
    {1,     548,   2,    NextEntry,     ListRow(4),     "Movement (graphics)",        "Crawling needs further edits."},
    {1,     550,   2,    TypeNumber,    kNoList,        "Unknown 263",                kNone},
    {1,     552,   2,    NextEntry,     ListRow(5),     "Kneeling (graphics&speed)",  "Standing or kneeling as drawn; gives the accuracy bonus and the movement cost."},
    {1,     554,   2,    NextEntry,     ListRow(5),     "Kneeling (setting)",         kNone},
    {20,    556,   2,    TypeNumber,    kNoList,        "Unknown ",                   kNone,       266},
    {1,     596,   2,    TypeNumber,    kNoList,        "Shield Points (?)",          kNone},
    {51,    598,   2,    TypeNumber,    kNoList,        "Unknown ",                   kNone,       287},
    {1,     700,   2,    TypeNumber,    kNoList,        "Damage Modifier",            kNone},
    {229,   702,   2,    TypeNumber,    kNoList,        "Unknown ",                   kNone,       339},
    {1,     1160,  2,    TypeNumber,    kNoList,        "Base Speed",                 kCarriedOver},
    {1,     1162,  2,    TypeNumber,    kNoList,        "Base Health",                kCarriedOver},
    {1,     1164,  2,    TypeNumber,    kNoList,        "Base Stamina (*2)",          kCarriedOver},
    {1,     1166,  2,    TypeNumber,    kNoList,        "Base Reactions",             kCarriedOver},
    {1,     1168,  2,    TypeNumber,    kNoList,        "Base Strength",              kCarriedOver},
    {1,     1170,  2,    TypeNumber,    kNoList,        "Base Bravery (/10)",         kCarriedOver},
    {1,     1172,  2,    TypeNumber,    kNoList,        "Base Accuracy",              "Carried over from the city game. Ingame: 100-[value]."},
    {1,     1174,  2,    TypeNumber,    kNoList,        "Base Psi Energy",            kCarriedOver},
    {1,     1176,  2,    TypeNumber,    kNoList,        "Base Psi Attack",            kCarriedOver},
    {1,     1178,  2,    TypeNumber,    kNoList,        "Base Psi Defense",           kCarriedOver},
};
// clang-format on

constexpr int kUnitFields = 587;
// FieldsOfRuns below fills an array of exactly kUnitFields entries, so the counts of the runs must
// add up to it. Splitting a two-byte field into two one-byte fields, for example, adds one field
// and stops the build here until the constant is raised.
static_assert(FieldCount(kUnitRuns) == kUnitFields);
// Offsets are written by hand next to the counts, so this guards against a slip in either. As an
// example of the sum, the 229 two-byte fields from byte 702 take 458 bytes and end at 1160, where
// "Base Speed" begins, and the last field at 1178 ends at 1180.
static_assert(RunsFill(kUnitRuns, kBattleUnitSize), "the runs fill the 1180 bytes of a unit");

// Field numbers count single fields, not rows of the run table: the first row holds fields 0 and 1
// and "ID" is field 2, which puts the name at 3. A field inserted before these two means changing
// both numbers by hand, as the checks above look at totals and not at positions.
constexpr int kNameField = 3;
// The field at byte 32 of a unit, right after the 26 bytes of the name. ColourUnits reads it to
// choose the colour of the record.
constexpr int kSideField = 4;
constexpr int kNameEntry = 25;  // of the 26 bytes, so that a zero byte always ends the name

// Expands the runs into one definition per field and then changes just the name. The rows of
// kUnitRuns give no entry length, so the shorter limit is set afterwards by field number; the
// stored width stays 26 bytes, and only what the user can type is cut to 25.
constexpr std::array<FieldDef, kUnitFields> UnitFields() {
  std::array<FieldDef, kUnitFields> fields = FieldsOfRuns<kUnitFields>(kUnitRuns);
  fields[kNameField].input_length = kNameEntry;
  return fields;
}
// Worked out at compile time, so the 587 definitions cost nothing at start-up and can be used in
// the constant tables that follow.
constexpr auto kUnitFieldDefs = UnitFields();
// One record type is enough, because all 73 slots have the same fields in the same places,
// whatever kind of unit they hold.
constexpr RecordTypeDef kUnitType[] = {{kUnitFieldDefs}};

// One unbroken block: record r starts at 135426 + r * 1180, so record 2 is at byte 137786. The 73
// records take 86140 bytes and end just before byte 221566.
constexpr RecordRun kUnitTable[] = {
    {{.fixed_offset = kBattleUnitsOffset}, kBattleUnits, kBattleUnitSize},
};

// Labels are built on request from the run that holds the field. The number in a label is not
// always the field number: the one-byte fields with names of their own shift the count, so field
// 33 is "Unknown 32", and field 37, the second of the run that starts at field 36 with number 34,
// becomes "Unknown 35".
std::string UnitFieldName(int field) {
  return NameOfRunField(kUnitRuns, field);
}
// The labels come from the function above instead of strings in a game file, so this entry needs
// no start, count or file slot.
constexpr FieldNamesDef kUnitFieldNames[] = {
    {.source = FieldNameSource::Function, .name_of = UnitFieldName},
};

// The values have a gap between 1 and 99, so each is paired with its text; a plain list of texts
// would number them 0, 1, 2. It serves as row 2 of the lists, the one row here that does not come
// from the companion file.
constexpr ListEntry kAiControl[] = {{0, "None"}, {1, "Turret"}, {99, "Full"}};

// clang-format off
constexpr ValueListDef kUnitLists[] = {
    // row  source               start              count  texts  entries     slot
    {1,     ListSource::Strings, {.tac_index = 0},  28,    {},    {},         FileSlot::Companion},
    {2,     ListSource::Literal, {},                0,     {},    kAiControl},
    {3,     ListSource::Strings, {.tac_index = 11}, 3,     {},    {},         FileSlot::Companion},
    {4,     ListSource::Strings, {.tac_index = 12}, 3,     {},    {},         FileSlot::Companion},
    {5,     ListSource::Strings, {.tac_index = 14}, 2,     {},    {},         FileSlot::Companion},
};
// clang-format on

// Side 0 (X-COM) blue, side 27 (civilians) grey, every other side red.
void ColourUnits(Editor& editor) {
  // A reference, since the colours set below must land in the editor's own state and not in a
  // copy.
  SectionState& state = editor.state;
  // LastRecord is the index of the last record and not a count, hence the "<=". With no records it
  // would be below zero and the loop would not run.
  for (int r = 0; r <= state.LastRecord; ++r) {
    // Taken from the values held in memory and not from the file, so the colour follows what the
    // section has loaded.
    const int64_t side = state.FieldValues(r, kSideField);
    // The tests run from left to right and the last number catches the rest: side 0 gives 9, side
    // 27 gives 7, side 5 gives 12. A value beyond the 28 names of the side list is coloured like
    // an ordinary opposing side.
    state.RecordColour[r] = side == 0 ? 9 : side == 27 ? 7 : 12;
  }
}

}  // namespace

// The header declares this object extern, and that is what makes it visible to other files: a
// constexpr object at namespace level would otherwise belong to this file alone. No name block is
// given, because the name is a field of the unit itself, kept in text column 0. ColourUnits is
// passed as the finish step and needs the field values to be loaded by then.
constexpr SectionLayout kBattleUnitsLayout{
    .name = "Units",
    .types = kUnitType,
    .runs = kUnitTable,
    .names = {},
    .lists = kUnitLists,
    .value_list_max = 65535,
    .name_mode = NameMode::Fixed,
    .field_names = kUnitFieldNames,
    .finish = ColourUnits,
};

}  // namespace quord
