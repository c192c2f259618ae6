// Market on a small synthetic city executable of the English pentium edition: the three runs of
// records and the gaps between them, the five name groups with their budgets and backups, the
// 34th vehicle type's name trimmed, a group past its room refusing the save, and the base prices
// that Manufacturing's profit calculator reads through the same layout.
#include "sections/rules/market.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/editions.h"
#include "engine/browse.h"
#include "engine/save.h"
#include "sections/rules/section_table.h"
#include "sections/section_fixture.h"
#include "support/byte_checks.h"

namespace quord {
namespace {

using namespace testing;

constexpr int kGapMarker = 0xEE;  // what the bytes between the runs hold

// The five name blocks the market reads, in group order.
struct NameBlock {
  int index;
  const char* stem;
  int count;
  int spare;
};
constexpr NameBlock kBlocks[] = {
    {7, "Vehicle", 33, 2}, {15, "", 1, 0}, {4, "Equipment", 49, 3}, {12, "Ammo", 15, 1}, {3, "Item", 87, 4},
};
// The 34th vehicle type's one name, stored with blanks around it.
constexpr const char* kExtraVehicle = "  Overspawn ";

void WriteExecutable(const fs::path& path, bool backup) {
  ImageWriter image(path, kEditions[kEdition].ufo_size);
  image.Bytes(UfoAt(42), std::string(3128 + 87 * 22, static_cast<char>(kGapMarker)));
  const std::string old = backup ? "Old " : "";
  for (const NameBlock& block : kBlocks) {
    const std::vector<std::string> names = block.count == 1
                                               ? std::vector<std::string>{old + kExtraVehicle}
                                               : Numbered(old + block.stem, block.count, block.spare);
    image.Strings(UfoAt(block.index), names);
  }
  WriteSynthetic(image, kMarketLayout, Executable::City, backup);
}

class MarketTest : public SectionFixture {
 protected:
  MarketTest() : SectionFixture("market") {
    WriteExecutable(ufo(), false);
    WriteExecutable(dir_ / "UFO2P.BAK", true);
  }
  void Load() {
    OpenCityAlone();
    LoadSection(editor_, kMarketLayout);
    DescribeLayout(editor_, kMarketLayout);
  }
};

TEST_F(MarketTest, RecordsLieInThreeRunsWithTheGapsBetweenThem) {
  Load();
  const SectionState& s = state();
  EXPECT_EQ(s.LastRecord, 184);
  EXPECT_EQ(s.LastField[0], 6);
  EXPECT_EQ(s.ValueListMax, 184);
  EXPECT_EQ(s.CopySource, kNoCopySource);
  EXPECT_EQ(s.ViewKind, 0);
  EXPECT_EQ(s.NameMode, 1);
  EXPECT_EQ(s.MirrorPass, 0);
  const int64_t table = UfoAt(42);
  EXPECT_EQ(s.FieldPositions(0, 0), table);
  EXPECT_EQ(s.FieldPositions(83, 0), s.FieldPositions(82, 0) + 22 + 2) << "two bytes after record 82";
  EXPECT_EQ(s.FieldPositions(98, 0), table + 3128);
  EXPECT_EQ(s.FieldPositions(184, 6), table + 3128 + 86 * 22 + 18);
  for (int r : {0, 82, 83, 97, 98, 184}) {
    EXPECT_EQ(s.RecordColour[r], 7);
    for (int f = 0; f <= 6; ++f) {
      const int width = s.SpecOf(r, f).width;
      EXPECT_EQ(s.FieldValues(r, f), Synthetic(r, f, width, false, false)) << r << "," << f;
      EXPECT_EQ(s.BackupValues(r, f), Synthetic(r, f, width, false, true)) << r << "," << f;
    }
  }
  state().CurrentRecord = 98;
  EXPECT_EQ(SectionValueText(editor_, 1), std::to_string(s.FieldValues(98, 1))) << "numbers only";
}

TEST_F(MarketTest, NamesComeFromFiveGroupsEachWithItsBudget) {
  Load();
  const SectionState& s = state();
  ASSERT_EQ(s.NameBudget.size(), 5u);
  const int first_records[] = {0, 33, 34, 83, 98};
  for (int g = 0; g < 5; ++g) {
    const NameBlock& block = kBlocks[g];
    SCOPED_TRACE("group " + std::to_string(g));
    EXPECT_EQ(s.NameBudget[g][1], block.index);
    const int first = first_records[g], last = first + block.count - 1;
    EXPECT_EQ(s.NameGroup[first], g);
    EXPECT_EQ(s.NameGroup[last], g);
    if (block.count > 1) {
      EXPECT_EQ(s.NameBudget[g][0], block.spare);
      EXPECT_EQ(s.TextGrid[last][0], std::string(block.stem) + " " + std::to_string(block.count - 1));
      EXPECT_EQ(s.TextGrid[first][2], "Old " + std::string(block.stem) + " 0") << "the backup's name";
    }
  }
  // The 34th vehicle type's name is trimmed like every other (Vehicles shows it as stored); its
  // blanks are the group's spare room.
  EXPECT_EQ(s.TextGrid[33][0], "Overspawn");
  EXPECT_EQ(s.TextGrid[33][1], "Overspawn");
  EXPECT_EQ(s.TextGrid[33][2], "Old   Overspawn ");
  EXPECT_EQ(s.NameBudget[1][0], 3);
}

TEST_F(MarketTest, ARenamedNameKeepsItsBlocksLengthAndTheOtherBlocks) {
  Load();
  const std::string before = ReadAll(ufo());
  state().TextGrid[33][0] = "Overspawner";  // two of its three spare bytes
  state().NameBudget[1][0] -= 2;
  ASSERT_EQ(SaveChanges(editor_, 1), 1);
  const std::string after = ReadAll(ufo());
  EXPECT_EQ(after.substr(static_cast<size_t>(UfoAt(15)), 13), std::string("Overspawner \0", 13));
  EXPECT_TRUE(ChangedOnlyWithin(before, after, {{UfoAt(15), 12}}));
  EXPECT_FALSE(SectionChanged(editor_));
}

TEST_F(MarketTest, AGroupPastItsRoomBlocksTheSave) {
  Load();
  const std::string before = ReadAll(ufo());
  state().TextGrid[33][0] = "Overspawn Queen";  // 6 more characters than the name, 3 spare bytes
  state().NameBudget[1][0] -= 6;
  state().FieldValues(0, 1) += 1;
  EXPECT_EQ(SaveChanges(editor_, 0), 0);
  EXPECT_EQ(ReadAll(ufo()), before) << "nothing written, the values neither";
  for (int r : {0, 32, 34, 184}) EXPECT_EQ(state().RecordColour[r], 7) << r;
  EXPECT_EQ(state().RecordColour[33], 4) << "the records of the group too long are marked";
}

// Manufacturing's profit calculator reads the base prices through the market's layout: the same
// values the Market section loads from the same file.
TEST_F(MarketTest, BasePricesAreTheBasePriceOfEveryRecord) {
  Load();
  const std::vector<std::vector<int64_t>> prices = ReadMarketBasePrices(editor_);
  ASSERT_EQ(prices.size(), 185u);
  for (int r = 0; r < 185; ++r) {
    ASSERT_EQ(prices[static_cast<size_t>(r)].size(), 1u);
    EXPECT_EQ(prices[static_cast<size_t>(r)][0], state().FieldValues(r, 1)) << "record " << r;
  }
}

TEST(MarketLayout, IsTheCityRulesMarket) {
  EXPECT_EQ(SectionOf(SectionId::Market).city, &kMarketLayout);
  EXPECT_EQ(SectionOf(SectionId::Market).battle, nullptr);
  EXPECT_EQ(MainTableIndex(SectionOf(SectionId::Market), false), 42);
}

}  // namespace
}  // namespace quord
