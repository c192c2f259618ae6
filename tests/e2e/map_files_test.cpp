// The city map files through the real program: the building and tile menus, opening every map
// file in any letter case, an edit saved to the exact bytes, a renamed building type in UFO2P.EXE,
// files that are missing (and stay missing), files that end in a partial record or hold too few
// tiles, and the building map's pixels read back from a `shot`.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "data/editions.h"
#include "support/run_quord.h"

namespace quord::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kBuildingSize = 226;
constexpr int kTileSize = 52;
constexpr int kOwnerOffset = 200;
constexpr int kFirstAlienOffset = 212;
constexpr int kAlienKinds = 14;

const std::string kToBuildings = "Down Down Down Enter";
const std::string kToTiles = "Down Down Down Down Enter";

std::string Repeat(const std::string& key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += " " + key;
  return keys;
}

// count zero-terminated strings of UFO2P.EXE at an offset-table entry.
std::vector<std::string> CityStrings(const DemoFolder& game, int edition, int index, int count) {
  const std::string exe = ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE");
  std::vector<std::string> strings;
  size_t pos = static_cast<size_t>(kUfoOffsetTables[edition][index] - 1);
  for (int i = 0; i < count; ++i) {
    const size_t end = exe.find('\0', pos);
    strings.push_back(exe.substr(pos, end - pos));
    pos = end + 1;
  }
  return strings;
}

std::string Trimmed(const std::string& text) {
  const size_t a = text.find_first_not_of(' '), b = text.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : text.substr(a, b - a + 1);
}

int CentredColumn(const std::string& text) {
  return static_cast<int>(std::nearbyint(50.0 - static_cast<double>(text.size()) / 2.0));
}

// The foreground and background of a cell of a `colors` screen, as two hexadecimal digits.
std::string ColoursAt(const ScreenText& colours, int row, int col) {
  return Row(colours, row).substr(static_cast<size_t>(2 * (col - 1)), 2);
}

// A game whose first-run backup is made already, so files can be taken away afterwards.
void MakeFirstRunBackup(const DemoFolder& game) {
  ASSERT_EQ(game.Keys("").status, 0);
  ASSERT_TRUE(fs::exists(game / "QUOR'BAK.ORD"));
}

// A file of a folder found in any letter case, as the game's own file system finds it.
fs::path FoundIgnoringCase(const fs::path& folder, const std::string& name) {
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    std::string a = entry.path().filename().string(), b = name;
    for (char& c : a) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : b) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (a == b) return entry.path();
  }
  return folder / name;
}

fs::path BackupOf(const DemoFolder& game, const std::string& name) {
  return FoundIgnoringCase(FoundIgnoringCase(game / "QUOR'BAK", "ufodata"), name);
}

// The pixel layer of a PNG the program wrote: one colour index per pixel.
std::vector<uint8_t> ShotPixels(const fs::path& png_path) {
  const std::string png = ReadFileBytes(png_path);
  auto big_endian = [&](size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(png.at(at + i));
    return v;
  };
  std::string compressed;
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = big_endian(at);
    if (png.compare(at + 4, 4, "IDAT") == 0) compressed += png.substr(at + 8, length);
    at += 12 + length;
  }
  std::vector<uint8_t> raw(801 * 600);
  uLongf size = raw.size();
  EXPECT_EQ(
      uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(compressed.data()), compressed.size()),
      Z_OK);
  std::vector<uint8_t> pixels(800 * 600);
  for (size_t y = 0; y < 600; ++y) std::memcpy(&pixels[800 * y], &raw[801 * y + 1], 800);
  return pixels;
}

class MapFilesOnEdition : public ::testing::TestWithParam<int> {};

