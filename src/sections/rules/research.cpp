// Research: 99 topics of 28 bytes at UfoOffsets[1], their names in one block at UfoOffsets[0].
// Four fields depend on the field above them: the three item prerequisites are items of the group
// chosen three fields before, and the UFOPaedia item is an entry of the UFOPaedia group's list.
#include "sections/rules/research.h"

#include <iterator>
#include <optional>
#include <string>

#include "data/game_lists.h"

namespace quord {

namespace {

constexpr const char* kItemModifierComment =
    "See [Item Prerequisite 1,2&3]. Defines whether each item needs to be in store to research this "
    "topic, or just one of them.";
constexpr const char* kTechModifierComment =
    "See [Tech Prerequisite 1,2&3]. Defines whether each tech needs to have been researched before this "
    "one becomes available, or just one of them. + Unknown special modifier (4).";
constexpr const char* kUfopaediaGroupComment =
    "Linking a research topic to an item in the unused VIP's group causes the game to crash upon "
    "displaying it!";

// clang-format off
constexpr FieldDef kTopicFields[] = {
    // offset width kind                     code                  name                          comment
    {0,       1,    EditKind::NextEntry,     ListRow(1),           "Lab Size Needed",            kNoComment},
    {1,       1,    EditKind::NextEntry,     ListRow(2),           "Item Prerequisite Modifier", kItemModifierComment},
    {2,       1,    EditKind::NextEntry,     ListRow(3),           "Tech Prerequisite Modifier", kTechModifierComment},
    {3,       1,    EditKind::NextEntry,     ListRow(4),           "Item Prerequisite 1 Group",  "See [Item Prerequisite 1]."},
    {4,       1,    EditKind::NextEntry,     ListRow(4),           "Item Prerequisite 2 Group",  "See [Item Prerequisite 2]."},
    {5,       1,    EditKind::NextEntry,     ListRow(4),           "Item Prerequisite 3 Group",  "See [Item Prerequisite 3]."},
    {6,       2,    EditKind::PickDependent, ListCode::Plain,      "Item Prerequisite 1",        "Depends on [Item Prerequisite 1 Group]."},
    {8,       2,    EditKind::PickDependent, ListCode::Plain,      "Item Prerequisite 2",        "Depends on [Item Prerequisite 2 Group]."},
    {10,      2,    EditKind::PickDependent, ListCode::Plain,      "Item Prerequisite 3",        "Depends on [Item Prerequisite 3 Group]."},
    {12,      2,    EditKind::PickRecord,    ListCode::RecordName, "Tech Prerequisite 1",        kNoComment},
    {14,      2,    EditKind::PickRecord,    ListCode::RecordName, "Tech Prerequisite 2",        kNoComment},
    {16,      2,    EditKind::PickRecord,    ListCode::RecordName, "Tech Prerequisite 3",        kNoComment},
    {18,      2,    EditKind::TypeNumber,    ListCode::Plain,      "Score",                      kNoComment},
    {20,      4,    EditKind::TypeNumber,    ListCode::Plain,      "Skill Hours",                kNoComment},
    {24,      1,    EditKind::NextEntry,     ListRow(8),           "Research Group",             kNoComment},
    {25,      1,    EditKind::PickFromList,  ListRow(9),           "UFOPaedia Group",            kUfopaediaGroupComment},
    {26,      2,    EditKind::PickDependent, ListCode::Plain,      "\xC0\x1A" "UFOPaedia Item",  kNoComment},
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

constexpr int kFirstTech = 9;
constexpr int kLastTech = 11;
constexpr int64_t kNoTopic = 65535;

constexpr ListEntry kNoItem[] = {{65535, "N/A"}};

// clang-format off
// Item prerequisites by their group: vehicle equipment, agent equipment, vehicle ammo, life forms.
constexpr DependentCase kItemsOfGroup[] = {
    // group  source                      row  low  high
    {0,       DependentSource::ListRow,   6,   0,   49},
    {1,       DependentSource::ListRow,   7,   0,   87},
    {2,       DependentSource::ListRow,   13,  0,   15},
    {3,       DependentSource::ListRow,   5,   0,   30},
};

// UFOPaedia items by their group. Group 0 names vehicles only from 10 on; group 5 has no list.
constexpr DependentCase kUfopaediaItemsOfGroup[] = {
    // group  source                      row  low  high
    {0,       DependentSource::ListRow,   10,  10,  33},  // vehicles
    {1,       DependentSource::ListRow,   11,  0,   34},  // facilities
    {2,       DependentSource::ListRow,   6,   1,   49},  // vehicle equipment
    {3,       DependentSource::ListRow,   7,   1,   87},  // agent equipment
    {4,       DependentSource::ListRow,   12,  0,   28},  // organisations
    {6,       DependentSource::ListRow,   15,  0,   33},  // alien research
    {7,       DependentSource::ListRow,   14,  0,   49},  // buildings
    {8,       DependentSource::ListRow,   16,  0,   13},  // alien buildings
    {9,       DependentSource::ListRow,   17,  0,   13},  // alien craft
};

// Each item prerequisite is an item of the group three fields before it.
constexpr DependentListDef kResearchDependentLists[] = {
    // field  selector  cases                    extra entries
    {6,       3,        kItemsOfGroup,           kNoItem},
    {7,       4,        kItemsOfGroup,           kNoItem},
    {8,       5,        kItemsOfGroup,           kNoItem},
    {16,      15,       kUfopaediaItemsOfGroup},
};
// clang-format on

// A tech prerequisite shows the topic's name as it is, even an empty one.
std::optional<std::string> TechText(const Editor& editor, int field) {
  if (field < kFirstTech || field > kLastTech) return std::nullopt;
  const SectionState& state = editor.state;
  const int64_t v = state.FieldValues(state.CurrentRecord, field);
  if (v == kNoTopic) return "None";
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
    .value_list_max = 65535,
    .dependent_lists = kResearchDependentLists,
    .value_text = TechText,
};

}  // namespace quord
