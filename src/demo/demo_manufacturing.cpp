// The 43 production rules of the demo city executable, set by the Manufacturing section's field
// names. Each rule costs between about half and a little more than the market price of what it makes, so the
// profit calculator shows gains and losses; alien items need their own research topic.
#include <algorithm>
#include <string>
#include <vector>

#include "data/market.h"
#include "demo/demo_sections.h"

namespace quord::demo {

namespace {

constexpr int64_t kNone = 65535;
constexpr int kNoParts = 255;  // anything else makes the game flash a window

enum ItemGroup { kVehicleEquipment = 0, kAgentEquipment = 1, kVehicleAmmo = 2, kVehicles = 3 };
constexpr int kFirstWeaponItem = 15;  // agent items before it are armour

// The research topics that open the alien craft technology (Propulsion, Control Systems, Energy
// Source), which the human craft and the armour of alien make are built on.
constexpr int kFirstCraftTechTopic = 56;
constexpr int kLastCraftTechTopic = 58;

int MarketRecordOf(const ProducedItem& produced) {
  return MarketRecordOfItem(produced.group, produced.item);
}

// The topic of the item's own name when there is one (the alien items), else one of the craft
// technologies for vehicles and armour, else none.
int64_t FirstTechPrerequisite(const std::string& item_name, bool advanced, Random& random) {
  std::vector<std::string> topics = ResearchTopicNames();
  auto topic = std::find(topics.begin(), topics.end(), item_name);
  if (topic != topics.end()) return topic - topics.begin();
  return advanced ? random.Between(kFirstCraftTechTopic, kLastCraftTechTopic) : kNone;
}

// Hours by the kind of item: ammunition is quick, vehicles take longest.
int64_t SkillHours(const ProducedItem& produced, Random& random) {
  switch (produced.group) {
    case kVehicleAmmo:
      return random.Between(2, 12) * 25;
    case kAgentEquipment:
      return random.Between(4, 40) * 25;
    case kVehicleEquipment:
      return random.Between(10, 60) * 50;
    default:
      return random.Between(40, 160) * 50;
  }
}

// Between 55% and 125% of the price, in steps of 10 credits.
int64_t ManufacturingCost(int64_t market_price, Random& random) {
  int64_t cost = market_price * random.Between(55, 125) / 100;
  return std::max<int64_t>(10, cost / 10 * 10);
}

void SetRule(SectionContent& content, int r, const ProducedItem& item, const std::string& name,
             std::span<const int64_t> market_prices, Random& random) {
  const bool advanced =
      item.group == kVehicles || (item.group == kAgentEquipment && item.item < kFirstWeaponItem);
  const size_t market = static_cast<size_t>(MarketRecordOf(item));
  const int64_t price = market < market_prices.size() ? market_prices[market] : 0;
  content.Set(r, "Manufacturable", random.Chance(90) ? 1 : 0);
  content.Set(r, "Skill Hours", SkillHours(item, random));
  content.Set(r, "Tech Prerequisite Modifier", random.Chance(20) ? 1 : 0);  // All, Any
  content.Set(r, "Tech Prerequisite 1", FirstTechPrerequisite(name, advanced, random));
  content.Set(r, "Tech Prerequisite 2", kNone);
  content.Set(r, "Tech Prerequisite 3", kNone);
  content.Set(r, "Parts Needed to Build Item (?)", kNoParts);
  content.Set(r, "Manufacturing Cost", ManufacturingCost(price, random));
  content.Set(r, "Item Group", item.group);
  content.Set(r, "Item", item.item);
  content.Set(r, "Lab Size Needed", advanced ? 1 : random.Between(0, 1));
}

}  // namespace

std::string ManufacturingValues(SectionContent& content) {
  const std::span<const ProducedItem> produced = ProducedItems();
  const std::vector<std::string> names = ManufacturingNames();
  if (std::string mismatch = CountMismatch(content, produced.size(), "produced items"); !mismatch.empty()) {
    return mismatch;
  }
  const std::vector<int64_t> market_prices = CityMarketBasePrices();
  Random random(0x4D414E55);
  for (int r = 0; r < content.Records(); ++r) {
    SetRule(content, r, produced[static_cast<size_t>(r)], names[static_cast<size_t>(r)], market_prices,
            random);
  }
  return "";
}

}  // namespace quord::demo