TEST_P(MapFilesOnEdition, TheBuildingsMenuListsTheCityMapsOfUfo2pExe) {
  DemoFolder game(GetParam());
  const RunResult run = game.Keys(kToBuildings + " dump colors");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<ScreenText> screens = Screens(run.out);
  const ScreenText& menu = screens[0];
  EXPECT_EQ(Cells(menu, 13, 35, 31), " Edit Buildings (CITYMAPX.BLD) ");
  EXPECT_EQ(ColoursAt(screens[1], 13, 35), "87");
  std::vector<std::string> entries = CityStrings(game, GetParam(), 35, 5);
  entries.push_back("Alien Dimension");
  entries.push_back("Return");
  for (size_t i = 0; i < entries.size(); ++i) {
    const int row = 16 + static_cast<int>(i);
    EXPECT_EQ(Cells(menu, row, CentredColumn(entries[i]), static_cast<int>(entries[i].size())), entries[i]);
  }
  EXPECT_EQ(ColoursAt(screens[1], 16, CentredColumn(entries[0])), "07") << "the first entry is selected";
  EXPECT_EQ(Cells(menu, 2, 2, 1), "╔");

  EXPECT_TRUE(ScreenHas(FinalScreen(game.Keys(kToBuildings + " End Enter")), "Quor'd")) << "Return";
  EXPECT_TRUE(ScreenHas(FinalScreen(game.Keys(kToBuildings + " Esc")), "Quor'd"));
}

