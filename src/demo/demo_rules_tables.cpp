// The rule tables of the demo executables that no section's layout describes yet (their sections
// are still to be built): record counts and sizes as the game holds them, values in plausible
// ranges. Each table has its own fixed seed, so every edition holds the same rules, as the real
// editions do.
#include <algorithm>
#include <array>

#include "data/market.h"
#include "demo/demo_parts.h"

namespace quord::demo {

// How many slots each of the 24 equipment layouts has.
constexpr int kLayoutSlots[] = {12, 6, 5,  7,  8, 14, 16, 6, 3, 8, 10, 5,
                                9,  9, 12, 16, 4, 8,  5,  4, 7, 9, 3,  10};

// The UFOs and the Overspawn use the UFO layout; the human craft use the layout of their own name,
// which follow in the order of the vehicle types.
int LayoutOfVehicle(int vehicle) {
  return vehicle < 10 || vehicle == 33 ? 0 : vehicle - 9;
}
int LayoutSlotCount(int layout) {
  return kLayoutSlots[layout];
}

bool IsAlienItem(int item) {
  return (item >= 28 && item <= 50 && item != 42) || (item >= 64 && item <= 78) || item >= 81;
}

namespace {

constexpr int kUfoTypes = 10;

int64_t Offset(int record, int size, int field_offset) {
  return static_cast<int64_t>(record) * size + field_offset;
}


// ---- Market, facilities, base layouts ---------------------------------------------------------

std::string BaseLayoutRecords() {
  Random random(0x42415345);
  std::string bytes(16 * 64, '\0');
  for (int l = 0; l < 16; ++l) {
    int lift_row = static_cast<int>(random.Between(2, 5));
    int lift_column = static_cast<int>(random.Between(2, 5));
    for (int i = 0; i < 64; ++i) {
      int row = i / 8;
      int column = i % 8;
      bool corridor =
          (row == lift_row && column >= 1 && column <= 6) || (column == lift_column && row >= 1 && row <= 6);
      int tile = row == lift_row && column == lift_column ? 2 : corridor ? 1 : 0;
      PutValue(bytes, l * 64 + i, 1, tile);
    }
  }
  return bytes;
}

// ---- Sounds ------------------------------------------------------------------------------------

// The 215 sound entries: a 38-byte name padded with blanks, then the sample's file name, length and
// rate in the 26 bytes the editor skips.
std::string SoundRecords() {
  std::vector<std::string> names = SoundNames();
  std::string bytes(names.size() * 64, '\0');
  for (size_t i = 0; i < names.size(); ++i) {
    int64_t base = static_cast<int64_t>(i) * 64;
    std::string name = names[i];
    name.resize(38, ' ');
    PutText(bytes, base, 38, name);
    std::string file = "SND" + std::to_string(10000 + i).substr(1) + ".RAW";
    PutText(bytes, base + 38, 14, file);
    PutValue(bytes, base + 52, 4, 4000 + static_cast<int64_t>(i) * 377 % 60000);
    PutValue(bytes, base + 56, 2, i % 3 == 0 ? 22050 : 11025);
  }
  return bytes;
}

}  // namespace

std::string FacilityRecords(Random& random) {
  constexpr int kSize = 16;
  std::string bytes(34 * kSize, '\0');
  for (int r = 0; r < 34; ++r) {
    bool ground = r < 16;  // earth and corridors
    PutValue(bytes, Offset(r, kSize, 0), 4,
             r == 0              ? 0
             : ground || r == 16 ? 5000
                                 : random.Between(6, 60) * 5000);
    PutValue(bytes, Offset(r, kSize, 4), 1, r);
    PutValue(bytes, Offset(r, kSize, 5), 1, ground || r == 16 ? 1 : random.Between(1, 2));
    PutValue(bytes, Offset(r, kSize, 6), 1, r == 0 ? 0 : random.Between(2, 20));
    PutValue(bytes, Offset(r, kSize, 8), 2, ground ? 0 : random.Between(1, 50) * 100);
    PutValue(bytes, Offset(r, kSize, 10), 2, ground ? 0 : random.Between(1, 10) * 5);
    PutValue(bytes, Offset(r, kSize, 12), 1, random.Between(0, 3));
    PutValue(bytes, Offset(r, kSize, 13), 1, r > 16 ? 1 : 0);
    PutValue(bytes, Offset(r, kSize, 14), 1, random.Between(0, 2));
  }
  return bytes;
}

// One market record: vehicles 0..33, vehicle equipment 34..82, vehicle ammunition 83..97, agent
// equipment 98..184. In a running game the prices and stock have moved from where they began.
std::string MarketRecord(int record, Random& random, bool running_game) {
  int64_t unit = record < 34 ? 20000 : record < 83 ? 2000 : record < 98 ? 100 : 500;
  bool alien = record < kUfoTypes || record == 33 || (record >= 98 && IsAlienItem(record - 98));
  int64_t price = random.Between(1, 40) * unit;
  int64_t stock = alien ? 0 : random.Between(0, 30);
  std::string bytes(22, '\0');
  PutValue(bytes, 0, 2, alien ? 0 : random.Chance(70) ? 1 : random.Between(2, 20));
  PutValue(bytes, 2, 4, price);
  PutValue(bytes, 6, 2, alien ? 0 : random.Between(0, 3));
  PutValue(bytes, 8, 2, alien ? 0 : random.Between(4, 10));
  PutValue(bytes, 10, 4, running_game ? price * random.Between(80, 130) / 100 : price);
  PutValue(bytes, 14, 4, stock);
  PutValue(bytes, 18, 4, running_game ? random.Between(0, 30) : stock);
  return bytes;
}

namespace {

// The 185 market records of the city executable, the same each time they are asked for.
std::vector<std::string> CityMarketRecords() {
  Random random(0x4D41524B);
  std::vector<std::string> records;
  for (int r = 0; r < kMarketRecords; ++r) records.push_back(MarketRecord(r, random, false));
  return records;
}

}  // namespace

// The base price of each market record, which Manufacturing's costs are set around.
std::vector<int64_t> CityMarketBasePrices() {
  const std::vector<std::string> records = CityMarketRecords();
  std::vector<int64_t> prices;
  for (const std::string& record : records) {
    int64_t price = 0;
    for (int i = kMarketPriceOffset + 3; i >= kMarketPriceOffset; --i) {
      price = price * 256 + static_cast<uint8_t>(record[static_cast<size_t>(i)]);
    }
    prices.push_back(price);
  }
  return prices;
}

namespace {

// The market of the city executable lies in three runs from UfoOffsets[42], where the
// Manufacturing section reads its base prices.
void AddMarket(ExeBlocks& ufo) {
  std::vector<std::string> records = CityMarketRecords();
  const int64_t table = UfoOffset(ufo.Edition(), kMarketIndex);
  for (size_t run = 0; run < std::size(kMarketRuns); ++run) {
    const int first = kMarketRuns[run].first_record;
    const int end = run + 1 < std::size(kMarketRuns) ? kMarketRuns[run + 1].first_record : kMarketRecords;
    std::string bytes;
    for (int r = first; r < end; ++r) bytes += records[static_cast<size_t>(r)];
    ufo.AddAt(table + kMarketRuns[run].table_offset,
              "UfoOffsets[42] + " + std::to_string(kMarketRuns[run].table_offset) + " Market records " +
                  std::to_string(first) + ".." + std::to_string(end - 1),
              bytes);
  }
}

}  // namespace

void AddRuleTables(ExeBlocks& ufo) {
  AddMarket(ufo);
  Random facilities(0x46414349);
  ufo.Add(43, "Facilities records", FacilityRecords(facilities));
  ufo.Add(44, "Base Layouts records", BaseLayoutRecords());
  ufo.Add(64, "sound names", SoundRecords());
}

}  // namespace quord::demo
