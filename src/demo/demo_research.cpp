// The research topics of the demo city executable: their names, what each needs and what it opens,
// set by the Research section's field names.
#include <algorithm>

#include "demo/demo_sections.h"
#include "sections/rules/research.h"

namespace quord::demo {

namespace {

constexpr int kNoGroup = 255;
constexpr int64_t kNone = 65535;

// Item prerequisite groups and UFOPaedia groups of a topic.
enum ItemGroup { kVehicleEquipment = 0, kAgentEquipment = 1, kLifeForm = 3 };
enum UfopaediaGroup {
  kPaediaVehicleEquipment = 2,
  kPaediaAgentEquipment = 3,
  kPaediaAlienLife = 6,
  kPaediaAlienBuildings = 8,
  kPaediaAlienCraft = 9
};

struct Topic {
  const char* name;
  int item_group;  // kNoGroup: no item needed
  int item;        // life form index; items of the equipment groups are found by the topic's name
};

// Topics 0..32: the alien life forms, in the order of the UFOPaedia's alien life list; the item is
// the life form (alive or dead) that must be in store.
constexpr Topic kAlienLife[] = {
    {"Brainsucker Pod", kLifeForm, 13},
    {"Brainsucker Pod Autopsy", kLifeForm, 28},
    {"Brainsucker", kLifeForm, 1},
    {"Brainsucker Autopsy", kLifeForm, 16},
    {"Multiworm Egg", kLifeForm, 0},
    {"Multiworm Egg Autopsy", kLifeForm, 15},
    {"Multiworm", kLifeForm, 2},
    {"Multiworm Autopsy", kLifeForm, 17},
    {"Hyperworms", kLifeForm, 3},
    {"Hyperworm Autopsy", kLifeForm, 18},
    {"Chrysalis", kLifeForm, 4},
    {"Chrysalis Autopsy", kLifeForm, 19},
    {"Anthropod", kLifeForm, 5},
    {"Anthropod Autopsy", kLifeForm, 20},
    {"Psimorph", kLifeForm, 10},
    {"Psimorph Autopsy", kLifeForm, 25},
    {"Spitter", kLifeForm, 7},
    {"Spitter Autopsy", kLifeForm, 22},
    {"Megaspawn", kLifeForm, 9},
    {"Megaspawn Autopsy", kLifeForm, 24},
    {"Popper", kLifeForm, 8},
    {"Popper Autopsy", kLifeForm, 23},
    {"Skeletoid", kLifeForm, 6},
    {"Skeletoid Autopsy", kLifeForm, 21},
    {"Micronoid Aggregate", kLifeForm, 12},
    {"Micronoid Aggregate Autopsy", kLifeForm, 27},
    {"Queenspawn", kLifeForm, 11},
    {"Queenspawn Autopsy", kLifeForm, 26},
    {"Overspawn", kLifeForm, 14},
    {"Overspawn Autopsy", kLifeForm, 29},
    {"The Alien Genetic Structure", kNoGroup, 0},
    {"The Alien Life Cycle", kNoGroup, 0},
    {"The Real Alien Threat", kNoGroup, 0},
};

// Topics 33..45 are the buildings of the alien dimension and 46..58 the alien craft, named as
// the section's own built-in UFOPaedia lists (rows 16 and 17) name them.
std::span<const char* const> ResearchBuiltInList(int row) {
  for (const ValueListDef& list : kResearchLayout.lists)
    if (list.row == row && list.source == ListSource::Literal) return list.texts;
  return {};
}
std::span<const char* const> AlienBuildings() {
  return ResearchBuiltInList(16);
}
std::span<const char* const> AlienCraft() {
  return ResearchBuiltInList(17);
}

// Topics 59..83: alien agent equipment; 84..98: alien craft equipment. Each needs the item of its
// own name in store and opens that item's UFOPaedia entry.
constexpr const char* kAgentEquipmentTopics[] = {
    "Disruptor Gun",
    "Devastator Cannon",
    "Boomeroid",
    "Power Sword",
    "Brainsucker Launcher",
    "Entropy Launcher",
    "Dimension Missile Launcher",
    "Vortex Mine",
    "Dimension Destabiliser",
    "Toxigun",
    "Forceweb",
    "Psi Grenade",
    "Tracker Gun",
    "Alien Gas Grenade",
    "Structure Probe",
    "Vortex Analyser",
    "Multi-Tracker",
    "Mind Shield",
    "Mind Bender",
    "Alien Detector",
    "Personal Disruptor Shield",
    "Personal Teleporter",
    "Personal Cloaking Field",
    "Dimension Force Field",
    "Psiclone",
};
constexpr const char* kCraftEquipmentTopics[] = {
    "Disruptor Beam",      "Disruptor Cannon",    "Heavy Disruptor",    "Light Disruptor",
    "Entropy Beam",        "Stasis Field",        "Tractor Beam",       "Disruptor Bomb Launcher",
    "Multi-Bomb Launcher", "Dimension Destroyer", "Alien Blaster Bomb", "Disruptor Shield",
    "Cloaking Field",      "Teleporter",          "Dimension Shifter",
};

// What a topic needs and what it opens, as the record's fields hold them.
struct TopicValues {
  int item_group = kNoGroup;
  int64_t item = kNone;
  int research_group = 0;
  int ufopaedia_group = 0;
  int64_t ufopaedia_item = 0;
};

int IndexOf(const std::vector<std::string>& names, const char* name) {
  auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

std::vector<TopicValues> TopicTable() {
  std::vector<TopicValues> topics;
  for (size_t i = 0; i < std::size(kAlienLife); ++i) {
    const Topic& topic = kAlienLife[i];
    topics.push_back({topic.item_group, topic.item_group == kNoGroup ? kNone : topic.item, 0,
                      kPaediaAlienLife, static_cast<int64_t>(i)});
  }
  for (size_t i = 0; i < AlienBuildings().size(); ++i) {
    topics.push_back({kNoGroup, kNone, i < 9 ? 0 : 1, kPaediaAlienBuildings, static_cast<int64_t>(i)});
  }
  for (size_t i = 0; i < AlienCraft().size(); ++i) {
    topics.push_back({kNoGroup, kNone, 1, kPaediaAlienCraft, static_cast<int64_t>(i)});
  }
  std::vector<std::string> items = AgentItemNames();
  for (const char* name : kAgentEquipmentTopics) {
    int item = IndexOf(items, name);
    topics.push_back({kAgentEquipment, item, 1, kPaediaAgentEquipment, item});
  }
  std::vector<std::string> equipment = VehicleEquipmentNames();
  for (const char* name : kCraftEquipmentTopics) {
    int item = IndexOf(equipment, name);
    topics.push_back({kVehicleEquipment, item, 1, kPaediaVehicleEquipment, item});
  }
  return topics;
}

// Earlier topics make a coherent tree: an autopsy needs its life form, a life form or alien
// building needs earlier ones of its kind, alien craft and equipment need earlier craft or
// equipment.
int64_t TechPrerequisite(int topic, int slot, Random& random) {
  if (topic < 30 && topic % 2 == 1) return slot == 0 ? topic - 1 : kNone;
  if (topic == 0 || slot == 2 || !random.Chance(slot == 0 ? 80 : 35)) return kNone;
  int family_start = topic < 33 ? 0 : topic < 46 ? 33 : 46;
  if (topic == family_start) return kNone;
  return random.Between(family_start, topic - 1);
}

// The record of one topic.
void SetTopic(SectionContent& content, int r, const TopicValues& topic, Random& random) {
  const bool second_item = topic.item_group == kLifeForm && r % 2 == 1 && random.Chance(30);
  content.Set(r, "Lab Size Needed", r >= 46 ? 1 : random.Between(0, 1));
  content.Set(r, "Item Prerequisite Modifier", random.Chance(20) ? 1 : 0);  // All, Any
  content.Set(r, "Tech Prerequisite Modifier", random.Chance(10) ? 4 : random.Chance(25) ? 1 : 0);
  content.Set(r, "Item Prerequisite 1 Group", topic.item_group);
  content.Set(r, "Item Prerequisite 2 Group", second_item ? kLifeForm : kNoGroup);
  content.Set(r, "Item Prerequisite 3 Group", kNoGroup);
  content.Set(r, "Item Prerequisite 1", topic.item);
  content.Set(r, "Item Prerequisite 2", second_item ? topic.item - 15 : kNone);  // the dead one
  content.Set(r, "Item Prerequisite 3", kNone);
  content.Set(r, "Tech Prerequisite 1", TechPrerequisite(r, 0, random));
  content.Set(r, "Tech Prerequisite 2", TechPrerequisite(r, 1, random));
  content.Set(r, "Tech Prerequisite 3", TechPrerequisite(r, 2, random));
  content.Set(r, "Score", random.Between(2, 60) * 5);
  content.Set(r, "Skill Hours", random.Between(6, 120) * 50);
  content.Set(r, "Research Group", topic.research_group);
  content.Set(r, "UFOPaedia Group", topic.ufopaedia_group);
  content.Set(r, "UFOPaedia Item", topic.ufopaedia_item);
}

}  // namespace

std::vector<std::string> ResearchTopicNames() {
  std::vector<std::string> names;
  for (const Topic& topic : kAlienLife) names.emplace_back(topic.name);
  for (const char* name : AlienBuildings()) names.emplace_back(name);
  for (const char* name : AlienCraft()) names.emplace_back(name);
  for (const char* name : kAgentEquipmentTopics) names.emplace_back(name);
  for (const char* name : kCraftEquipmentTopics) names.emplace_back(name);
  return names;
}

std::string ResearchValues(SectionContent& content) {
  const std::vector<TopicValues> topics = TopicTable();
  if (std::string mismatch = CountMismatch(content, topics.size(), "topics"); !mismatch.empty())
    return mismatch;
  Random random(0x5E5EA4C4);
  for (int r = 0; r < content.Records(); ++r) SetTopic(content, r, topics[static_cast<size_t>(r)], random);
  return "";
}

}  // namespace quord::demo