// The road of one edit: the owner of the first building of CITYMAP2.BLD picked by number, saved into
// its two bytes and nothing else; Esc finds nothing unsaved and returns to the menu.
TEST_P(MapFilesOnEdition, AnOwnerPickedAndSavedIntoItsBytes) {
  DemoFolder game(GetParam());
  const fs::path map = game / "UFODATA" / "CITYMAP2.BLD";
  const std::string before = ReadFileBytes(map), exe = ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE");
  const std::vector<std::string> owners = CityStrings(game, GetParam(), 9, 28);
  const RunResult run =
      game.Keys(kToBuildings + " Down Enter Right" + Repeat("PgDn", 4) + " Enter \"3\" Enter dump S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  const ScreenText edited = Screens(run.out).front();
  EXPECT_EQ(Cells(edited, 2, 38, 5), "Owner");
  EXPECT_EQ(Cells(edited, 2, 99 - static_cast<int>(owners[3].size()), static_cast<int>(owners[3].size())),
            owners[3]);
  EXPECT_TRUE(ScreenHas(FinalScreen(run), " Edit Buildings (CITYMAPX.BLD) "));

  const std::string after = ReadFileBytes(map);
  EXPECT_EQ(ReadLittleEndian(after, kOwnerOffset, 2), 3u);
  EXPECT_TRUE(ChangedOnlyWithin(before, after, {{kOwnerOffset, 2}}));
  EXPECT_EQ(ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE"), exe);
}

// Renaming the first building's type writes the name list into UFO2P.EXE at its own length.
TEST_P(MapFilesOnEdition, ARenamedTypeKeepsTheNameListsLength) {
  DemoFolder game(GetParam());
  const fs::path ufo = game / "UFOEXE" / "UFO2P.EXE";
  const std::string before = ReadFileBytes(ufo);
  const std::string map = ReadFileBytes(game / "UFODATA" / "CITYMAP1.BLD");
  const int type = static_cast<int>(ReadLittleEndian(map, 0, 2));
  ASSERT_LT(type, 136);
  const RunResult run = game.Keys(kToBuildings + " Enter Enter \"Tower\" Enter dump S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Cells(Screens(run.out).front(), 2, 3, 6), "Tower ");

  const std::vector<std::string> old_names = CityStrings(game, GetParam(), 47, 136);
  const std::string after = ReadFileBytes(ufo);
  int64_t room = 0;
  for (const std::string& name : old_names) room += static_cast<int64_t>(name.size()) + 1;
  const int64_t start = kUfoOffsetTables[GetParam()][47] - 1;
  EXPECT_TRUE(ChangedOnlyWithin(before, after, {{start, room}}));
  EXPECT_EQ(after[static_cast<size_t>(start + room - 1)], '\0') << "the list ends where it ended";
  size_t pos = static_cast<size_t>(start);
  for (int i = 0; i < type; ++i) pos = after.find('\0', pos) + 1;
  EXPECT_EQ(after.substr(pos, 6), std::string("Tower\0", 6));
  EXPECT_EQ(ReadFileBytes(game / "UFODATA" / "CITYMAP1.BLD"), map);
}

INSTANTIATE_TEST_SUITE_P(AllEditions, MapFilesOnEdition, ::testing::Values(0, 1, 2, 3, 4));

TEST(MapFiles, TheTilesMenu) {
  DemoFolder game;
  const std::vector<ScreenText> screens = Screens(game.Keys(kToTiles + " dump colors").out);
  EXPECT_EQ(Cells(screens[0], 15, 35, 31), " Edit Tiles (CITYMAP/ALIENMAP) ");
  EXPECT_EQ(ColoursAt(screens[1], 15, 35), "b3");
  EXPECT_EQ(Cells(screens[0], 18, 42, 15), "  Mega-Primus  ");
  EXPECT_EQ(Cells(screens[0], 19, 42, 15), "Alien Dimension");
  EXPECT_EQ(Cells(screens[0], 20, 42, 15), "    Return     ");
  EXPECT_TRUE(ScreenHas(FinalScreen(game.Keys(kToTiles + " End Enter")), "Quor'd")) << "Return";
}

// Albuild.BLD names its buildings after their function, from the alien building names; its type
// field is a plain number. The tile files are numbered tiles; V opens nothing there.
TEST(MapFiles, AlbuildAndTheTileFiles) {
  DemoFolder game;
  const std::string albuild = ReadFileBytes(game / "UFODATA" / "ALBUILD.BLD");
  const std::vector<std::string> alien_names = CityStrings(game, 0, 50, 10);
  const ScreenText alien = FinalScreen(game.Keys(kToBuildings + " End Up Enter Right"));
  for (int r = 0; r < 10; ++r) {
    const std::string name = Trimmed(alien_names[ReadLittleEndian(albuild, r * kBuildingSize + 170, 2)]);
    EXPECT_EQ(Cells(alien, 2 + r, 3, static_cast<int>(name.size())), name) << r;
  }
  const std::string type = std::to_string(ReadLittleEndian(albuild, 0, 2));
  EXPECT_EQ(Cells(alien, 2, 99 - static_cast<int>(type.size()), static_cast<int>(type.size())), type);

  const ScreenText tiles = FinalScreen(game.Keys(kToTiles + " Down Enter End V"));
  EXPECT_EQ(Cells(tiles, 2 + 631 % 33, 3, 8), "Tile 631");
  EXPECT_EQ(Cells(tiles, 3 + 631 % 33, 3, 8), "        ");
}

// A tile's "Walk" stepped to its next entry by +, saved into its one byte.
TEST(MapFiles, ATileStepsThroughItsListAndSaves) {
  DemoFolder game;
  const fs::path tiles = game / "UFODATA" / "CITYMAP.DAT";
  std::string bytes = ReadFileBytes(tiles);
  bytes[kTileSize + 15] = 1;  // "Into"
  WriteFileBytes(tiles, bytes);
  const RunResult run = game.Keys(kToTiles + " Enter Down Right" + Repeat("Down", 15) + " + dump S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  const ScreenText screen = Screens(run.out).front();
  EXPECT_EQ(Cells(screen, 3, 3, 6), "Tile 1");
  EXPECT_EQ(Cells(screen, 17, 38, 4), "Walk");
  EXPECT_EQ(Cells(screen, 17, 95, 4), "Onto");
  const std::string after = ReadFileBytes(tiles);
  EXPECT_EQ(after[kTileSize + 15], 2);
  EXPECT_TRUE(ChangedOnlyWithin(bytes, after, {{kTileSize + 15, 1}}));
}

// The files are found whatever the letter case of their folder and names.
TEST(MapFiles, FoundInAnyLetterCase) {
  DemoFolder game;
  fs::rename(game / "UFODATA", game / "ufodata");
  fs::rename(game / "ufodata" / "CITYMAP3.BLD", game / "ufodata" / "citymap3.bld");
  fs::rename(game / "ufodata" / "ALIENMAP.DAT", game / "ufodata" / "alienmap.dat");
  const std::string map = ReadFileBytes(game / "ufodata" / "citymap3.bld");
  const std::string type = Trimmed(CityStrings(game, 0, 47, 136)[ReadLittleEndian(map, 0, 2)]);
  EXPECT_EQ(
      Cells(FinalScreen(game.Keys(kToBuildings + " Down Down Enter")), 2, 3, static_cast<int>(type.size())),
      type);
  EXPECT_EQ(Cells(FinalScreen(game.Keys(kToTiles + " Down Enter")), 2, 3, 6), "Tile 0");
}

// A missing map file or backup is reported by its name and never created.
TEST(MapFiles, MissingFilesAreReportedAndNeverCreated) {
  DemoFolder game;
  MakeFirstRunBackup(game);
  struct Case {
    fs::path gone;
    std::string keys;
    std::string message;
  };
  const Case cases[] = {
      {game / "UFODATA" / "CITYMAP4.BLD", kToBuildings + Repeat("Down", 3) + " Enter",
       "Couldn't find ufodata\\CITYMAP4.BLD!"},
      {BackupOf(game, "CITYMAP5.BLD"), kToBuildings + Repeat("Down", 4) + " Enter",
       "Couldn't find QUOR'BAK\\ufodata\\CITYMAP5.BLD!"},
      {BackupOf(game, "ALIENMAP.DAT"), kToTiles + " Down Enter",
       "Couldn't find QUOR'BAK\\ufodata\\Alienmap.DAT!"},
      {FoundIgnoringCase(FoundIgnoringCase(game / "QUOR'BAK", "ufoexe"), "UFO2P.EXE"), kToBuildings,
       "Couldn't find QUOR'BAK\\ufoexe\\UFO2P.EXE!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ASSERT_TRUE(fs::remove(c.gone));
    const RunResult run = game.Keys(c.keys + " dump x");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Cells(Screens(run.out).front(), 1, 1, static_cast<int>(c.message.size())), c.message);
    EXPECT_TRUE(ScreenHas(FinalScreen(run), "Quor'd")) << "a key leads to the main menu";
    EXPECT_FALSE(fs::exists(c.gone));
  }
}

// A building file that ends in a partial record opens its whole records and says so; the partial
// record is never written.
TEST(MapFiles, APartialRecordAtTheEndIsKeptAsItIs) {
  DemoFolder game;
  const fs::path map = game / "UFODATA" / "CITYMAP5.BLD";
  const std::string tail(100, 'Q');
  WriteFileBytes(map, ReadFileBytes(map) + tail);
  const std::string before = ReadFileBytes(map);
  const int records = static_cast<int>(before.size() / kBuildingSize);
  const RunResult run = game.Keys(kToBuildings + Repeat("Down", 4) +
                                  " Enter dump x End Right Down Enter \"55\" Enter dump S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<ScreenText> screens = Screens(run.out);
  EXPECT_EQ(Row(screens[0], 1).substr(0, 80),
            "ufodata\\CITYMAP5.BLD ends in a partial record of 100 bytes: it is kept as it is.");
  const int last = records - 1;
  EXPECT_EQ(Cells(screens[1], 3 + last % 33, 3, 33), std::string(33, ' '))
      << "no record after the last whole one";

  const std::string after = ReadFileBytes(map);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(ReadLittleEndian(after, last * kBuildingSize + 2, 2), 55u);
  EXPECT_TRUE(ChangedOnlyWithin(before, after, {{last * kBuildingSize + 2, 2}}));
  EXPECT_EQ(after.substr(after.size() - tail.size()), tail);
}

// A tile file shorter than its 954 tiles opens the tiles it holds, says so, and stays as long.
TEST(MapFiles, AShortTileFileOpensItsTilesAndIsNeverLengthened) {
  DemoFolder game;
  const fs::path tiles = game / "UFODATA" / "CITYMAP.DAT";
  WriteFileBytes(tiles, ReadFileBytes(tiles).substr(0, 900 * kTileSize + 10));
  const std::string before = ReadFileBytes(tiles);
  const RunResult run = game.Keys(kToTiles + " Enter dump x End Right Enter \"9\" Enter dump S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<ScreenText> screens = Screens(run.out);
  EXPECT_EQ(Trimmed(Row(screens[0], 1)),
            "ufodata\\CITYMAP.DAT holds only 900 of 954 tiles: those are shown, none is added to the file.");
  EXPECT_EQ(Trimmed(Row(screens[0], 2)),
            "ufodata\\CITYMAP.DAT ends in a partial record of 10 bytes: it is kept as it is.");
  EXPECT_EQ(Cells(screens[1], 2 + 899 % 33, 3, 8), "Tile 899");
  const std::string after = ReadFileBytes(tiles);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_TRUE(ChangedOnlyWithin(before, after, {{899 * kTileSize, 1}}));
}

// The building map: building 5 holds Alien Eggs, building 6 only Brainsucker Pods. The first building
// is filled in its colour, 5 is outlined in light red and 6 in its owner's colour; K empties 5
// (and every other infested building) and leaves 6's pods, which the save writes.
TEST(MapFiles, ThePlanOfTheCityAndKillingItsAliens) {
  DemoFolder game;
  const fs::path map = game / "UFODATA" / "CITYMAP1.BLD";
  std::string bytes = ReadFileBytes(map);
  for (int r : {5, 6}) {
    for (int k = 0; k < kAlienKinds; ++k) bytes[r * kBuildingSize + kFirstAlienOffset + k] = 0;
  }
  bytes[5 * kBuildingSize + kFirstAlienOffset] = 3;
  bytes[6 * kBuildingSize + kFirstAlienOffset + 13] = 2;
  WriteFileBytes(map, bytes);
  const int records = static_cast<int>(bytes.size() / kBuildingSize);
  auto field = [&](int r, int offset) {
    return static_cast<int64_t>(ReadLittleEndian(bytes, r * kBuildingSize + offset, 2));
  };
  auto marked = [&](int r) {
    for (int k = 0; k < kAlienKinds - 1; ++k)
      if (bytes[static_cast<size_t>(r * kBuildingSize + kFirstAlienOffset + k)] != 0) return true;
    return false;
  };
  int64_t extent_x = 0, extent_y = 0;
  for (int r = 0; r < records; ++r) {
    if (field(r, 4) > extent_x) extent_x = field(r, 4) + 1;
    if (field(r, 8) > extent_y) extent_y = field(r, 8) + 1;
  }
  const int64_t scale_x = 512 / extent_x, scale_y = 544 / extent_y;
  auto corner = [&](int r) {
    return std::pair<int64_t, int64_t>{24 + scale_x * field(r, 2), 48 + scale_y * field(r, 6)};
  };
  auto owner_colour = [&](int r) {
    return field(r, kOwnerOffset) == 0 || field(r, kOwnerOffset) == 256 ? 9 : 15;
  };

  const fs::path before_k = game / "plan.png", after_k = game / "killed.png";
  const RunResult run = game.Keys(kToBuildings + " Enter V shot " + before_k.string() + " dump k shot " +
                                  after_k.string() + " Esc colors S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<uint8_t> plan = ShotPixels(before_k), killed = ShotPixels(after_k);
  auto pixel = [](const std::vector<uint8_t>& pixels, std::pair<int64_t, int64_t> at) {
    return static_cast<int>(pixels[static_cast<size_t>(at.second * 800 + at.first)]);
  };
  const auto [x0, y0] = corner(0);
  EXPECT_EQ(pixel(plan, {x0 + 1, y0 + 1}), marked(0) ? 12 : owner_colour(0)) << "the first building filled";
  EXPECT_EQ(pixel(plan, corner(5)), 12);
  EXPECT_EQ(pixel(plan, corner(6)), owner_colour(6));
  EXPECT_EQ(pixel(plan, {corner(6).first + 1, corner(6).second + 1}), 0);
  EXPECT_EQ(pixel(killed, corner(5)), owner_colour(5));
  const ScreenText view = Screens(run.out).front();
  EXPECT_EQ(Cells(view, 31, 70, 16), " K: Kill Aliens ");
  EXPECT_EQ(ColoursAt(Screens(run.out)[1], 2 + 5, 3), "70") << "building 5 listed in grey again";

  const std::string after = ReadFileBytes(map);
  for (int r = 0; r < records; ++r) {
    for (int k = 0; k < kAlienKinds; ++k) {
      const size_t at = static_cast<size_t>(r * kBuildingSize + kFirstAlienOffset + k);
      EXPECT_EQ(after[at], marked(r) ? 0 : bytes[at]) << "building " << r << " count " << k;
    }
  }
  EXPECT_EQ(after[6 * kBuildingSize + kFirstAlienOffset + 13], 2) << "the pods stay";
}

}  // namespace
}  // namespace quord::testing
