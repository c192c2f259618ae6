// Facilities, Base Layouts and the base layout view through the real program: the corridor shapes
// that show record 1's name, a rename of record 1 saved without the leave box asking again, the
// tile names and steps, the view's screen after each key, its pictures, and the bytes each edit
// leaves on disk (only once saved).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/editions.h"
#include "support/run_quord.h"

namespace quord::testing {
namespace {

// A space goes before every key, so the result can be appended straight to a script:
// Repeat("Down", 2) gives " Down Down", and zero times gives an empty string.
std::string Repeat(const std::string& key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += " " + key;
  return keys;
}

// The menus are walked by position, not by name: Enter takes the main menu's first entry and 21
// Downs reach the part menu's entry 21, counted from 0. An entry added above it would send these
// tests to another section; Base Layouts is the next one down.
const std::string kOpenFacilities = "Enter" + Repeat("Down", 21) + " Enter";
const std::string kOpenBaseLayouts = "Enter" + Repeat("Down", 22) + " Enter";
// Finding this text on the final screen shows that Esc led back to the part menu.
const std::string kRulesMenu = " Edit Cityscape (UFO2P.EXE) ";

// The 20 facility names as UFO2P.EXE stores them at UfoOffsets[8], and where the block ends.
struct FacilityNames {
  FacilityNames(const std::string& bytes, int edition) {
    // The table's offsets count from 1 and the string's positions from 0, hence the minus 1.
    size_t pos = static_cast<size_t>(kUfoOffsetTables[edition][8] - 1);
    // The names are packed one after the other, each ended by a zero byte, so a name's place is
    // known only by walking over those before it.
    for (int i = 0; i < 20; ++i) {
      const size_t end = bytes.find('\0', pos);
      names.push_back(bytes.substr(pos, end - pos));
      pos = end + 1;
    }
    // Inside the loop a local of the same name hides the member; here the member gets the position
    // just past the last name's zero byte.
    end = static_cast<int64_t>(pos);
  }
  std::vector<std::string> names;
  int64_t end = 0;
};

// The tiles of base layout `base` in UFO2P.EXE.
std::string TilesOf(const std::string& bytes, int base) {
  // A base takes 64 bytes, one for each tile, so base 1 starts 64 bytes after base 0. The table
  // row is fixed to edition 0, which fits the default demo game these tests use.
  return bytes.substr(static_cast<size_t>(kUfoOffsetTables[0][44] - 1 + 64 * base), 64);
}
// A tile is free when it holds facility 1, the corridor. Earth (0) is not counted, so turning an
// earth tile into a corridor raises the count by one.
int FreeTiles(const std::string& tiles) {
  int free_tiles = 0;
  for (char tile : tiles) free_tiles += tile == 1;
  return free_tiles;
}

TEST(Facilities, TheCorridorShapesShowRecord1sNameAndNothingAsksToBeSaved) {
  DemoFolder game;
  // The expected names come from the demo's own file, read before the run, so no facility name has
  // to be written into the test.
  const FacilityNames stored(ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE"), 0);
  RunResult run = game.Keys(kOpenFacilities + " Right Down Down dump Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  const ScreenText screen = Screens(run.out).front();
  const std::string& corridor = stored.names[1];
  // Record r stands on row 2 + r. The extra space in the comparison catches a longer name that
  // merely begins with the corridor's.
  for (int r = 1; r <= 15; ++r)
    EXPECT_EQ(Cells(screen, 2 + r, 3, static_cast<int>(corridor.size()) + 1), corridor + " ");
  // Record 16 shows name 2: the shapes in records 2 to 15 use up no names of their own, so record
  // and name numbers part after record 1.
  EXPECT_EQ(Cells(screen, 2 + 16, 3, static_cast<int>(stored.names[2].size())), stored.names[2]);
  EXPECT_TRUE(ScreenHas(screen, "Small│") || ScreenHas(screen, "Large│")) << "the size by its name";
  EXPECT_TRUE(ScreenHas(FinalScreen(run), kRulesMenu)) << "Esc right after opening asks nothing";
}

TEST(Facilities, ARenameOfRecord1IsSavedAndTheShapesTakeItWhenOpenedAgain) {
  DemoFolder game;
  const std::string before = ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE");
  const FacilityNames stored(before, 0);
  // A corridor shape cannot be renamed: Enter on record 5 opens no input.
  RunResult run =
      game.Keys(kOpenFacilities + Repeat("Down", 5) + " Enter Home Down Enter \"Hall\" Enter dump S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  // This dump was taken before S, so it shows the rename while it exists in memory alone.
  const ScreenText renamed = Screens(run.out).front();
  EXPECT_EQ(Cells(renamed, 3, 3, 5), "Hall ");
  // Record 5, on row 2 + 5, still has the old name: a shape takes its name when the section is
  // opened, not while record 1 is edited.
  EXPECT_EQ(Cells(renamed, 7, 3, static_cast<int>(stored.names[1].size())), stored.names[1]);
  EXPECT_TRUE(ScreenHas(FinalScreen(run), kRulesMenu)) << "after the save nothing is left to save";

  const std::string after = ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE");
  const FacilityNames saved(after, 0);
  EXPECT_EQ(saved.names[1], "Hall");
  EXPECT_EQ(saved.names[2], stored.names[2]);
  // A name of another length can shift the packed names behind it. Bytes may therefore change
  // anywhere in the block, but its last zero byte must stay where it was and nothing outside may
  // differ.
  EXPECT_EQ(saved.end, stored.end) << "the block keeps its length";
  const int64_t block = kUfoOffsetTables[0][8] - 1;
  EXPECT_TRUE(ChangedOnlyWithin(before, after, {{block, stored.end - block}}));

  // A second start reads the names back from the saved file, and now every shape has to show the
  // new one.
  const ScreenText reopened = FinalScreen(game.Keys(kOpenFacilities));
  for (int r = 1; r <= 15; ++r) EXPECT_EQ(Cells(reopened, 2 + r, 3, 5), "Hall ") << r;
}

TEST(BaseLayouts, TilesAreNamedByPlaceAndStepThroughTheFirstThreeFacilities) {
  DemoFolder game;
  const std::string before = ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE");
  const FacilityNames facilities(before, 0);
  const std::string tiles = TilesOf(before, 0);
  // The steps below are expected to go 0, 1, 2 and back to 0, which holds only from a tile that
  // starts as earth.
  ASSERT_EQ(tiles[9], 0) << "the demo's tile 9 is earth";
  RunResult run =
      game.Keys(kOpenBaseLayouts + " Right" + Repeat("Down", 9) + " dump Enter dump Enter Enter dump S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  // The dumps show the tile before any step, after one Enter and after three; the state after two
  // is not dumped.
  const std::vector<ScreenText> screens = Screens(run.out);
  ASSERT_GE(screens.size(), 3u);
  EXPECT_EQ(Cells(screens[0], 2, 3, 13), "Base Layout 1");
  EXPECT_EQ(Cells(screens[0], 17, 3, 14), "Base Layout 16");
  // Tile 9 is 8 * 1 + 1, so it lies in the second row and is the second tile there; the list shows
  // it on row 2 + 9.
  EXPECT_EQ(Cells(screens[0], 11, 38, 12), "Row 2 Tile 2");
  const std::string& earth = facilities.names[0];
  const std::string& corridor = facilities.names[1];
  const std::string& lift = facilities.names[2];
  // Values are right-aligned and end in column 98, so a name of n characters starts at column 99 -
  // n.
  EXPECT_EQ(Cells(screens[0], 11, 99 - static_cast<int>(earth.size()), static_cast<int>(earth.size())),
            earth);
  EXPECT_EQ(Cells(screens[1], 11, 99 - static_cast<int>(corridor.size()), static_cast<int>(corridor.size())),
            corridor);
  EXPECT_EQ(Cells(screens[2], 11, 99 - static_cast<int>(earth.size()), static_cast<int>(earth.size())), earth)
      << "after " << lift << " back to the first";
  EXPECT_EQ(ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE"), before) << "three steps came back to earth";
}

TEST(BaseLayoutView, TheScreenAfterEachKeyAndTheFileOnlyOnceSaved) {
  DemoFolder game;
  const std::string before = ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE");
  // The free tiles are counted from the file first, so the screen is checked against the demo's
  // real layouts and not against fixed numbers.
  const int first = FreeTiles(TilesOf(before, 0));
  const int second = FreeTiles(TilesOf(before, 1));
  ASSERT_EQ(TilesOf(before, 0)[0], 0) << "the demo's tile 0 is earth";
  // V on the record list: tile 0 selected. Enter makes it a corridor; the pages wrap.
  RunResult run =
      game.Keys(kOpenBaseLayouts + " V dump Enter dump PgDn dump PgUp PgUp dump Esc dump Esc Down Enter");
  ASSERT_EQ(run.status, 0) << run.err;
  // In order: the view just opened, after the edit, base 2, base 16 (two pages up from base 2 pass
  // base 1 and wrap), and the browse screen. The last Esc meets an unsaved edit, and Down Enter
  // takes the leave box's second answer.
  const std::vector<ScreenText> screens = Screens(run.out);
  ASSERT_GE(screens.size(), 5u);
  EXPECT_EQ(Cells(screens[0], 1, 15, 15), "╔Base Layout 1═");
  EXPECT_EQ(Cells(screens[0], 37, 15, 1), "╚");
  EXPECT_EQ(Cells(screens[0], 37, 86, 1), "╝");
  // "Free tiles: " is 12 characters long and a base has at most 64 tiles, so two more cells hold
  // the number; one digit is followed by a space.
  EXPECT_EQ(Cells(screens[0], 2, 1, 14), "Free tiles: " + std::to_string(first) + (first < 10 ? " " : ""));
  EXPECT_EQ(Cells(screens[1], 2, 1, 12 + static_cast<int>(std::to_string(first + 1).size())),
            "Free tiles: " + std::to_string(first + 1));
  EXPECT_EQ(Cells(screens[2], 1, 16, 13), "Base Layout 2");
  EXPECT_EQ(Cells(screens[2], 2, 1, 12 + static_cast<int>(std::to_string(second).size())),
            "Free tiles: " + std::to_string(second));
  // The frame's line right after the title shows that nothing follows the 16.
  EXPECT_EQ(Cells(screens[3], 1, 16, 15), "Base Layout 16═");
  EXPECT_EQ(Cells(screens[4], 2, 3, 13), "Base Layout 1") << "Esc: the browse screen again";
  EXPECT_TRUE(ScreenHas(FinalScreen(run), kRulesMenu));
  EXPECT_EQ(ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE"), before) << "left without saving";

  // The edit made in the view outlives its Esc and is written by S on the browse screen, as a
  // single byte: tile 0 of base 0.
  ASSERT_EQ(game.Keys(kOpenBaseLayouts + " V Enter Esc S Esc").status, 0);
  const std::string saved = ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE");
  EXPECT_EQ(TilesOf(saved, 0)[0], 1);
  EXPECT_TRUE(ChangedOnlyWithin(before, saved, {{kUfoOffsetTables[0][44] - 1, 1}}));
}

TEST(BaseLayoutView, AnEditedTileChangesThePictureAndThreeStepsBringItBack) {
  DemoFolder game;
  const std::string shots[] = {(game / "before.png").string(), (game / "corridor.png").string(),
                               (game / "again.png").string(), (game / "browse.png").string()};
  RunResult run = game.Keys(kOpenBaseLayouts + " V shot " + shots[0] + " Enter shot " + shots[1] +
                            " Enter Enter shot " + shots[2] + " Esc shot " + shots[3]);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string before = ReadFileBytes(shots[0]);
  // A PNG's signature and the header up to width and height take 24 bytes, so a file no longer
  // than that holds no picture.
  ASSERT_GT(before.size(), 24u);
  EXPECT_EQ(before.substr(1, 3), "PNG");
  EXPECT_NE(ReadFileBytes(shots[1]), before) << "the tile drawn as a corridor";
  // Whole files are compared, which relies on equal pictures being written as equal bytes.
  EXPECT_EQ(ReadFileBytes(shots[2]), before) << "earth again, drawn as before";
  EXPECT_NE(ReadFileBytes(shots[3]), before) << "the browse screen drawn over the plan";
}

// The close request inside the view asks before the changed tile is lost; Yea saves it.
TEST(BaseLayoutView, ACloseRequestSavesWhenTheLeaveBoxSaysSo) {
  DemoFolder game;
  const std::string before = ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE");
  // Down picks base 2, Right tile 1, and Enter steps it. Close brings up the leave box and the
  // next Enter takes its first answer; the final Esc is left over.
  RunResult run = game.Keys(kOpenBaseLayouts + " Down V Right Enter Close Enter Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string after = ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE");
  // Base index 1 adds 64 bytes and tile index 1 one more.
  const int64_t tile = kUfoOffsetTables[0][44] - 1 + 64 + 1;
  // The tile's first value is not assumed, so the test asks for a change and not for a certain
  // facility.
  EXPECT_NE(after[static_cast<size_t>(tile)], before[static_cast<size_t>(tile)]);
  EXPECT_TRUE(ChangedOnlyWithin(before, after, {{tile, 1}}));
}

}  // namespace
}  // namespace quord::testing
