// The Manufacturing blocks of the demo city executable, placed through the Manufacturing
// section's own layout: the 43 production rules at the offset index the layout gives. Each rule
// costs between about half and a little more than the market price of what it makes, so the
// profit calculator shows gains and losses; alien items need their own research topic.
#include "demo/demo_manufacturing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/market.h"
#include "sections/rules/manufacturing.h"

namespace quord::demo {

namespace {

constexpr int kRuleCount = 43;
constexpr int kFieldCount = 19;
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

std::string RuleRecords(const SectionLayout& layout, std::span<const int64_t> market_prices,
                        std::string& error) {
  const RecordRun& run = layout.runs[0];
  std::span<const FieldDef> fields = layout.types[static_cast<size_t>(run.record_type)].fields;
  std::span<const ProducedItem> produced = ProducedItems();
  std::vector<std::string> names = ManufacturingNames();
  if (run.count != kRuleCount || fields.size() != kFieldCount || produced.size() != kRuleCount) {
    error = "the Manufacturing layout has " + std::to_string(run.count) + " records of " +
            std::to_string(fields.size()) + " fields; the demo rules expect 43 of 19";
    return "";
  }
  Random random(0x4D414E55);
  std::string bytes(static_cast<size_t>(run.count) * static_cast<size_t>(run.record_size), '\0');
  for (int r = 0; r < run.count; ++r) {
    const ProducedItem& item = produced[static_cast<size_t>(r)];
    const bool advanced =
        item.group == kVehicles || (item.group == kAgentEquipment && item.item < kFirstWeaponItem);
    const size_t market = static_cast<size_t>(MarketRecordOf(item));
    const int64_t price = market < market_prices.size() ? market_prices[market] : 0;
    const int64_t values[kFieldCount] = {
        random.Chance(90) ? 1 : 0,  // manufacturable
        SkillHours(item, random),
        0,  // unused
        0,
        random.Chance(20) ? 1 : 0,  // tech modifier: All, Any
        FirstTechPrerequisite(names[static_cast<size_t>(r)], advanced, random),
        kNone,
        kNone,
        kNoParts,
        0,  // unused
        0,
        0,
        0,
        0,
        0,
        ManufacturingCost(price, random),
        item.group,
        item.item,
        advanced ? 1 : random.Between(0, 1),  // lab size
    };
    for (size_t f = 0; f < fields.size(); ++f) {
      PutValue(bytes, static_cast<int64_t>(r) * run.record_size + fields[f].offset, fields[f].width,
               values[f]);
    }
  }
  return bytes;
}

}  // namespace

void AddManufacturingBlocks(ExeBlocks& exe, std::span<const int64_t> market_prices) {
  const SectionLayout& layout = kManufacturingLayout;
  const NameBlockDef& names = layout.names[0];
  if (names.count != static_cast<int>(ManufacturingNames().size())) {
    exe.Fail("the Manufacturing layout reads " + std::to_string(names.count) + " rule names; the demo has " +
             std::to_string(ManufacturingNames().size()));
    return;
  }
  exe.RequireList(names.start.ufo_index, names.count, "Manufacturing names");

  const RecordRun& run = layout.runs[0];
  std::string error;
  std::string records = RuleRecords(layout, market_prices, error);
  if (!error.empty()) return exe.Fail(error);
  exe.Add(run.start.ufo_index, "Manufacturing records", records);

  for (const ValueListDef& list : layout.lists) {
    if (list.source != ListSource::Strings) continue;
    exe.RequireList(list.start.ufo_index, list.count, "Manufacturing list row " + std::to_string(list.row));
  }
  exe.RequireList(15, 1, "Manufacturing's 34th vehicle type");
}

}  // namespace quord::demo
