// Organizations, Default Relations, Raid Loot Table and Miscellaneous through the real program on
// demo games: renames that reach both executables or stop before the 28th name, the vehicle count
// stored apart, signed attitudes and the relation reset, and the vehicle buy table's names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/editions.h"
#include "support/run_quord.h"

namespace quord::testing {
namespace {

std::string Repeat(const std::string& key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += " " + key;
  return keys;
}

// The cityscape rules menu, then the section at this position of its list.
std::string OpenSection(int menu_position) {
  return "Enter" + Repeat("Down", menu_position) + " Enter";
}
const std::string kOpenOrganizations = OpenSection(2);
const std::string kOpenDefaultRelations = OpenSection(23);
const std::string kOpenRaidLoot = OpenSection(25);
const std::string kOpenMiscellaneous = OpenSection(27);

// From the record list to a field of the current record, then a number typed with e.
std::string TypeInto(int field, int64_t value) {
  return " Right Home" + Repeat("Down", field) + " e \"" + std::to_string(value) + "\" Enter Left";
}

int64_t ByteOffset(int edition, int index, bool tactical = false) {
  return (tactical ? kTacOffsetTables[edition][index] : kUfoOffsetTables[edition][index]) - 1;
}

// The names of a block and where the block's last name ends, spare blanks included.
std::vector<std::string> NamesAt(const std::string& bytes, int64_t at, int count, int64_t* end) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    size_t stop = bytes.find('\0', static_cast<size_t>(at));
    names.push_back(bytes.substr(static_cast<size_t>(at), stop - static_cast<size_t>(at)));
    at = static_cast<int64_t>(stop) + 1;
  }
  *end = at;
  return names;
}

