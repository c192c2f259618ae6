// Research: 99 topics of 28 bytes at UfoOffsets[1], their names in one block at UfoOffsets[0].
// Four fields depend on the field above them: the three item prerequisites are items of the group
// chosen three fields before, and the UFOPaedia item is an entry of the UFOPaedia group's list.
#include "sections/rules/research.h"

#include <iterator>
#include <optional>
#include <string>

#include "engine/browse.h"

namespace quord {

namespace {

constexpr const char* kNoComment = "No Comment.";
constexpr const char* kItemModifierComment =
    "See [Item Prerequisite 1,2&3]. Defines whether each item needs to be in store to research this "
    "topic, or just one of them.";
constexpr const char* kTechModifierComment =
    "See [Tech Prerequisite 1,2&3]. Defines whether each tech needs to have been researched before this "
    "one becomes available, or just one of them. + Unknown special modifier (4).";
constexpr const char* kUfopaediaGroupComment =
    "Linking a research topic to an item in the unused VIP's group causes the game to crash upon "
    "displaying it!";

// Edit kinds of the fields: 0 type a number, 1 next list entry, 3 list picker, 4 item of the group
// field, 5 topic picker, 6 entry of the list chosen by the field above.
// clang-format off
constexpr FieldDef kTopicFields[] = {
    // offset width kind code  name                                     comment
    {  0,     1,    1,   1,    "Lab Size Needed",                       kNoComment},
    {  1,     1,    1,   2,    "Item Prerequisite Modifier",            kItemModifierComment},
    {  2,     1,    1,   3,    "Tech Prerequisite Modifier",            kTechModifierComment},
    {  3,     1,    1,   4,    "Item Prerequisite 1 Group",             "See [Item Prerequisite 1]."},
    {  4,     1,    1,   4,    "Item Prerequisite 2 Group",             "See [Item Prerequisite 2]."},
    {  5,     1,    1,   4,    "Item Prerequisite 3 Group",             "See [Item Prerequisite 3]."},
    {  6,     2,    4,   0,    "Item Prerequisite 1",                   "Depends on [Item Prerequisite 1 Group]."},
    {  8,     2,    4,   0,    "Item Prerequisite 2",                   "Depends on [Item Prerequisite 2 Group]."},
    { 10,     2,    4,   0,    "Item Prerequisite 3",                   "Depends on [Item Prerequisite 3 Group]."},
    { 12,     2,    5,   4096, "Tech Prerequisite 1",                   kNoComment},
    { 14,     2,    5,   4096, "Tech Prerequisite 2",                   kNoComment},
    { 16,     2,    5,   4096, "Tech Prerequisite 3",                   kNoComment},
    { 18,     2,    0,   0,    "Score",                                 kNoComment},
    { 20,     4,    0,   0,    "Skill Hours",                           kNoComment},
    { 24,     1,    1,   8,    "Research Group",                        kNoComment},
    { 25,     1,    3,   9,    "UFOPaedia Group",                       kUfopaediaGroupComment},
    { 26,     2,    6,   0,    "\xC0\x1A" "UFOPaedia Item",             kNoComment},
};
// clang-format on

constexpr RecordTypeDef kTopicType[] = {{kTopicFields}};

constexpr int kTopicCount = 99;
constexpr int kTopicSize = 28;

// clang-format off
constexpr RecordRun kTopicRuns[] = {
    // start                 count        record size
    {{.ufo_index = 1},       kTopicCount, kTopicSize},
};

constexpr NameBlockDef kTopicNames[] = {
    // start                 first record  count        group
    {{.ufo_index = 0},       0,            kTopicCount, 0},
};
// clang-format on

constexpr const char* kAllAny[] = {"All", "Any"};
constexpr ListEntry kTechModifierExtra[] = {{4, "???"}};
constexpr const char* kItemGroups[] = {"Vehicle Equipment", "Agent Equipment", "Vehicle Equipment Ammo",
                                       "Alien Life Form"};
constexpr ListEntry kNoItemGroup[] = {{255, "None"}};

constexpr const char* kLifeForms[] = {
    "Alien Egg (Alive)",      "Brainsucker (Alive)", "Multiworm (Alive)", "Hyperworm (Alive)",
    "Chrysalis (Alive)",      "Anthropod (Alive)",   "Skeletoid (Alive)", "Spitter (Alive)",
    "Popper (Alive)",         "Megaspawn (Alive)",   "Psimorph (Alive)",  "Queenspawn (Alive)",
    "Micronoid (Alive)",      "Brainsucker pod",     "Overspawn (Alive)", "Alien Egg (Dead)",
    "Brainsucker (Dead)",     "Multiworm (Dead)",    "Hyperworm (Dead)",  "Chrysalis (Dead)",
    "Anthropod (Dead)",       "Skeletoid (Dead)",    "Spitter (Dead)",    "Popper (Dead)",
    "Megaspawn (Dead)",       "Psimorph (Dead)",     "Queenspawn (Dead)", "Micronoid (Dead)",
    "Brainsucker pod (Dead)", "Overspawn (Dead)",
};

// The game lists the Overspawn autopsy twice, as entries 28 and 29.
constexpr const char* kAlienResearch[] = {
    "Brainsucker Pod",
    "Brainsucker Pod Autopsy",
    "Brainsucker",
    "Brainsucker Autopsy",
    "Multiworm Egg",
    "Multiworm Egg Autopsy",
    "Multiworm",
    "Multiworm Autopsy",
    "Hyperworms",
    "Hyperworm Autopsy",
    "Chrysalis",
    "Chrysalis Autopsy",
    "Anthropod",
    "Anthropod Autopsy",
    "Psimorph",
    "Psimorph Autopsy",
    "Spitter",
    "Spitter Autopsy",
    "Megaspawn",
    "Megaspawn Autopsy",
    "Popper",
    "Popper Autopsy",
    "Skeletoid",
    "Skeletoid Autopsy",
    "Micronoid Aggregate",
    "Micronoid Aggregate Autopsy",
    "Queenspawn",
    "Queenspawn Autopsy",
    "Overspawn Autopsy",
    "Overspawn Autopsy",
    "The Alien genetic structure",
    "The Alien life cycle",
    "The Real Alien Threat",
};

constexpr const char* kAlienBuildings[] = {
    "Incubator",           "Spawning Chamber",         "Food Chamber",    "Megapod Chamber",
    "Sleeping Chamber",    "Organic Factory",          "Alien Farm",      "Control Chamber",
    "Maintenance Factory", "Dimension Gate Generator", "Dimension Gates", "The Alien Dimension",
    "One Way To Win",
};

constexpr const char* kAlienCraft[] = {
    "Alien Probe",
    "Alien Scout Ship",
    "Alien Transporter",
    "Alien Fast Attack Ship",
    "Alien Destroyer",
    "Alien Assault Ship",
    "Alien Bomber",
    "Alien Escort Ship",
    "Alien Battleship",
    "Alien Mothership",
    "Alien Craft Propulsion",
    "Alien Craft Control Systems",
    "Alien Craft Energy Source",
};

static_assert(std::size(kLifeForms) == 30);
static_assert(std::size(kAlienResearch) == 33);
static_assert(std::size(kAlienBuildings) == 13);
static_assert(std::size(kAlienCraft) == 13);

// clang-format off
constexpr ValueListDef kResearchLists[] = {
    // row  source                 start                count  literal texts / extra entries
    {1,     ListSource::Strings,   {.ufo_index = 2},    2},
    {2,     ListSource::Literal,   {},                  0,     kAllAny},
    {3,     ListSource::Literal,   {},                  0,     kAllAny,         kTechModifierExtra},
    {4,     ListSource::Literal,   {},                  0,     kItemGroups,     kNoItemGroup},
    {5,     ListSource::Literal,   {},                  0,     kLifeForms},
    {6,     ListSource::Strings,   {.ufo_index = 4},    49},   // vehicle equipment
    {7,     ListSource::Strings,   {.ufo_index = 3},    87},   // agent equipment
    {8,     ListSource::Strings,   {.ufo_index = 5},    2},
    {9,     ListSource::Strings,   {.ufo_index = 6},    10},
    {10,    ListSource::Strings,   {.ufo_index = 7},    33},   // vehicles
    {11,    ListSource::Gapped,    {.ufo_index = 8},    20},   // 20 strings: entries 2..15 repeat entry 1
    {12,    ListSource::Strings,   {.ufo_index = 9},    28},   // organisations
    {13,    ListSource::Strings,   {.ufo_index = 12},   15},
    {14,    ListSource::Strings,   {.ufo_index = 48},   49},
    {15,    ListSource::Literal,   {},                  0,     kAlienResearch},
    {16,    ListSource::Literal,   {},                  0,     kAlienBuildings},
    {17,    ListSource::Literal,   {},                  0,     kAlienCraft},
};
// clang-format on

// The fields the value column decodes by another field.
constexpr int kFirstItem = 6;
constexpr int kLastItem = 8;
constexpr int kItemGroupDistance = 3;  // field 6 takes its group from field 3, and so on
constexpr int kFirstTech = 9;
constexpr int kLastTech = 11;
constexpr int kUfopaediaGroup = 15;
constexpr int kUfopaediaItem = 16;
constexpr int64_t kNoItem = 65535;

// A group whose values low <= v < high are named by a list row.
struct GroupList {
  int64_t group;
  int64_t low;
  int64_t high;
  int row;
};

// clang-format off
// Item prerequisites by their group: vehicle equipment, agent equipment, vehicle ammo, life forms.
constexpr GroupList kItemLists[] = {
    // group  low  high  row
    {0,       0,   49,   6},
    {1,       0,   87,   7},
    {2,       0,   15,   13},
    {3,       0,   30,   5},
};

// UFOPaedia items by their group. Group 0 names vehicles only from 10 on; group 5 has no list.
constexpr GroupList kUfopaediaLists[] = {
    // group  low  high  row
    {0,       10,  33,   10},  // vehicles
    {1,       0,   34,   11},  // facilities
    {2,       1,   49,   6},   // vehicle equipment
    {3,       1,   87,   7},   // agent equipment
    {4,       0,   28,   12},  // organisations
    {6,       0,   33,   15},  // alien research
    {7,       0,   49,   14},  // buildings
    {8,       0,   13,   16},  // alien buildings
    {9,       0,   13,   17},  // alien craft
};
// clang-format on

int64_t CurrentValue(const Editor& editor, int field) {
  return editor.state.FieldValues(editor.state.CurrentRecord, field);
}

// The entry of the group's list that names v, or nothing when the group has no list for v. A
// value in a list's range shows its entry as it is, even an empty name.
std::optional<std::string> GroupEntry(const Editor& editor, std::span<const GroupList> lists, int64_t group,
                                      int64_t v) {
  for (const GroupList& list : lists) {
    if (list.group == group && v >= list.low && v < list.high) {
      return editor.state.ValueLists.Get(list.row, static_cast<int>(v));
    }
  }
  return std::nullopt;
}

std::string ItemText(const Editor& editor, int field) {
  int64_t v = CurrentValue(editor, field);
  if (std::optional<std::string> entry =
          GroupEntry(editor, kItemLists, CurrentValue(editor, field - kItemGroupDistance), v)) {
    return *entry;
  }
  return v == kNoItem ? "N/A" : std::to_string(v);
}

std::string UfopaediaText(const Editor& editor) {
  int64_t v = CurrentValue(editor, kUfopaediaItem);
  std::optional<std::string> entry =
      GroupEntry(editor, kUfopaediaLists, CurrentValue(editor, kUfopaediaGroup), v);
  return entry ? *entry : std::to_string(v);
}

// The topic's name as it is, even an empty one.
std::string TechText(const Editor& editor, int field) {
  const SectionState& state = editor.state;
  int64_t v = CurrentValue(editor, field);
  if (v == kNoItem) return "None";
  if (v >= 0 && v <= state.LastRecord) return state.TextGrid[static_cast<size_t>(v)][0];
  return std::to_string(v);
}

}  // namespace

constexpr SectionLayout kResearchLayout{
    .name = "Research",
    .types = kTopicType,
    .runs = kTopicRuns,
    .names = kTopicNames,
    .lists = kResearchLists,
    .text_columns = 3,
    .value_list_max = 65535,
    .view_kind = 0,
    .name_mode = 1,
    .mirror_pass = 0,
};

void ResearchLoader(Editor& editor) {
  LoadLayout(editor, kResearchLayout);
}

Place ResearchDescriber(Editor& editor) {
  return DescribeAndBrowse(editor, kResearchLayout, ResearchBrowse);
}

Place ResearchBrowse(Editor& editor) {
  return DecodedBrowse(editor, ResearchValueText);
}

std::string ResearchValueText(const Editor& editor, int field) {
  if (field >= kFirstItem && field <= kLastItem) return ItemText(editor, field);
  if (field >= kFirstTech && field <= kLastTech) return TechText(editor, field);
  if (field == kUfopaediaItem) return UfopaediaText(editor);
  return StandardValueText(editor, field);
}

}  // namespace quord
