// Damage Modifiers, Damage Types and Unit Stats through the real program: edits from either rules
// menu saved into both executables, damage type names that rename the modifier fields, flags kept
// in the battlescape executable only, and unit names that only the cityscape menu writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/editions.h"
#include "support/run_quord.h"

namespace quord::testing {
namespace {

constexpr int kModifierSize = 36;
constexpr int kUnitSize = 106;
constexpr int kUnitTypes = 47;

std::string Repeat(const std::string& key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += " " + key;
  return keys;
}

// Entries of the rules menus.
constexpr int kBattleModifiers = 3;
constexpr int kBattleUnitStats = 4;
constexpr int kBattleDamageTypes = 8;
constexpr int kCityModifiers = 11;
constexpr int kCityUnitStats = 12;

std::string OpenFromBattlescape(int entry) {
  return "Down Enter" + Repeat("Down", entry) + " Enter";
}
std::string OpenFromCityscape(int entry) {
  return "Enter" + Repeat("Down", entry) + " Enter";
}

int64_t UfoAt(int index) {
  return kUfoOffsetTables[0][index] - 1;
}
int64_t TacAt(int index) {
  return kTacOffsetTables[0][index] - 1;
}

struct Executables {
  explicit Executables(const DemoFolder& game)
      : ufo(ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE")), tac(ReadFileBytes(game / "TACEXE" / "TACP.EXE")) {}
  std::string ufo, tac;
};

// count zero-terminated names from at; end is set to the offset after the last zero byte.
std::vector<std::string> Names(const std::string& bytes, int64_t at, int count, int64_t* end = nullptr) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    size_t zero = bytes.find('\0', static_cast<size_t>(at));
    names.push_back(bytes.substr(static_cast<size_t>(at), zero - static_cast<size_t>(at)));
    at = static_cast<int64_t>(zero) + 1;
  }
  if (end) *end = at;
  return names;
}

// The factor is typed as a plain number and saved into both executables; the field is named by the
// city executable's damage type names.
TEST(DamageModifiers, ABattlescapeEditIsSavedIntoBothExecutables) {
  DemoFolder game;
  Executables before(game);
  RunResult run = game.Keys(OpenFromBattlescape(kBattleModifiers) +
                            " Down Right Down Down Enter \"123\" Enter dump S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  ScreenText edited = Screens(run.out).front();
  EXPECT_EQ(Cells(edited, 2, 3, 5), "Human");
  EXPECT_EQ(Cells(edited, 4, 38, 9), "Explosive");
  EXPECT_TRUE(ScreenHas(edited, "123│"));

  Executables after(game);
  const int64_t tac_at = TacAt(7) + kModifierSize + 4;
  const int64_t ufo_at = UfoAt(29) + kModifierSize + 4;
  EXPECT_EQ(ReadLittleEndian(after.tac, tac_at, 2), 123u);
  EXPECT_EQ(ReadLittleEndian(after.ufo, ufo_at, 2), 123u);
  EXPECT_TRUE(ChangedOnlyWithin(before.tac, after.tac, {{tac_at, 2}}));
  EXPECT_TRUE(ChangedOnlyWithin(before.ufo, after.ufo, {{ufo_at, 2}}));
}

// Damage Types writes its names into both executables and its flags into TACP.EXE only; Damage
// Modifiers then shows the new name from either menu.
TEST(DamageTypes, NamesReachBothExecutablesAndRenameTheModifierFields) {
  DemoFolder game;
  Executables before(game);
  int64_t ufo_end = 0, tac_end = 0;
  Names(before.ufo, UfoAt(28), 17, &ufo_end);
  Names(before.tac, TacAt(17), 17, &tac_end);
  ASSERT_EQ(before.tac[static_cast<size_t>(TacAt(16))], 0) << "smoke does not skip shields";
  RunResult run = game.Keys(OpenFromBattlescape(kBattleDamageTypes) +
                            " Down Down Enter \"Blast\" Enter Up Up Right + dump S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(ScreenHas(Screens(run.out).front(), "Yes│"));

  Executables after(game);
  std::vector<std::string> ufo_names = Names(after.ufo, UfoAt(28), 19);
  std::vector<std::string> tac_names = Names(after.tac, TacAt(17), 17);
  EXPECT_EQ(tac_names[2], "Blast");
  EXPECT_EQ(std::vector<std::string>(ufo_names.begin(), ufo_names.begin() + 17), tac_names);
  EXPECT_EQ(ufo_names[17], "Impact") << "the city executable's two other names stay";
  EXPECT_EQ(after.tac[static_cast<size_t>(TacAt(16))], 1);
  EXPECT_TRUE(ChangedOnlyWithin(before.tac, after.tac, {{TacAt(16), 1}, {TacAt(17), tac_end - TacAt(17)}}));
  EXPECT_TRUE(ChangedOnlyWithin(before.ufo, after.ufo, {{UfoAt(28), ufo_end - UfoAt(28)}}));

  for (const std::string& open : {OpenFromBattlescape(kBattleModifiers), OpenFromCityscape(kCityModifiers)}) {
    ScreenText screen = FinalScreen(game.Keys(open + " Right"));
    EXPECT_EQ(Cells(screen, 4, 38, 6), "Blast ") << open;
  }
}

// From the cityscape a unit is renamed in UFO2P.EXE only (TACP.EXE has no unit names) and its
// stats are saved into both; "+" on the movement type skips the empty entry 2.
TEST(UnitStats, ACityscapeEditRenamesInTheCityExecutableAndSavesBothTables) {
  DemoFolder game;
  Executables before(game);
  int64_t names_end = 0;
  Names(before.ufo, UfoAt(31), kUnitTypes, &names_end);
  ASSERT_EQ(before.ufo[static_cast<size_t>(UfoAt(30) + 66)], 1) << "the agent walks";
  RunResult run = game.Keys(OpenFromCityscape(kCityUnitStats) + " Enter \"Trooper\" Enter Right" +
                            Repeat("Down", 60) + " + dump S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  ScreenText edited = Screens(run.out).front();
  EXPECT_TRUE(ScreenHas(edited, "Movement Type"));
  EXPECT_TRUE(ScreenHas(edited, "Flying│"));

  Executables after(game);
  EXPECT_EQ(Names(after.ufo, UfoAt(31), kUnitTypes)[0], "Trooper");
  EXPECT_EQ(after.ufo[static_cast<size_t>(UfoAt(30) + 66)], 3);
  EXPECT_EQ(after.tac[static_cast<size_t>(TacAt(8) + 66)], 3);
  EXPECT_TRUE(
      ChangedOnlyWithin(before.ufo, after.ufo, {{UfoAt(30) + 66, 1}, {UfoAt(31), names_end - UfoAt(31)}}));
  EXPECT_TRUE(ChangedOnlyWithin(before.tac, after.tac, {{TacAt(8) + 66, 1}}));
}

// From the battlescape the names are those of UFO2P.EXE, shown only; the group is saved into both.
TEST(UnitStats, TheBattlescapeShowsTheCityNamesAndSavesBothTables) {
  DemoFolder game;
  Executables before(game);
  RunResult run =
      game.Keys(OpenFromBattlescape(kBattleUnitStats) + " Right" + Repeat("Down", 76) + " dump + dump S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<ScreenText> screens = Screens(run.out);
  ASSERT_GE(screens.size(), 2u);
  EXPECT_EQ(Cells(screens[0], 2, 3, 5), "Agent");
  EXPECT_TRUE(ScreenHas(screens[0], "Damage Modifier Group"));
  EXPECT_TRUE(ScreenHas(screens[0], "Human│"));
  EXPECT_TRUE(ScreenHas(screens[1], "Mutant│"));

  Executables after(game);
  const int64_t tac_at = TacAt(8) + 88;
  const int64_t ufo_at = UfoAt(30) + 88;
  EXPECT_EQ(ReadLittleEndian(after.tac, tac_at, 2), 1u);
  EXPECT_EQ(ReadLittleEndian(after.ufo, ufo_at, 2), 1u);
  EXPECT_TRUE(ChangedOnlyWithin(before.tac, after.tac, {{tac_at, 2}}));
  EXPECT_TRUE(ChangedOnlyWithin(before.ufo, after.ufo, {{ufo_at, 2}}));
}

}  // namespace
}  // namespace quord::testing
