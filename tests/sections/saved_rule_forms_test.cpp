// The saved-game forms of the market, the facilities and the buildings, on a small hand-made city
// saved game: the market's two runs (no gap before record 83, the second run at its own offset),
// the facility names read from UFO2P.EXE and renamed there, and the buildings that never
// move because other tables of the saved game name them by number.
#include <gtest/gtest.h>

#include <string>

#include "engine/save.h"
#include "sections/rules/facilities.h"
#include "sections/rules/market.h"
#include "sections/savegames/city_save_tables.h"
#include "sections/savegames/saved_buildings.h"
#include "sections/section_fixture.h"

namespace quord::testing {
namespace {

constexpr int64_t kCitySaveSize = 444928;
constexpr int64_t kUfoSize = 2861464;  // edition 0
constexpr int kMarketRecordSize = 22;
constexpr int kFacilityRecordSize = 16;

uint64_t LittleEndian(const std::string& bytes, int64_t offset, int width) {
  uint64_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[offset + i]);
  return value;
}

// UFO2P.EXE with every name block these sections read, the names padded with blanks; a city saved
// game of zero bytes but what a test puts there.
class SavedRuleFormsTest : public SectionFixture {
 protected:
  SavedRuleFormsTest() : SectionFixture("saved-forms"), save_(static_cast<size_t>(kCitySaveSize), '\0') {
    ImageWriter exe(ufo(), kUfoSize);
    exe.Strings(UfoAt(7), Numbered(" Craft", 33));
    exe.Strings(UfoAt(15), {"Spawn Pod "});
    exe.Strings(UfoAt(4), Numbered("Gear", 49));
    exe.Strings(UfoAt(12), Numbered("Ammo", 15));
    exe.Strings(UfoAt(3), Numbered("Kit", 87, 4));
    exe.Strings(UfoAt(8), Numbered(" Room", 20, 2));
    exe.Strings(UfoAt(2), {"Small", "Large"});
    exe.Strings(UfoAt(kBuildingNamesIndex), Numbered("Tower", kBuildingTypeNameCount));
    exe.Strings(UfoAt(48), Numbered("Use", 59));
    exe.Strings(UfoAt(kOrganisationNamesIndex), Numbered("Org", 28));
  }
  void Put(int64_t offset, int64_t value, int width) {
    for (int i = 0; i < width; ++i) save_[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  }
  void Open(const SectionLayout& layout) {
    SectionState& s = state();
    s.CloseAllFiles();
    std::ofstream(dir_ / "SAVEGAME.00", std::ios::binary | std::ios::trunc) << save_;
    ASSERT_TRUE(s.SectionFile.Open(dir_ / "SAVEGAME.00"));
    ASSERT_TRUE(s.CompanionFile.Open(ufo()));
    ASSERT_TRUE(s.BackupFile.Open(ufo()));
    s.PartCode = 3;
    LoadSection(editor_, layout);
    DescribeLayout(editor_, layout);
  }
  std::string Saved() { return ReadAll(dir_ / "SAVEGAME.00"); }
  std::string save_;
};

TEST_F(SavedRuleFormsTest, TheMarketsFirstRunHasNoGapAndItsAgentEquipmentLiesAtItsOwnOffset) {
  const int64_t record_83 = kSavedMarketOffset + 83 * kMarketRecordSize;
  Put(record_83 + 2, 8300, 4);
  Put(kSavedMarketAgentEquipmentOffset + 2, 9800, 4);
  Put(kSavedMarketAgentEquipmentOffset + 86 * kMarketRecordSize + 18, 184, 4);
  Open(kSavedMarketLayout);
  SectionState& s = state();
  EXPECT_EQ(s.FieldPositions(83, 0), record_83);
  EXPECT_EQ(s.FieldValues(83, 1), 8300);
  EXPECT_EQ(s.FieldPositions(98, 0), kSavedMarketAgentEquipmentOffset);
  EXPECT_EQ(s.FieldValues(98, 1), 9800);
  EXPECT_EQ(s.FieldValues(184, 6), 184);
  // The names of UFO2P.EXE without their blanks, fixed.
  EXPECT_EQ(s.TextGrid[0][0], "Craft 0");
  EXPECT_EQ(s.TextGrid[33][0], "Spawn Pod");
  EXPECT_EQ(s.TextGrid[184][0], "Kit 86");
  for (int r : {0, 33, 98, 184}) EXPECT_EQ(s.NameGroup[r], kFixedNameGroup) << r;

  const std::string exe = ReadAll(ufo());
  s.FieldValues(98, 1) = 123456;
  ASSERT_EQ(SaveChanges(editor_, 1), 1);
  EXPECT_EQ(LittleEndian(Saved(), kSavedMarketAgentEquipmentOffset + 2, 4), 123456u);
  EXPECT_EQ(ReadAll(ufo()), exe) << "the saved-game form writes no names";
}

// The names are UFO2P.EXE's and renamed there within their block; the corridor shapes 2..15 show
// record 1's name and have none of their own.
TEST_F(SavedRuleFormsTest, SavedFacilitiesAreNamedAndRenamedInUfo2pExeAndTheirValuesInTheSavedGame) {
  Put(kSavedFacilitiesOffset + 16 * kFacilityRecordSize + 5, 2, 1);  // record 16: large
  Put(kSavedFacilitiesOffset + 33 * kFacilityRecordSize, 777, 4);
  Open(kSavedFacilitiesLayout);
  SectionState& s = state();
  EXPECT_EQ(s.TextGrid[1][0], "Room 1");
  for (int r = 2; r <= 15; ++r) {
    EXPECT_EQ(s.TextGrid[r][0], "Room 1") << r;
    EXPECT_EQ(s.NameGroup[r], kFixedNameGroup) << r;
  }
  EXPECT_EQ(s.TextGrid[16][0], "Room 2");
  EXPECT_EQ(s.TextGrid[33][0], "Room 19");
  for (int r : {0, 1, 16, 33}) EXPECT_EQ(s.NameGroup[r], 0) << r;
  EXPECT_EQ(s.NameBudget[0][0], 20 + 2) << "a leading blank on each name and two after the last";
  EXPECT_EQ(s.TextGrid[1][2], " Room 1") << "the backup of UFO2P.EXE, as stored";
  EXPECT_EQ(ValueText(16, 2), "Large");
  EXPECT_EQ(s.FieldValues(33, 0), 777);
  EXPECT_FALSE(SectionChanged(editor_));

  const std::string save = Saved();
  s.TextGrid[1][0] = "Hall";
  s.NameBudget[0][0] += 2;
  s.FieldValues(33, 0) = 778;
  ASSERT_EQ(SaveChanges(editor_, 1), 1);
  EXPECT_EQ(LittleEndian(Saved(), kSavedFacilitiesOffset + 33 * kFacilityRecordSize, 4), 778u);
  const std::string exe = ReadAll(ufo());
  const size_t block = static_cast<size_t>(UfoAt(8));
  EXPECT_EQ(exe.substr(block, 12), std::string("Room 0\0Hall\0", 12));
  std::string expected_save = save;
  expected_save.replace(kSavedFacilitiesOffset + 33 * kFacilityRecordSize, 2, std::string("\x0A\x03", 2));
  EXPECT_EQ(Saved(), expected_save) << "the names go into UFO2P.EXE, not into the saved game";
}

// Vehicles, agents and crime actions name buildings by number: a moved building would leave them
// naming another one, so swap and insert change nothing; paste copies values in place.
TEST_F(SavedRuleFormsTest, SavedBuildingsRefuseToMoveAndLeavePasteToTheEngine) {
  for (int b = 0; b < kSavedBuildings; ++b)
    Put(kSavedBuildingsOffset + int64_t{b} * kSavedBuildingSize, b % 7, 2);
  Open(kSavedBuildingsLayout);
  SectionState& s = state();
  ASSERT_EQ(s.LastRecord, kSavedBuildings - 1);
  EXPECT_EQ(s.TextGrid[s.FieldValues(3, 0)][0], "Tower 3");
  ASSERT_NE(kSavedBuildingsLayout.record_command, nullptr);
  for (RecordCommand command : {RecordCommand::Swap, RecordCommand::Insert}) {
    EXPECT_TRUE(kSavedBuildingsLayout.record_command(editor_, command, 1, 4));
    for (int b = 0; b < kSavedBuildings; ++b) ASSERT_EQ(s.FieldValues(b, 0), b % 7) << b;
  }
  EXPECT_FALSE(kSavedBuildingsLayout.record_command(editor_, RecordCommand::Paste, 1, 4));
  EXPECT_FALSE(SectionChanged(editor_));
}

}  // namespace
}  // namespace quord::testing
