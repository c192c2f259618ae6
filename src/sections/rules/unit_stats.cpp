// Unit Stats: 47 unit types of 106 bytes at UfoOffsets[30] / TacOffsets[8], their names at
// UfoOffsets[31] of the city executable.
#include "sections/rules/unit_stats.h"

#include <iterator>

#include "engine/browse.h"
#include "sections/rules/damage.h"

namespace quord {

namespace {

constexpr int kUnitTypes = 47;
constexpr int kUnitRecordSize = 106;

constexpr const char* kNoComment = "No Comment.";
constexpr const char* kScoreComment =
    "Note that the Gang&Cult Leader, the Politician, the Chief of Police&the Corporate Hood unit types are "
    "not used. The Corporate Boss holds the security station gun emplacement stats instead.";
constexpr const char* kIncreaseComment = "Adds a random number between 0 and [value] to the base stat.";
constexpr const char* kBraveryComment = "Shown ingame as multiplied by 10.";
constexpr const char* kAccuracyComment = "Ingame: 100 - [value].";
constexpr const char* kAccuracyIncreaseComment = "Or 'Decrease' depending on how you look at it.";
constexpr const char* kMovementComment =
    "Doesn't seem to affect X-Com Agents. Note that most units will not look right while flying as they "
    "lack corresponding image frames.";
constexpr const char* kArmorComment = "Doesn't seem to affect X-COM Agents.";
constexpr const char* kEquipmentSetComment =
    "Only Alien units with [Inventory] set to 'No' use these. See [Equipment Sets (Builtin)].";
constexpr const char* kModifierGroupComment = "See [Damage Modifiers].";
constexpr const char* kImageComment =
    "The X-COM Agent Image has to be 0 or else the game will not carry the soldiers back over to "
    "cityscape after battle.";

// Edit kinds: 0 type a number, 1 next list entry, 3 list picker.
// clang-format off
constexpr FieldDef kUnitFields[] = {
    // offset width kind code name                                    comment
    {  0,     2,     0,    0,    "Score",                                 kScoreComment},
    {  2,     1,     0,    0,    "Base Speed",                            kNoComment},
    {  3,     1,     0,    0,    "Max Speed Increase",                    kIncreaseComment},
    {  4,     2,     0,    0,    "Base Health",                           kNoComment},
    {  6,     2,     0,    0,    "Max Health Increase",                   kNoComment},
    {  8,     1,     0,    0,    "Unknown 6",                             kNoComment},
    {  9,     1,     0,    0,    "Unknown 7",                             kNoComment},
    { 10,     1,     0,    0,    "Base Stamina",                          kNoComment},
    { 11,     1,     0,    0,    "Max Stamina Increase",                  kNoComment},
    { 12,     1,     0,    0,    "Base Reactions",                        kNoComment},
    { 13,     1,     0,    0,    "Max Reactions Increase",                kNoComment},
    { 14,     1,     0,    0,    "Base Strength",                         kNoComment},
    { 15,     1,     0,    0,    "Max Strength Increase",                 kNoComment},
    { 16,     1,     0,    0,    "Base Bravery (/10)",                    kBraveryComment},
    { 17,     1,     0,    0,    "Max Bravery Increase (/10)",            kNoComment},
    { 18,     1,     0,    0,    "Base Psi Energy",                       kNoComment},
    { 19,     1,     0,    0,    "Max Psi Energy Increase",               kNoComment},
    { 20,     1,     0,    0,    "Base Psi Attack",                       kNoComment},
    { 21,     1,     0,    0,    "Max Psi Attack Increase",               kNoComment},
    { 22,     1,     0,    0,    "Base Psi Defense",                      kNoComment},
    { 23,     1,     0,    0,    "Max Psi Defense Increase",              kNoComment},
    { 24,     1,     0,    0,    "Unknown 22",                            kNoComment},
    { 25,     1,     0,    0,    "Unknown 23",                            kNoComment},
    { 26,     1,     0,    0,    "Base Accuracy",                         kAccuracyComment},
    { 27,     1,     0,    0,    "Max Accuracy Increase",                 kAccuracyIncreaseComment},
    { 28,     1,     0,    0,    "Unknown 26",                            kNoComment},
    { 29,     1,     0,    0,    "Unknown 27",                            kNoComment},
    { 30,     1,     0,    0,    "Unknown 28",                            kNoComment},
    { 31,     1,     0,    0,    "Unknown 29",                            kNoComment},
    { 32,     1,     0,    0,    "Base Biochemistry Skill",               kNoComment},
    { 33,     1,     0,    0,    "Max Biochemistry Skill Increase",       kNoComment},
    { 34,     1,     0,    0,    "Base Quantum Physics Skill",            kNoComment},
    { 35,     1,     0,    0,    "Max Quantum Physics Skill Increase",    kNoComment},
    { 36,     1,     0,    0,    "Base Engineering Skill",                kNoComment},
    { 37,     1,     0,    0,    "Max Engineering Skill Increase",        kNoComment},
    { 38,     1,     0,    0,    "Unknown 36",                            kNoComment},
    { 39,     1,     0,    0,    "Unknown 37",                            kNoComment},
    { 40,     1,     0,    0,    "Unknown 38",                            kNoComment},
    { 41,     1,     0,    0,    "Unknown 39",                            kNoComment},
    { 42,     1,     0,    0,    "Unknown 40",                            kNoComment},
    { 43,     1,     0,    0,    "Unknown 41",                            kNoComment},
    { 44,     1,     0,    0,    "Unknown 42",                            kNoComment},
    { 45,     1,     0,    0,    "Unknown 43",                            kNoComment},
    { 46,     1,     0,    0,    "Unknown 44",                            kNoComment},
    { 47,     1,     0,    0,    "Unknown 45",                            kNoComment},
    { 48,     1,     0,    0,    "Unknown 46",                            kNoComment},
    { 49,     1,     0,    0,    "Unknown 47",                            kNoComment},
    { 50,     1,     0,    0,    "Unknown 48",                            kNoComment},
    { 51,     1,     0,    0,    "Unknown 49",                            kNoComment},
    { 52,     1,     0,    0,    "Unknown 50",                            kNoComment},
    { 53,     1,     0,    0,    "Unknown 51",                            kNoComment},
    { 54,     1,     0,    0,    "Unknown 52",                            kNoComment},
    { 55,     1,     0,    0,    "Unknown 53",                            kNoComment},
    { 56,     1,     0,    0,    "Unknown 54",                            kNoComment},
    { 57,     1,     0,    0,    "Unknown 55",                            kNoComment},
    { 58,     1,     0,    0,    "Unknown 56",                            kNoComment},
    { 59,     1,     0,    0,    "Unknown 57",                            kNoComment},
    { 60,     2,     0,    0,    "Size X",                                kNoComment},
    { 62,     2,     0,    0,    "Size Y",                                kNoComment},
    { 64,     2,     0,    0,    "Unknown 60",                            kNoComment},
    { 66,     1,     1,    2,    "Movement Type",                         kMovementComment},
    { 67,     1,     0,    0,    "Unknown 62",                            kNoComment},
    { 68,     1,     1,    3,    "Inventory",                             kNoComment},
    { 69,     1,     0,    0,    "Unknown 64",                            kNoComment},
    { 70,     2,     0,    0,    "Head Armor",                            kArmorComment},
    { 72,     2,     0,    0,    "Body Armor",                            kArmorComment},
    { 74,     2,     0,    0,    "Right Arm Armor",                       kArmorComment},
    { 76,     2,     0,    0,    "Left Arm Armor",                        kArmorComment},
    { 78,     2,     0,    0,    "Leg Armor",                             kArmorComment},
    { 80,     2,     0,    0,    "Unknown Armor",                         kNoComment},
    { 82,     1,     0,    0,    "Unknown 71",                            kNoComment},
    { 83,     1,     3,    4,    "Equipment Set 1",                       kEquipmentSetComment},
    { 84,     1,     3,    4,    "Equipment Set 2",                       kEquipmentSetComment},
    { 85,     1,     3,    4,    "Equipment Set 3",                       kEquipmentSetComment},
    { 86,     1,     3,    4,    "Equipment Set 4",                       kEquipmentSetComment},
    { 87,     1,     3,    4,    "Equipment Set 5",                       kEquipmentSetComment},
    { 88,     2,     3,    1,    "Damage Modifier Group",                 kModifierGroupComment},
    { 90,     2,     0,    0,    "Unknown 78",                            kNoComment},
    { 92,     2,     0,    0,    "Unknown 79",                            kNoComment},
    { 94,     2,     0,    0,    "Unknown 80",                            kNoComment},
    { 96,     2,     0,    0,    "Image Position 1 (?)",                  kNoComment},
    { 98,     2,     0,    0,    "Image Position 2 (?)",                  kNoComment},
    {100,     2,     0,    0,    "Image Position 3 (?)",                  kNoComment},
    {102,     2,     0,    0,    "Image Position 4 (?)",                  kNoComment},
    {104,     2,     0,    0,    "Image",                                 kImageComment},
};
// clang-format on
static_assert(std::size(kUnitFields) == 85);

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
    {{.ufo_index = 31},      0,            kUnitTypes, 0,     kCityExecutableSlot},
};
// clang-format on

constexpr ListEntry kMovementTypes[] = {
    {0, "Stationary"}, {1, "Standard"}, {3, "Flying"}, {5, "Standard (Large)"}, {7, "Flying (Large)"},
};
constexpr const char* kNoYes[] = {"No", "Yes"};
constexpr const char* kEquipmentSets[] = {
    "Set 1 (Psimorph)",      "Set 2 (Megaspawn)", "Set 3 (Spitter)",    "Set 4 (Multiworm)",
    "Set 5 (Multiworm Egg)", "Set 6 (Hyperworm)", "Set 7 (Queenspawn)", "Set 8 (Popper)",
    "Set 9 (Alien)",         "Set 10 (Alien)",    "Set 11 (Alien)",     "Set 12 (Alien)",
    "Set 13 (Alien)",        "Set 14 (Human)",    "Set 15 (Human)",     "Set 16 (Human)",
    "Set 17 (Human)",        "Set 18 (Human)",    "Set 19 (Human)",     "Set 20 (Human)",
};
static_assert(std::size(kEquipmentSets) == 20);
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

constexpr SectionLayout kUnitStatsLayout{
    .name = "Unit Stats",
    .types = kUnitType,
    .runs = kUnitRuns,
    .names = kUnitNames,
    .lists = kUnitLists,
    .text_columns = 3,
    .value_list_max = 255,
    .view_kind = 0,
    .name_mode = 1,
    .mirror_pass = 1,
    .mirror_skip_fields = 0,
};

constexpr SectionLayout kUnitStatsBattlescapeLayout = [] {
  SectionLayout layout = kUnitStatsLayout;
  layout.name_mode = 0;
  return layout;
}();

const SectionLayout& UnitStatsLayout(int part_code) {
  return part_code == 1 ? kUnitStatsLayout : kUnitStatsBattlescapeLayout;
}

void UnitStatsLoader(Editor& editor) {
  LoadLayout(editor, UnitStatsLayout(editor.state.PartCode));
}

Place UnitStatsDescriber(Editor& editor) {
  DescribeLayout(editor, UnitStatsLayout(editor.state.PartCode));
  DrawBrowseScreen(editor);
  return StandardBrowse(editor);
}

}  // namespace quord
