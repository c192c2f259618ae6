// The equipment set and score requirement sections through the real program: the builtin sets
// saved into the part menu's executable only, the scattered score sets saved into both at the
// places of their block and group, and Score Requirements' devices, which only the city executable
// holds, beside the level thresholds that both hold.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "data/editions.h"
#include "support/run_quord.h"

namespace quord::testing {
namespace {

constexpr int kCity = 1;
constexpr int kBattle = 2;

std::string Repeat(const std::string& key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += " " + key;
  return keys;
}

// From the start of the program into a section: its entry in the cityscape menu (which lists
// eight sections before Agent Equipment 1) or in the battlescape menu (which starts with it).
enum Section { kBuiltinSets = 5, kScoreSets = 6, kScoreRequirements = 7 };
std::string Open(Section section, int part) {
  return part == kCity ? "Enter" + Repeat("Down", 8 + section) + " Enter"
                       : "Down Enter" + Repeat("Down", section) + " Enter";
}

// The two executables of a demo game, and where a table lies in each.
struct Executables {
  Executables(const DemoFolder& game, int edition)
      : edition(edition), ufo_path(game / "UFOEXE" / "UFO2P.EXE"), tac_path(game / "TACEXE" / "TACP.EXE") {
    Reload();
  }
  void Reload() {
    ufo = ReadFileBytes(ufo_path);
    tac = ReadFileBytes(tac_path);
  }
  int64_t Ufo(int index) const { return kUfoOffsetTables[edition][index] - 1; }
  int64_t Tac(int index) const { return kTacOffsetTables[edition][index] - 1; }

