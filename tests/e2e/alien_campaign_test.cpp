// The alien campaign tables through the real program: the lists of UFO types, missions and
// escorts, the mission patterns' empty entry, the drop troops' colour, field names taken from the
// executable, and the exact bytes each edit saves.
#include <gtest/gtest.h>

#include <string>

#include "data/editions.h"
#include "support/run_quord.h"

namespace quord::testing {
namespace {

std::string Repeat(const std::string& key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += " " + key;
  return keys;
}

// From the start of the program into an entry of the cityscape rules menu.
std::string OpenCityEntry(int entry) {
  return "Enter" + Repeat("Down", entry) + " Enter";
}
const std::string kUfoMissions = OpenCityEntry(4);
const std::string kMissionPatterns = OpenCityEntry(5);
const std::string kLoadouts = OpenCityEntry(6);
const std::string kGrowthRates = OpenCityEntry(7);

int64_t UfoAt(int edition, int index) {
  return kUfoOffsetTables[edition][index] - 1;
}

std::string CityExecutable(const DemoFolder& game) {
  return ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE");
}

// A UFO type picked as 33 is the Overspawn, the vehicle type kept apart from the other 33; + on
// an escort of "None" goes round to the first UFO.
TEST(UfoMissions, TheThirtyFourthVehicleTypeAndTheEscortsList) {
  DemoFolder game;
  const std::string before = CityExecutable(game);
  const int64_t mission = UfoAt(0, 16);
  const int64_t ufo_type = mission, escorts = mission + 18;
  ASSERT_EQ(ReadLittleEndian(before, escorts, 2), 65535u) << "the leading UFO escorts nobody";
  RunResult run = game.Keys(kUfoMissions + " Right Enter dump \"33\" Enter dump" + Repeat("Down", 9) +
                            " dump + dump S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<ScreenText> screens = Screens(run.out);
  ASSERT_GE(screens.size(), 4u);
  EXPECT_EQ(Cells(screens[0], 1, 1, 18), "Editing UFO Type 1");
  EXPECT_TRUE(ScreenHas(screens[0], " 33. Overspawn"));
  EXPECT_TRUE(ScreenHas(screens[0], " 65535. None"));
  EXPECT_EQ(Cells(screens[1], 2, 90, 9), "Overspawn");
  EXPECT_EQ(Cells(screens[2], 11, 38, 18), "UFO Type 1 Escorts");
  EXPECT_EQ(Cells(screens[2], 11, 95, 4), "None");
  EXPECT_EQ(Cells(screens[3], 11, 89, 10), "UFO Type 1");
  const std::string after = CityExecutable(game);
  EXPECT_EQ(ReadLittleEndian(after, ufo_type, 2), 33u);
  EXPECT_EQ(ReadLittleEndian(after, escorts, 2), 0u);
  EXPECT_TRUE(ChangedOnlyWithin(before, after, {{ufo_type, 2}, {escorts, 2}}));
}

// Mission type 4 has no name: + steps from 3 over it to 5, and a typed 4 shows as the number.
TEST(UfoMissionPatterns, PlusSkipsTheUnnamedMissionType) {
  DemoFolder game(2);
  const std::string before = CityExecutable(game);
  const int64_t first = UfoAt(2, 52);
  ASSERT_EQ(ReadLittleEndian(before, first, 2), 3u) << "the first week brings infiltration";
  RunResult run = game.Keys(kMissionPatterns + " Right dump + dump e \"4\" Enter dump S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<ScreenText> screens = Screens(run.out);
  ASSERT_GE(screens.size(), 3u);
  EXPECT_EQ(Cells(screens[0], 2, 3, 6), "Week 1");
  EXPECT_EQ(Cells(screens[0], 2, 38, 14), "Mission Type 1");
  EXPECT_EQ(Cells(screens[0], 2, 79, 20), "Infiltration Mission");
  EXPECT_EQ(Cells(screens[1], 2, 77, 22), "Overspawn Drop Mission");
  EXPECT_EQ(Cells(screens[2], 2, 97, 2), " 4");
  const std::string after = CityExecutable(game);
  EXPECT_EQ(ReadLittleEndian(after, first, 2), 4u);
  EXPECT_TRUE(ChangedOnlyWithin(before, after, {{first, 2}}));
}

// The drop troops stand out in dark grey; a building defence is saved into its own table, which
// lies apart from the crews' table.
TEST(Loadouts, DropTroopsInDarkGreyAndDefencesInTheirOwnTable) {
  constexpr int kEdition = 3;
  DemoFolder game(kEdition);
  const std::string before = CityExecutable(game);
  const int64_t last_defence_kind_1 = UfoAt(kEdition, 18) + 9 * 56 + 4;
  RunResult run = game.Keys(kLoadouts + " colors End Right Down Enter \"12\" Enter dump S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<ScreenText> screens = Screens(run.out);
  ASSERT_GE(screens.size(), 2u);
  const ScreenText& colours = screens[0];
  auto record_colour = [&](int record) { return colours[static_cast<size_t>(1 + record)].substr(2 * 2, 2); };
  EXPECT_EQ(record_colour(9), "70");
  EXPECT_EQ(record_colour(10), "80");
  EXPECT_EQ(record_colour(19), "80");
  EXPECT_EQ(record_colour(20), "70");
  const ScreenText& edited = screens[1];
  EXPECT_EQ(Cells(edited, 31, 3, 24), "Dimension Gate Generator");
  EXPECT_EQ(Cells(edited, 3, 38, 11), "Brainsucker");
  EXPECT_EQ(Cells(edited, 3, 97, 2), "12");
  EXPECT_TRUE(ScreenHas(edited, "Alien Building Defenses."));
  const std::string after = CityExecutable(game);
  EXPECT_EQ(ReadLittleEndian(after, last_defence_kind_1, 4), 12u);
  EXPECT_TRUE(ChangedOnlyWithin(before, after, {{last_defence_kind_1, 4}}));
}

// The growth rates name their fields after the executable's first ten vehicle types, as they
// stand there now; Enter types a number.
TEST(GrowthRates, FieldsAreNamedAfterTheVehicleTypesInTheExecutable) {
  DemoFolder game;
  const std::filesystem::path exe = game / "UFOEXE" / "UFO2P.EXE";
  std::string bytes = ReadFileBytes(exe);
  const int64_t names = UfoAt(0, 7);
  ASSERT_EQ(bytes.substr(static_cast<size_t>(names), 12), std::string("Alien Probe\0", 12));
  bytes.replace(static_cast<size_t>(names), 11, "Alien Saucr");
  WriteFileBytes(exe, bytes);
  const int64_t scout_limit = UfoAt(0, 20) + 2;
  RunResult run = game.Keys(kGrowthRates + " Right Down Enter \"250\" Enter dump S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  ScreenText edited = Screens(run.out).front();
  EXPECT_EQ(Cells(edited, 2, 3, 12), "Growth Limit");
  EXPECT_EQ(Cells(edited, 2, 38, 11), "Alien Saucr");
  EXPECT_EQ(Cells(edited, 3, 38, 11), "Alien Scout");
  EXPECT_EQ(Cells(edited, 3, 96, 3), "250");
  const std::string after = CityExecutable(game);
  EXPECT_EQ(ReadLittleEndian(after, scout_limit, 2), 250u);
  EXPECT_TRUE(ChangedOnlyWithin(bytes, after, {{scout_limit, 2}}));
}

}  // namespace
}  // namespace quord::testing
