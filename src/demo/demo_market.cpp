// The market of the demo game: for every thing sold a base price by its kind (vehicles are dear,
// ammunition cheap), sale from the first weeks on, and a small weekly stock increase. Things of
// alien make are never on sale and have no stock. The city executable's market is set by the
// Market section's field names; the city saved games hold the same kind of records after some
// weeks of play, when prices and stock have moved.
#include <string>
#include <vector>

#include "data/market.h"
#include "demo/demo_sections.h"

namespace quord::demo {

namespace {

constexpr int kUfoTypes = 10;
constexpr int kOverspawn = 33;
constexpr int kFirstVehicleEquipment = 34;
constexpr int kFirstVehicleAmmo = 83;
constexpr int kFirstAgentEquipment = 98;

// One market record's values, in the order of its fields.
struct MarketEntry {
  int64_t available_from_week;
  int64_t base_price;
  int64_t minimum_increase;
  int64_t maximum_increase;
  int64_t current_price;
  int64_t current_stock;
  int64_t last_week_stock;
};

MarketEntry MarketEntryOf(int record, Random& random, bool running_game) {
  const int64_t unit = record < kFirstVehicleEquipment ? 20000
                       : record < kFirstVehicleAmmo    ? 2000
                       : record < kFirstAgentEquipment ? 100
                                                       : 500;
  const bool alien = record < kUfoTypes || record == kOverspawn ||
                     (record >= kFirstAgentEquipment && IsAlienItem(record - kFirstAgentEquipment));
  MarketEntry entry{};
  entry.base_price = random.Between(1, 40) * unit;
  entry.current_stock = alien ? 0 : random.Between(0, 30);
  entry.available_from_week = alien ? 0 : random.Chance(70) ? 1 : random.Between(2, 20);
  entry.minimum_increase = alien ? 0 : random.Between(0, 3);
  entry.maximum_increase = alien ? 0 : random.Between(4, 10);
  entry.current_price = running_game ? entry.base_price * random.Between(80, 130) / 100 : entry.base_price;
  entry.last_week_stock = running_game ? random.Between(0, 30) : entry.current_stock;
  return entry;
}

// The 185 records of the city executable, the same each time they are asked for.
std::vector<MarketEntry> CityMarketEntries() {
  Random random(0x4D41524B);
  std::vector<MarketEntry> entries;
  for (int r = 0; r < kMarketRecords; ++r) entries.push_back(MarketEntryOf(r, random, false));
  return entries;
}

}  // namespace

std::string MarketRecord(int record, Random& random, bool running_game) {
  const MarketEntry entry = MarketEntryOf(record, random, running_game);
  std::string bytes(22, '\0');
  PutValue(bytes, 0, 2, entry.available_from_week);
  PutValue(bytes, 2, 4, entry.base_price);
  PutValue(bytes, 6, 2, entry.minimum_increase);
  PutValue(bytes, 8, 2, entry.maximum_increase);
  PutValue(bytes, 10, 4, entry.current_price);
  PutValue(bytes, 14, 4, entry.current_stock);
  PutValue(bytes, 18, 4, entry.last_week_stock);
  return bytes;
}

std::vector<int64_t> CityMarketBasePrices() {
  std::vector<int64_t> prices;
  for (const MarketEntry& entry : CityMarketEntries()) prices.push_back(entry.base_price);
  return prices;
}

std::string MarketValues(SectionContent& content) {
  const std::vector<MarketEntry> entries = CityMarketEntries();
  if (std::string mismatch = CountMismatch(content, entries.size(), "things on sale"); !mismatch.empty()) {
    return mismatch;
  }
  for (int r = 0; r < content.Records(); ++r) {
    const MarketEntry& entry = entries[static_cast<size_t>(r)];
    content.Set(r, "Available From Week", entry.available_from_week);
    content.Set(r, "Base Price", entry.base_price);
    content.Set(r, "Minimum Stock Increase", entry.minimum_increase);
    content.Set(r, "Maximum Stock Increase", entry.maximum_increase);
    content.Set(r, "Current Price", entry.current_price);
    content.Set(r, "Current Stock", entry.current_stock);
    content.Set(r, "Last Week Stock (?)", entry.last_week_stock);
  }
  return "";
}

}  // namespace quord::demo
