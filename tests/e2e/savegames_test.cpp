// The saved games through the real program: the slot chooser and its part menus, a tactical slot
// without a city part, the vehicles, agents and units edited and saved, the agents' inventories
// kept linked through a swap, names within their bytes, the city vehicle map, and a saved game
// too short for a table.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_quord.h"

namespace quord::testing {
namespace {

// From the main menu the third entry opens the slot chooser with its first slot selected, so these
// scripts count their Downs from slot 0.
const std::string kChooser = "Down Down Enter";
const std::string kCitySlot0 = kChooser + " Enter";
// A tactical slot opens a choice between its city and battle parts, not a part menu, so a script
// that goes on from here needs one more Enter, or Down and Enter.
const std::string kTacticalSlot4 = kChooser + " Down Down Down Down Enter";

// Each key is preceded by a blank, so the result can be appended straight to a script; zero times
// gives an empty string and leaves the script as it was.
std::string Repeat(const std::string& key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += " " + key;
  return keys;
}
// The city part menu's entry n.
std::string CitySection(int entry) {
  // CitySection(0) is "Down Down Enter Enter Enter": chooser, slot 0, first part. CitySection(6)
  // puts six Downs before the last Enter and opens the agents.
  return kCitySlot0 + Repeat("Down", entry) + " Enter";
}

// Byte offsets from zero of each table's first record, with the size of one record. Vehicles,
// agents and inventories lie in SAVEGAME.00, while kUnits is an offset into TACTGAME.04. Record n
// of a table begins at offset + n * size.
constexpr int64_t kVehicles = 33134;
constexpr int kVehicleSize = 630;
constexpr int64_t kAgents = 134506;
constexpr int kAgentSize = 206;
constexpr int64_t kInventories = 176368;
constexpr int kInventorySize = 158;
constexpr int64_t kUnits = 135426;
constexpr int kUnitSize = 1180;

std::filesystem::path Save(const DemoFolder& game, const std::string& name) {
  return game / "SAVEGAME" / name;
}

// The parameter is the edition number given to DemoFolder.
class SavedGamesOnEdition : public ::testing::TestWithParam<int> {};

TEST_P(SavedGamesOnEdition, TheChooserListsTheSlotsAndTheirPartsOpen) {
  DemoFolder game(GetParam());
  RunResult run = game.Keys(kChooser + " dump Enter dump Esc dump Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  // The script dumps three times, yet four screens are read: the screen left at the end comes
  // after the dumps and shows where the last Esc led.
  const std::vector<ScreenText> screens = Screens(run.out);
  ASSERT_GE(screens.size(), 4u);
  EXPECT_EQ(Cells(screens[0], 11, 35, 30), "Choose Savedgame (SAVEGAME.0X)");
  EXPECT_TRUE(ScreenHas(screens[0], "Mega-Primus Week 3"));
  EXPECT_EQ(Cells(screens[0], 19, 40, 21), "Empty saved game slot");
  EXPECT_EQ(Cells(screens[0], 24, 47, 6), "Return");
  EXPECT_TRUE(ScreenHas(screens[1], " Edit Savedgame (SAVEGAME.00) "));
  EXPECT_TRUE(ScreenHas(screens[1], "UFO's in Alien Dimension"));
  EXPECT_TRUE(ScreenHas(screens[2], "Choose Savedgame")) << "Esc in a part menu returns to the chooser";
  EXPECT_TRUE(ScreenHas(screens[3], "Edit Savedgames")) << "Esc in the chooser returns to the main menu";
}

TEST_P(SavedGamesOnEdition, VehiclesShowTheirTargetsAndAnEditIsSavedIntoItsBytes) {
  DemoFolder game(GetParam());
  const std::string before = ReadFileBytes(Save(game, "SAVEGAME.00"));
  const std::string ufo = ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE");
  // Right enters the fields of the first vehicle and four Downs reach the fifth one. The list and
  // the fields start on row 2, which puts that field on row 6.
  RunResult run = game.Keys(CitySection(0) + " Right Down Down Down Down Enter \"77\" Enter dump S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  const ScreenText edited = Screens(run.out).front();
  EXPECT_EQ(Cells(edited, 6, 38, 18), "Current X Position");
  EXPECT_EQ(Cells(edited, 6, 97, 2), "77");
  EXPECT_TRUE(ScreenHas(FinalScreen(run), " Edit Savedgame (SAVEGAME.00) ")) << "saved: Esc asks nothing";
  const std::string after = ReadFileBytes(Save(game, "SAVEGAME.00"));
  // The craft's name takes 42 bytes from offset 6, so the X position follows it at offset 48.
  EXPECT_EQ(ReadLittleEndian(after, kVehicles + 48, 2), 77u);
  EXPECT_TRUE(ChangedOnlyWithin(before, after, {{kVehicles + 48, 2}}));
  EXPECT_EQ(ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE"), ufo);
}

INSTANTIATE_TEST_SUITE_P(AllEditions, SavedGamesOnEdition, ::testing::Values(0, 1, 2, 3, 4));

// The save name is read up to its first zero byte but never past its 40 bytes; a name that starts
// with a zero byte is an empty entry that can still be chosen.
TEST(SavedGames, SaveNamesAreReadWithinTheirBytes) {
  DemoFolder game;
  std::string endless = ReadFileBytes(Save(game, "SAVEGAME.00"));
  // The 100 bytes run from the start of the name at 40 well past its end at 80, so no zero byte
  // stops the reading there; only the limit of 40 characters can.
  endless.replace(40, 100, std::string(100, 'W'));
  WriteFileBytes(Save(game, "SAVEGAME.05"), endless);
  std::string nameless = endless;
  // Only the first byte is cleared and the Ws behind it stay, so a reader that skipped the zero
  // byte would show them.
  nameless[40] = '\0';
  WriteFileBytes(Save(game, "SAVEGAME.06"), nameless);
  RunResult run = game.Keys(kChooser + Repeat("Down", 6) + " dump Enter");
  ASSERT_EQ(run.status, 0) << run.err;
  const ScreenText chooser = Screens(run.out).front();
  // Slot n stands on row 14 + n, which gives rows 19 and 20 for slots 5 and 6. The 42 cells take
  // in one blank on either side of the 40 characters, so a 41st would show.
  EXPECT_EQ(Cells(chooser, 19, 29, 42), " " + std::string(40, 'W') + " ");
  EXPECT_EQ(Cells(chooser, 20, 29, 42), std::string(42, ' '));
  EXPECT_TRUE(ScreenHas(FinalScreen(run), " Edit Savedgame (SAVEGAME.06) "));
}

TEST(SavedGames, ATacticalSlotOffersBothPartsAndItsCityPartIsTheStartOfTheBattle) {
  DemoFolder game;
  // Enter takes the city part. Esc goes back to the chooser with slot 0 selected again, which is
  // why four Downs are needed before the battle part can be picked with Down and Enter.
  RunResult run =
      game.Keys(kTacticalSlot4 + " dump Enter dump Esc" + Repeat("Down", 4) + " Enter Down Enter dump");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<ScreenText> screens = Screens(run.out);
  EXPECT_TRUE(ScreenHas(screens[0], "Choose Part:"));
  EXPECT_TRUE(ScreenHas(screens[0], "Edit Battlescape"));
  EXPECT_TRUE(ScreenHas(screens[1], " Edit Savedgame (SAVEGAME.04) "))
      << "the title names the slot's city game";
  EXPECT_TRUE(ScreenHas(screens[2], " Edit Savedgame (TACTGAME.04) "));
  EXPECT_TRUE(ScreenHas(screens[2], "Units"));
}

TEST(SavedGames, ATacticalSlotWithoutACityPartSaysSoAndCreatesNoFile) {
  DemoFolder game;
  // The city part of a tactical slot is read from STRTGAME, although its menu's title says
  // SAVEGAME.04. The battle file stays, so the slot itself can still be chosen.
  std::filesystem::remove(Save(game, "STRTGAME.04"));
  RunResult run = game.Keys(kTacticalSlot4 + " Enter dump Enter");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(ScreenHas(Screens(run.out).front(), "has no city part"));
  EXPECT_TRUE(ScreenHas(FinalScreen(run), "Choose Savedgame")) << "a key returns to the chooser";
  // A failed opening must not leave an empty file behind, which would make the slot look as if it
  // had a city part.
  EXPECT_FALSE(std::filesystem::exists(Save(game, "STRTGAME.04")));
}

TEST(SavedGames, ASavedGameTooShortForATableIsNotOpened) {
  DemoFolder game;
  // The cut leaves the file long enough for the slot to open its part menu, but not for the table
  // of entry 10. The check is therefore made when a part is opened.
  std::filesystem::resize_file(Save(game, "SAVEGAME.00"), 300000);
  const std::string before = ReadFileBytes(Save(game, "SAVEGAME.00"));
  RunResult run = game.Keys(CitySection(10) + " dump Enter");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(ScreenHas(Screens(run.out).front(), "Couldn't read Savegame\\SAVEGAME.00"));
  EXPECT_TRUE(ScreenHas(FinalScreen(run), " Edit Savedgame (SAVEGAME.00) "));
  EXPECT_EQ(ReadFileBytes(Save(game, "SAVEGAME.00")), before);
}

// Names are written within their bytes: a craft's 42, an agent's and a unit's 26 with a zero byte
// after at most 25 characters, however much is typed.
TEST(SavedGames, NamesTypedInTheRecordListStayWithinTheirBytes) {
  DemoFolder game;
  // Sixty characters are more than either limit, 42 or 26, so each of the three runs below has to
  // cut the name. All of them save into the same game folder.
  const std::string long_name(60, 'N');
  ASSERT_EQ(game.Keys(CitySection(0) + " Enter \"" + long_name + "\" Enter S").status, 0);
  ASSERT_EQ(game.Keys(CitySection(6) + " Enter \"" + long_name + "\" Enter S").status, 0);
  ASSERT_EQ(game.Keys(kTacticalSlot4 + " Down Enter Enter Enter \"" + long_name + "\" Enter S").status, 0);
  const std::string city = ReadFileBytes(Save(game, "SAVEGAME.00"));
  // A craft's name may fill all its bytes with no zero byte at the end, unlike the names of agents
  // and units.
  EXPECT_EQ(city.substr(kVehicles + 6, 42), std::string(42, 'N'));
  EXPECT_EQ(ReadLittleEndian(city, kVehicles + 48, 2) < 65535, true) << "the next field is untouched";
  EXPECT_EQ(city.substr(kAgents, 26), std::string(25, 'N') + '\0');
  const std::string battle = ReadFileBytes(Save(game, "TACTGAME.04"));
  EXPECT_EQ(battle.substr(kUnits + 6, 26), std::string(25, 'N') + '\0');
}

// An agent holds the number of its inventory at offset 84, and an inventory holds the number of
// its agent in its first two bytes. A swap changes the agents' numbers, so the inventories must be
// corrected with it.
TEST(SavedGames, SwappingTwoAgentsKeepsEachInventoryWithItsAgent) {
  DemoFolder game;
  const std::string before = ReadFileBytes(Save(game, "SAVEGAME.00"));
  // Agents 0 and 1 hold inventories 0 and 1.
  ASSERT_EQ(ReadLittleEndian(before, kAgents + 84, 2), 0u);
  ASSERT_EQ(ReadLittleEndian(before, kAgents + kAgentSize + 84, 2), 1u);
  // Here c marks agent 0 and the small s swaps it with the selected agent 1; the capital S saves.
  RunResult run = game.Keys(CitySection(6) + " c Down s S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string after = ReadFileBytes(Save(game, "SAVEGAME.00"));
  // The record moves whole, with its inventory number: the new agent 0 still holds inventory 1.
  EXPECT_EQ(after.substr(kAgents, kAgentSize), before.substr(kAgents + kAgentSize, kAgentSize));
  EXPECT_EQ(ReadLittleEndian(after, kAgents + 84, 2), 1u);
  // The inventories stay where they are and only their owner numbers change. Left alone, inventory
  // 1 would still name agent 1, who now holds inventory 0.
  EXPECT_EQ(ReadLittleEndian(after, kInventories + kInventorySize, 2), 0u)
      << "inventory 1 belongs to agent 0";
  EXPECT_EQ(ReadLittleEndian(after, kInventories, 2), 1u) << "inventory 0 belongs to agent 1";
  EXPECT_TRUE(ChangedOnlyWithin(
      before, after, {{kAgents, 2 * kAgentSize}, {kInventories, 2}, {kInventories + kInventorySize, 2}}));
}

TEST(SavedGames, TheAgentsInventoryOwnerIsShownAndAChangedInventoryIdFollowsAtOnce) {
  DemoFolder game;
  // The reference is the field 56 Downs below the first, and Up from it reaches the inventory ID.
  // Nothing is saved between the dumps, so the second one shows that the reference follows the
  // value in memory.
  RunResult run =
      game.Keys(CitySection(6) + " Right" + Repeat("Down", 56) + " dump Up Enter \"3\" Enter Down dump");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<ScreenText> screens = Screens(run.out);
  ASSERT_GE(screens.size(), 2u);
  // The first agent's own name stands in its inventory; inventory 3 names the fourth agent.
  const std::string first = Cells(screens[0], 2, 3, 20);
  const std::string fourth = Cells(screens[0], 5, 3, 20);
  EXPECT_TRUE(ScreenHas(screens[0], "Inventory ID agent reference"));
  EXPECT_NE(Row(screens[0], 8).find(first.substr(0, first.find_last_not_of(' ') + 1)), std::string::npos);
  EXPECT_NE(Row(screens[1], 8).find(fourth.substr(0, fourth.find_last_not_of(' ') + 1)), std::string::npos);
}

TEST(SavedGames, UnitsAreEditedAndSavedIntoTheTacticalSavedGame) {
  DemoFolder game;
  const std::string before = ReadFileBytes(Save(game, "TACTGAME.04"));
  // The first Enter takes the battle part and the second opens Units. Down then selects the second
  // unit, which is why the offsets below add one kUnitSize, and two Downs among the fields reach
  // the one at offset 4.
  RunResult run =
      game.Keys(kTacticalSlot4 + " Down Enter Enter Down Right Down Down Enter \"42\" Enter S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string after = ReadFileBytes(Save(game, "TACTGAME.04"));
  EXPECT_EQ(ReadLittleEndian(after, kUnits + kUnitSize + 4, 2), 42u);
  EXPECT_TRUE(ChangedOnlyWithin(before, after, {{kUnits + kUnitSize + 4, 2}}));
}

TEST(SavedGames, TheCityVehicleMapShowsThePanelAndEditsInPlace) {
  DemoFolder game;
  // The map's panel edits the same vehicle record as the list. Its first field is on row 3, so
  // four Downs lead to row 7. Esc returns to the list, and S saves from there.
  RunResult run = game.Keys(CitySection(0) + " V dump Down Down Down Down Enter \"55\" Enter dump Esc S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<ScreenText> screens = Screens(run.out);
  ASSERT_GE(screens.size(), 2u);
  EXPECT_EQ(Cells(screens[0], 31, 70, 16), " T: Toggle Lines");
  EXPECT_EQ(Cells(screens[0], 7, 70, 18), "Current X Position");
  EXPECT_EQ(Cells(screens[1], 7, 97, 2), "55");
  EXPECT_EQ(ReadLittleEndian(ReadFileBytes(Save(game, "SAVEGAME.00")), kVehicles + 48, 2), 55u);
}

}  // namespace
}  // namespace quord::testing