  int edition;
  std::filesystem::path ufo_path, tac_path;
  std::string ufo, tac;
};

// A negative appearance chance keeps its sign on screen and in the file, and the builtin sets are
// saved into the part menu's executable alone.
TEST(EquipmentSetsBuiltin, ASaveChangesOnlyThePartsExecutable) {
  constexpr int kSet = 3;
  constexpr int kChanceField = 1;
  for (int part : {kCity, kBattle}) {
    SCOPED_TRACE(part == kCity ? "cityscape" : "battlescape");
    DemoFolder game;
    Executables before(game, 0);
    RunResult run = game.Keys(Open(kBuiltinSets, part) + Repeat("Down", kSet) + " Right" +
                              Repeat("Down", kChanceField) + " Enter \"-5\" Enter dump S Esc");
    ASSERT_EQ(run.status, 0) << run.err;
    ScreenText edited = Screens(run.out).front();
    EXPECT_EQ(Cells(edited, 5, 3, 17), "Set 4 (Multiworm)");
    EXPECT_EQ(Cells(edited, 3, 38, 19), "└→Appearance Chance");
    EXPECT_EQ(Cells(edited, 3, 97, 2), "-5");
    Executables after(game, 0);
    const int64_t at = (part == kCity ? before.Ufo(51) : before.Tac(15)) + kSet * 92 + 4 * kChanceField;
    const std::string& changed = part == kCity ? after.ufo : after.tac;
    EXPECT_EQ(ReadLittleEndian(changed, at, 4), 0xFFFFFFFBu);
    EXPECT_TRUE(ChangedOnlyWithin(part == kCity ? before.ufo : before.tac, changed, {{at, 4}}));
    EXPECT_EQ(part == kCity ? after.tac : after.ufo, part == kCity ? before.tac : before.ufo)
        << "the other executable keeps every byte";
  }
}

class EquipmentSetsScoreOnEdition : public ::testing::TestWithParam<int> {};

// The tenth weapon of the first alien level lies in group 9 of the alien block, the first weapon
// of the first human level at the start of the human block; both are picked from the item names
// and saved into both executables there.
TEST_P(EquipmentSetsScoreOnEdition, PickedWeaponsAreSavedWhereTheirBlockAndGroupLie) {
  constexpr int kTenthWeapon = 27;
  constexpr int kFirstHumanLevel = 8;
  DemoFolder game(GetParam());
  Executables before(game, GetParam());
  RunResult run = game.Keys(Open(kScoreSets, kBattle) + Repeat("Down", kFirstHumanLevel) +
                            " Right Enter \"25\" Enter dump Left" + Repeat("Up", kFirstHumanLevel) +
                            " Right" + Repeat("Down", kTenthWeapon) + " Enter dump \"21\" Enter dump S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<ScreenText> screens = Screens(run.out);
  ASSERT_GE(screens.size(), 3u);
  EXPECT_EQ(Cells(screens[0], 10, 3, 15), "Level 1 (Human)");
  EXPECT_EQ(Cells(screens[0], 2, 38, 13), "Weapon Type 1");
  EXPECT_TRUE(ScreenHas(screens[0], "MarSec Heavy Launcher│"));
  EXPECT_EQ(Cells(screens[1], 1, 1, 22), "Editing Weapon Type 10");
  EXPECT_TRUE(ScreenHas(screens[1], "Marsec M4000 Machine Gun"));
  EXPECT_TRUE(ScreenHas(screens[2], "│Weapon Type 10 "));
  EXPECT_TRUE(ScreenHas(screens[2], " Marsec M4000 Machine Gun│"));
  EXPECT_TRUE(ScreenHas(screens[2], "│└→Clip Type 10 "));
  EXPECT_TRUE(ScreenHas(screens[2], "│ └→Clip Amount 10 ")) << "the clip amounts' names begin with a blank";

  Executables after(game, GetParam());
  const int64_t tac = before.Tac(9), ufo = before.Ufo(32);
  for (auto [file_before, file_after, table] :
       {std::tuple{&before.tac, &after.tac, tac}, std::tuple{&before.ufo, &after.ufo, ufo}}) {
    EXPECT_EQ(ReadLittleEndian(*file_after, table + 432, 2), 21u);
    EXPECT_EQ(ReadLittleEndian(*file_after, table + 1120, 2), 25u);
    EXPECT_TRUE(ChangedOnlyWithin(*file_before, *file_after, {{table + 432, 2}, {table + 1120, 2}}));
  }
}

INSTANTIATE_TEST_SUITE_P(Editions, EquipmentSetsScoreOnEdition, ::testing::Values(0, 3));

// The cityscape saves a level threshold into both executables and a device's threshold, stored
// apart field by field, into UFO2P.EXE only.
TEST(ScoreRequirements, TheCityscapeSavesTheDevicesIntoTheCityExecutableOnly) {
  constexpr int kRecord = 2;
  constexpr int kLevel3 = 1;
  constexpr int kLargeShield = 8;
  DemoFolder game;
  Executables before(game, 0);
  RunResult run = game.Keys(Open(kScoreRequirements, kCity) + Repeat("Down", kRecord) + " Right" +
                            Repeat("Down", kLevel3) + " Enter \"4321\" Enter" +
                            Repeat("Down", kLargeShield - kLevel3) + " Enter \"77\" Enter dump S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  ScreenText edited = Screens(run.out).front();
  EXPECT_EQ(Cells(edited, 4, 3, 6), "Normal");
  EXPECT_EQ(Cells(edited, 3, 95, 4), "4321");
  EXPECT_EQ(Cells(edited, 10, 38, 23), "Large Disruption Shield");
  EXPECT_EQ(Cells(edited, 10, 97, 2), "77");
  EXPECT_TRUE(ScreenHas(edited, "Checked against your total UFOs Shot Down score at midnight?"));

  Executables after(game, 0);
  const int64_t ufo_level = before.Ufo(33) + kRecord * 28 + 4 * kLevel3;
  const int64_t tac_level = before.Tac(10) + kRecord * 28 + 4 * kLevel3;
  const int64_t device = before.Ufo(34) + 5 * 4 * (kLargeShield - 7) + 4 * kRecord;
  EXPECT_EQ(ReadLittleEndian(after.ufo, ufo_level, 4), 4321u);
  EXPECT_EQ(ReadLittleEndian(after.tac, tac_level, 4), 4321u);
  EXPECT_EQ(ReadLittleEndian(after.ufo, device, 4), 77u);
  EXPECT_TRUE(ChangedOnlyWithin(before.ufo, after.ufo, {{ufo_level, 4}, {device, 4}}));
  EXPECT_TRUE(ChangedOnlyWithin(before.tac, after.tac, {{tac_level, 4}}));
}

// The battlescape shows the seven level thresholds under the names of the city executable, which
// only the cityscape renames; its save reaches both executables.
TEST(ScoreRequirements, TheBattlescapeShowsTheLevelsUnderTheCityNames) {
  constexpr int kRecord = 1;
  constexpr int kLevel8 = 6;
  DemoFolder game;
  Executables before(game, 0);
  RunResult rename = game.Keys(Open(kScoreRequirements, kCity) + Repeat("Down", kRecord) +
                               " Enter Backspace Backspace Backspace Backspace \"Mild\" Enter S Esc");
  ASSERT_EQ(rename.status, 0) << rename.err;
  Executables renamed(game, 0);
  const int64_t names = before.Ufo(35);
  EXPECT_EQ(renamed.ufo.substr(static_cast<size_t>(names), 12), std::string("Novice\0Mild\0", 12));
  EXPECT_TRUE(ChangedOnlyWithin(before.ufo, renamed.ufo, {{names + 7, 4}}));
  EXPECT_EQ(renamed.tac, before.tac);

  RunResult run = game.Keys(Open(kScoreRequirements, kBattle) + Repeat("Down", kRecord) + " Right" +
                            Repeat("Down", kLevel8) + " Enter \"123456\" Enter dump S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  ScreenText edited = Screens(run.out).front();
  EXPECT_EQ(Cells(edited, 3, 3, 4), "Mild");
  EXPECT_EQ(Cells(edited, 8, 38, 7), "Level 8");
  EXPECT_EQ(Cells(edited, 8, 93, 6), "123456");
  EXPECT_EQ(Cells(edited, 9, 38, 61), std::string(61, ' ')) << "no device fields in the battlescape";
  Executables after(game, 0);
  const int64_t tac_level = before.Tac(10) + kRecord * 28 + 4 * kLevel8;
  const int64_t ufo_level = before.Ufo(33) + kRecord * 28 + 4 * kLevel8;
  EXPECT_EQ(ReadLittleEndian(after.tac, tac_level, 4), 123456u);
  EXPECT_EQ(ReadLittleEndian(after.ufo, ufo_level, 4), 123456u);
  EXPECT_TRUE(ChangedOnlyWithin(renamed.tac, after.tac, {{tac_level, 4}}));
  EXPECT_TRUE(ChangedOnlyWithin(renamed.ufo, after.ufo, {{ufo_level, 4}}));
}

}  // namespace
}  // namespace quord::testing
