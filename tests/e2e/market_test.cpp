// The Market through the real program: opened from the cityscape rules menu, values typed into
// the first record of each of its three runs and saved on every edition, the 34th vehicle type
// renamed within its one-name block, and a swap that overfills that block refused at the save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/editions.h"
#include "support/run_quord.h"

namespace quord::testing {
namespace {

constexpr int kRecordSize = 22;
constexpr int kBasePriceOffset = 2;

std::string Repeat(const std::string& key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += " " + key;
  return keys;
}

const std::string kOpenMarket = "Enter" + Repeat("Down", 20) + " Enter";

// Where a record of the market lies: three runs after the entry.
int64_t RecordAt(int edition, int record) {
  const int64_t table = kUfoOffsetTables[edition][42] - 1;
  if (record < 83) return table + int64_t{record} * kRecordSize;
  if (record < 98) return table + 1828 + int64_t{record - 83} * kRecordSize;
  return table + 3128 + int64_t{record - 98} * kRecordSize;
}

std::string ZeroTerminatedAt(const std::string& bytes, int64_t at) {
  const size_t end = bytes.find('\0', static_cast<size_t>(at));
  return bytes.substr(static_cast<size_t>(at), end - static_cast<size_t>(at));
}

// From the record list, the Base Price of the current record typed in, back on the record list.
std::string TypeBasePrice(int64_t price) {
  return " Right Home Down Enter \"" + std::to_string(price) + "\" Enter Left";
}

class MarketOnEdition : public ::testing::TestWithParam<int> {};

TEST_P(MarketOnEdition, ThePricesOfEachRunAreSavedWhereTheRunLies) {
  const int edition = GetParam();
  DemoFolder game(edition);
  const std::string ufo = ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE");
  const std::string tac = ReadFileBytes(game / "TACEXE" / "TACP.EXE");
  // Records 82 (the last of the first run), 83 (the first of the second) and 98 (of the third).
  const std::string keys = kOpenMarket + " PgDn PgDn" + Repeat("Down", 16) + TypeBasePrice(111111) + " Down" +
                           TypeBasePrice(222222) + Repeat("Down", 15) + TypeBasePrice(333333) + " dump S Esc";
  RunResult run = game.Keys(keys);
  ASSERT_EQ(run.status, 0) << run.err;
  const ScreenText edited = Screens(run.out).front();
  EXPECT_EQ(Cells(edited, 3, 38, 10), "Base Price");
  EXPECT_EQ(Cells(edited, 3, 93, 6), "333333");
  EXPECT_TRUE(ScreenHas(FinalScreen(run), " Edit Cityscape (UFO2P.EXE) ")) << "nothing left to save";

  const std::string after = ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE");
  const struct {
    int record;
    uint64_t price;
  } prices[] = {{82, 111111}, {83, 222222}, {98, 333333}};
  std::vector<ByteRange> changed;
  for (const auto& p : prices) {
    const int64_t at = RecordAt(edition, p.record) + kBasePriceOffset;
    EXPECT_EQ(ReadLittleEndian(after, at, 4), p.price) << "record " << p.record;
    changed.push_back({at, 4});
  }
  EXPECT_TRUE(ChangedOnlyWithin(ufo, after, changed));
  EXPECT_EQ(ReadFileBytes(game / "TACEXE" / "TACP.EXE"), tac);
}

INSTANTIATE_TEST_SUITE_P(AllEditions, MarketOnEdition, ::testing::Values(0, 1, 2, 3, 4));

// The 34th vehicle type has its own name block; a shorter name leaves the rest of it as blanks.
TEST(Market, TheOneNameOfThe34thVehicleTypeIsRenamedInItsOwnBlock) {
  DemoFolder game;
  const std::string ufo = ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE");
  const int64_t block = kUfoOffsetTables[0][15] - 1;
  const std::string name = ZeroTerminatedAt(ufo, block);
  ASSERT_GT(name.size(), 5u);
  RunResult run = game.Keys(kOpenMarket + Repeat("Down", 33) + " dump Enter \"Spawn\" Enter dump S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<ScreenText> screens = Screens(run.out);
  ASSERT_GE(screens.size(), 2u);
  // Record 33 heads the second page.
  EXPECT_EQ(Cells(screens[0], 2, 3, static_cast<int>(name.size())), name);
  EXPECT_EQ(Cells(screens[1], 2, 3, 6), "Spawn ");
  EXPECT_TRUE(ScreenHas(FinalScreen(run), " Edit Cityscape (UFO2P.EXE) "));

  const std::string after = ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE");
  EXPECT_EQ(ZeroTerminatedAt(after, block), "Spawn" + std::string(name.size() - 5, ' '));
  EXPECT_TRUE(ChangedOnlyWithin(ufo, after, {{block, static_cast<int64_t>(name.size())}}));
}

// Swapping the last vehicle with the 34th vehicle type moves a longer name into the one-name block:
// the save is refused, the group's record is marked, and nothing is written.
TEST(Market, ANameGroupPastItsRoomBlocksTheSave) {
  DemoFolder game;
  const std::string ufo = ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE");
  RunResult run = game.Keys(kOpenMarket + Repeat("Down", 32) + " C Down S S Up colors Esc Down Enter");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<ScreenText> screens = Screens(run.out);
  ASSERT_GE(screens.size(), 1u);
  const ScreenText& colours = screens.front();
  EXPECT_EQ(colours[34].substr(2 * 2, 2), "40") << "record 33, in the group too long, in red";
  EXPECT_EQ(colours[2].substr(2 * 2, 2), "70") << "record 1, in a group that fits";
  EXPECT_TRUE(ScreenHas(FinalScreen(run), " Edit Cityscape (UFO2P.EXE) ")) << "left without saving";
  EXPECT_EQ(ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE"), ufo);
}

}  // namespace
}  // namespace quord::testing
