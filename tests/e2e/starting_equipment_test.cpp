// Starting Equipment and Infiltration through the real program: what their records show from the
// city executable's name lists, and the exact bytes an edit saves.
#include <gtest/gtest.h>

#include <string>

#include "data/editions.h"
#include "support/run_quord.h"

namespace quord::testing {
namespace {

constexpr int kEdition = 0;

std::string Repeat(const std::string& key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += " " + key;
  return keys;
}

// From the start of the program into an entry of the cityscape rules menu.
const std::string kStartingEquipment = "Enter" + Repeat("Down", 24) + " Enter";
const std::string kInfiltration = "Enter" + Repeat("Down", 26) + " Enter";

int64_t UfoAt(int index) {
  return kUfoOffsetTables[kEdition][index] - 1;
}

std::string CityExecutable(const DemoFolder& game) {
  return ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE");
}

// Facility types 2..15 have no names of their own: they show the name of type 1.
TEST(StartingEquipment, AFacilityTypeWithoutANameShowsTheSecondName) {
  DemoFolder game;
  const std::string before = CityExecutable(game);
  const int64_t third = UfoAt(56) + 2 * 2;
  RunResult run =
      game.Keys(kStartingEquipment + " Right Down Down Enter \"1\" Enter dump Enter \"9\" Enter dump S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<ScreenText> screens = Screens(run.out);
  ASSERT_GE(screens.size(), 2u);
  const std::string second_name = Cells(screens[0], 4, 38, 61);
  EXPECT_EQ(Cells(screens[0], 4, 38, 10), "Facility 3");
  EXPECT_EQ(Cells(screens[1], 4, 38, 61), second_name);
  const std::string after = CityExecutable(game);
  EXPECT_EQ(ReadLittleEndian(after, third, 2), 9u);
  EXPECT_TRUE(ChangedOnlyWithin(before, after, {{third, 2}}));
}

TEST(StartingEquipment, TheCraftAmmoIsNamedByTheVehicleAmmunition) {
  DemoFolder game;
  const std::string before = CityExecutable(game);
  const int64_t first = UfoAt(58);
  RunResult run = game.Keys(kStartingEquipment + " Down Right Enter \"321\" Enter dump S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  ScreenText edited = Screens(run.out).front();
  EXPECT_EQ(Cells(edited, 2, 38, 15), "Janitor Missile");
  EXPECT_EQ(Cells(edited, 2, 96, 3), "321");
  EXPECT_TRUE(ScreenHas(edited, "│No comment."));
  const std::string after = CityExecutable(game);
  EXPECT_EQ(ReadLittleEndian(after, first, 2), 321u);
  EXPECT_TRUE(ChangedOnlyWithin(before, after, {{first, 2}}));
}

// A building potential of 0 reads "N/A"; "+" steps through the named entries 0..5 and round.
TEST(Infiltration, BuildingPotentialsStepThroughTheirNames) {
  DemoFolder game;
  const std::string before = CityExecutable(game);
  const int64_t slums = UfoAt(61);
  ASSERT_EQ(ReadLittleEndian(before, slums, 4), 0u) << "the demo's slums have no potential";
  RunResult run = game.Keys(kInfiltration + " Right dump + dump - - dump S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<ScreenText> screens = Screens(run.out);
  ASSERT_GE(screens.size(), 3u);
  EXPECT_EQ(Cells(screens[0], 2, 38, 5), "Slums");
  EXPECT_EQ(Cells(screens[0], 2, 96, 3), "N/A");
  EXPECT_EQ(Cells(screens[1], 2, 91, 8), "Very Low");
  EXPECT_EQ(Cells(screens[2], 2, 90, 9), "Very High");
  const std::string after = CityExecutable(game);
  EXPECT_EQ(ReadLittleEndian(after, slums, 4), 5u);
  EXPECT_TRUE(ChangedOnlyWithin(before, after, {{slums, 4}}));
}

// The organisation speeds follow the 49 building potentials in the same table.
TEST(Infiltration, AnOrganisationSpeedIsSavedAfterTheBuildingPotentials) {
  DemoFolder game;
  const std::string before = CityExecutable(game);
  const int64_t first_speed = UfoAt(61) + 196;
  RunResult run = game.Keys(kInfiltration + " Down Right Enter \"7\" Enter dump S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  ScreenText edited = Screens(run.out).front();
  EXPECT_EQ(Cells(edited, 2, 38, 6), "X-COM ");
  EXPECT_TRUE(ScreenHas(edited, "Infiltration speed multiplier. 0 = No infiltration."));
  const std::string after = CityExecutable(game);
  EXPECT_EQ(ReadLittleEndian(after, first_speed, 4), 7u);
  EXPECT_TRUE(ChangedOnlyWithin(before, after, {{first_speed, 4}}));
}

}  // namespace
}  // namespace quord::testing