struct Executables {
  explicit Executables(const DemoFolder& game)
      : ufo(ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE")), tac(ReadFileBytes(game / "TACEXE" / "TACP.EXE")) {}
  std::string ufo;
  std::string tac;
};

class OrganizationsOnEdition : public ::testing::TestWithParam<int> {};

// A longer name takes the block's spare room and is written into both executables' blocks, which
// keep their length.
TEST_P(OrganizationsOnEdition, ARenameReachesBothExecutables) {
  const int edition = GetParam();
  DemoFolder game(edition);
  Executables before(game);
  const int64_t ufo_names = ByteOffset(edition, 9), tac_names = ByteOffset(edition, 0, true);
  int64_t ufo_end = 0, tac_end = 0;
  std::vector<std::string> old_names = NamesAt(before.ufo, ufo_names, 28, &ufo_end);
  NamesAt(before.tac, tac_names, 28, &tac_end);

  ASSERT_EQ(game.Keys(kOpenOrganizations + " Down Down Enter \"Megapol Ltd.\" Enter S Esc").status, 0);

  Executables after(game);
  int64_t ufo_end_after = 0, tac_end_after = 0;
  std::vector<std::string> ufo_after = NamesAt(after.ufo, ufo_names, 28, &ufo_end_after);
  std::vector<std::string> tac_after = NamesAt(after.tac, tac_names, 28, &tac_end_after);
  EXPECT_EQ(ufo_after[2], "Megapol Ltd.");
  EXPECT_EQ(ufo_after[3], old_names[3]);
  EXPECT_EQ(ufo_after, tac_after);
  EXPECT_EQ(ufo_end_after, ufo_end);
  EXPECT_EQ(tac_end_after, tac_end);
  EXPECT_TRUE(ChangedOnlyWithin(before.ufo, after.ufo, {{ufo_names, ufo_end - ufo_names}}));
  EXPECT_TRUE(ChangedOnlyWithin(before.tac, after.tac, {{tac_names, tac_end - tac_names}}));
}

// "Number Of Vehicles (?)" is written into its own table at the record's place, not into the
// 18-byte record.
TEST_P(OrganizationsOnEdition, TheVehicleCountIsWrittenIntoItsOwnTable) {
  const int edition = GetParam();
  DemoFolder game(edition);
  Executables before(game);
  RunResult run = game.Keys(kOpenOrganizations + Repeat("Down", 5) + TypeInto(7, 70000) + " S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  Executables after(game);
  const int64_t count_at = ByteOffset(edition, 53) + 5 * 4;
  EXPECT_EQ(ReadLittleEndian(after.ufo, count_at, 4), 70000u);
  EXPECT_TRUE(ChangedOnlyWithin(before.ufo, after.ufo, {{count_at, 4}}));
  EXPECT_EQ(after.tac, before.tac);
}

INSTANTIATE_TEST_SUITE_P(AllEditions, OrganizationsOnEdition, ::testing::Values(0, 1, 2, 3, 4));

TEST(Organizations, TheSecurityLevelIsNamedUpToTheTwelfthHumanLevel) {
  DemoFolder game;
  std::vector<ScreenText> screens =
      Screens(game.Keys(kOpenOrganizations + TypeInto(2, 11) + " dump" + TypeInto(2, 12) + " dump").out);
  ASSERT_GE(screens.size(), 2u);
  EXPECT_EQ(Cells(screens[0], 4, 38, 23), "Starting Security Level");
  EXPECT_EQ(Cells(screens[0], 4, 83, 16), "Level 12 (Human)");
  EXPECT_EQ(Cells(screens[1], 4, 83, 16), std::string(14, ' ') + "12");
}

// A typed -50 is shown with its sign and saved as four signed bytes; V and a save then write 100
// on the diagonal and -100 everywhere else.
TEST(DefaultRelations, SignedAttitudesAndTheReset) {
  DemoFolder game;
  Executables before(game);
  const int64_t table = ByteOffset(0, 55);
  const int64_t at = table + 3 * 112 + 5 * 4;
  RunResult typed =
      game.Keys(kOpenDefaultRelations + " Down Down Down" + TypeInto(5, -50) + " Right dump S Esc");
  ASSERT_EQ(typed.status, 0) << typed.err;
  EXPECT_EQ(Cells(Screens(typed.out).front(), 7, 96, 3), "-50");
  Executables edited(game);
  EXPECT_EQ(ReadLittleEndian(edited.ufo, at, 4), 0xFFFFFFCEu);
  EXPECT_TRUE(ChangedOnlyWithin(before.ufo, edited.ufo, {{at, 4}}));

  ASSERT_EQ(game.Keys(kOpenDefaultRelations + " V S Esc").status, 0);
  Executables reset(game);
  for (int r = 0; r < 28; ++r) {
    for (int f = 0; f < 28; ++f) {
      EXPECT_EQ(ReadLittleEndian(reset.ufo, table + r * 112 + f * 4, 4), r == f ? 100u : 0xFFFFFF9Cu)
          << r << "," << f;
    }
  }
  EXPECT_TRUE(ChangedOnlyWithin(before.ufo, reset.ufo, {{table, 28 * 112}}));
}

// The field names are the organisations' names when the section opens: a rename shows in the
// field list only after the section is opened again.
TEST(DefaultRelations, FieldsAreNamedAfterTheOrganisationsAsTheSectionOpens) {
  DemoFolder game;
  Executables before(game);
  int64_t end = 0;
  std::vector<std::string> names = NamesAt(before.ufo, ByteOffset(0, 9), 28, &end);
  const std::string rename = Repeat("Down", 5) + " Enter \"Nanoweb\" Enter";
  std::vector<ScreenText> screens = Screens(
      game.Keys(kOpenDefaultRelations + rename + " dump S Esc" + Repeat("Down", 23) + " Enter dump").out);
  ASSERT_GE(screens.size(), 2u);
  EXPECT_EQ(Cells(screens[0], 7, 3, 7), "Nanoweb");
  EXPECT_EQ(Cells(screens[0], 7, 38, static_cast<int>(names[5].size())), names[5]);
  EXPECT_EQ(Cells(screens[1], 7, 38, 7), "Nanoweb");
}

// Raid Loot Table lists 27 organisations; a rename keeps the 28th name where it was.
TEST(RaidLootTable, TheTwentyEighthNameStaysUntouched) {
  DemoFolder game;
  Executables before(game);
  const int64_t names_at = ByteOffset(0, 9);
  int64_t end = 0;
  std::vector<std::string> names = NamesAt(before.ufo, names_at, 28, &end);
  ASSERT_GT(names[0].size(), 2u);
  ScreenText last = FinalScreen(game.Keys(kOpenRaidLoot + " End"));
  EXPECT_TRUE(ScreenHas(last, names[26]));
  EXPECT_FALSE(ScreenHas(last, names[27]));

  std::string shorter = names[0].substr(0, names[0].size() - 2);
  ASSERT_EQ(game.Keys(kOpenRaidLoot + " Enter \"" + shorter + "\" Enter S Esc").status, 0);
  Executables after(game);
  int64_t end_after = 0;
  std::vector<std::string> renamed = NamesAt(after.ufo, names_at, 28, &end_after);
  EXPECT_EQ(renamed[0], shorter);
  const int64_t last_name = end - 1 - static_cast<int64_t>(names[27].size());
  EXPECT_EQ(after.ufo.substr(static_cast<size_t>(last_name)),
            before.ufo.substr(static_cast<size_t>(last_name)))
      << "the 28th name and its spare room";
  EXPECT_TRUE(ChangedOnlyWithin(before.ufo, after.ufo, {{names_at, last_name - names_at}}));
  EXPECT_EQ(after.tac, before.tac);
}

// The cut-offs are signed bytes; a vehicle type of 33 is the 34th vehicle type; an edit of the buy
// table writes its four bytes only.
TEST(Miscellaneous, CutoffsAndTheVehicleBuyTable) {
  DemoFolder game;
  Executables before(game);
  int64_t end = 0;
  const std::string extra = NamesAt(before.ufo, ByteOffset(0, 15), 1, &end).front();
  RunResult run = game.Keys(kOpenMiscellaneous + " Down Down dump Down" + TypeInto(3, 33) + " dump S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<ScreenText> screens = Screens(run.out);
  ASSERT_GE(screens.size(), 2u);
  EXPECT_EQ(Cells(screens[0], 2, 38, 14), "Hostile Cutoff");
  EXPECT_EQ(Cells(screens[0], 2, 96, 3), "-25");
  EXPECT_EQ(Cells(screens[1], 5, 38, 14), "Vehicle Type 4");
  EXPECT_EQ(Cells(screens[1], 5, 99 - static_cast<int>(extra.size()), static_cast<int>(extra.size())), extra);

  Executables after(game);
  const int64_t at = ByteOffset(0, 54) + 3 * 4;
  EXPECT_EQ(ReadLittleEndian(after.ufo, at, 4), 33u);
  EXPECT_TRUE(ChangedOnlyWithin(before.ufo, after.ufo, {{at, 4}}));
}

}  // namespace
}  // namespace quord::testing
