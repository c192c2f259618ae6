// The Import/Export menu through the real program: its entries, their colours and places, mods
// whose folder is missing, and a list longer than the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/run_quord.h"

namespace quord::testing {
namespace {

const std::string kOpenMenu = "Up Up Enter";  // "Import/Export", the entry above "Exit"

// The colour pair of a cell (1-based row and column) in a colours dump: "07" grey on black.
std::string ColourAt(const ScreenText& colours, int row, int col) {
  return Row(colours, row).substr(static_cast<size_t>(col - 1) * 2, 2);
}

void WriteModWithFolder(const DemoFolder& game, const std::string& name, bool folder) {
  WriteFileBytes(game / (name + ".ORD"), " 1\r\n 0\r\n 0\r\n");
  if (folder) std::filesystem::create_directory(game / name);
}

TEST(ImportExportMenu, AfterTheFirstRunItListsTheBackupBetweenExportAndReturn) {
  DemoFolder game(3);
  RunResult run = game.Keys(kOpenMenu + " colors");
  ASSERT_EQ(run.status, 0) << run.err;
  const ScreenText screen = FinalScreen(run);
  const ScreenText colours = Screens(run.out).front();
  // Three entries: the first stands at row 19 - 2 / 2, the heading two rows above it.
  EXPECT_EQ(Cells(screen, 16, 43, 15), " Import/Export ");
  EXPECT_EQ(ColourAt(colours, 16, 43), "d5");
  EXPECT_EQ(Cells(screen, 18, 38, 23), "Export Current Settings");
  EXPECT_EQ(Cells(screen, 19, 46, 8), "QUOR'BAK");
  EXPECT_EQ(Cells(screen, 20, 47, 6), "Return");
  EXPECT_EQ(ColourAt(colours, 18, 38), "07") << "the selection";
  EXPECT_EQ(ColourAt(colours, 19, 46), "70");
  EXPECT_EQ(Cells(screen, 2, 2, 2), "╔═");

  EXPECT_TRUE(ScreenHas(FinalScreen(game.Keys(kOpenMenu + " End Enter")), "Edit Cityscape"));
  EXPECT_TRUE(ScreenHas(FinalScreen(game.Keys(kOpenMenu + " Esc")), "Edit Cityscape"));
}

// Sorted by name with letter case ignored; a list file of any case; one without its folder in dark
// grey, and Enter on it does nothing.
TEST(ImportExportMenu, AModWithoutItsFolderIsDarkGreyAndCannotBeChosen) {
  DemoFolder game(0);
  ASSERT_EQ(game.Keys("").status, 0);
  WriteModWithFolder(game, "zulu", true);
  WriteModWithFolder(game, "Lost", false);
  WriteFileBytes(game / "alpha.ord", " 1\r\n 0\r\n 0\r\n");
  std::filesystem::create_directory(game / "alpha");
  RunResult run = game.Keys(kOpenMenu + " Down Down colors Enter");
  ASSERT_EQ(run.status, 0) << run.err;
  const ScreenText screen = FinalScreen(run);
  const char* entries[] = {"Export Current Settings", "alpha", "Lost", "QUOR'BAK", "zulu", "Return"};
  for (int i = 0; i < 6; ++i)
    EXPECT_TRUE(Row(screen, 17 + i).find(entries[i]) != std::string::npos) << entries[i];
  const ScreenText colours = Screens(run.out).front();
  EXPECT_EQ(ColourAt(colours, 19, 48), "08") << "Lost, selected: black on dark grey";
  EXPECT_EQ(ColourAt(colours, 18, 48), "70") << "alpha";
  EXPECT_TRUE(ScreenHas(screen, " Import/Export ")) << "Enter on Lost stays in the menu";

  const ScreenText left = Screens(game.Keys(kOpenMenu + " Down Down Down colors").out).front();
  EXPECT_EQ(ColourAt(left, 19, 48), "80") << "Lost, not selected: dark grey on black";
}

// The menu lists a long name in full; the dialogue that opens it holds its first eight characters,
// with the flags of its list file.
TEST(ImportExportMenu, ALongNameIsListedInFullAndTheImportTitleIsCutToEight) {
  DemoFolder game(4);
  ASSERT_EQ(game.Keys("").status, 0);
  WriteFileBytes(game / "LONGNAME9.ORD", " 0\r\n 1\r\n 1\r\nUfodata\\CITYMAP1.BLD\r\n");
  std::filesystem::create_directory(game / "LONGNAME9");
  EXPECT_EQ(Cells(FinalScreen(game.Keys(kOpenMenu)), 19, 46, 9), "LONGNAME9");
  const ScreenText dialog = FinalScreen(game.Keys(kOpenMenu + " Down Enter"));
  EXPECT_EQ(Cells(dialog, 4, 4, 21), "Mod Title : LONGNAME ");
  EXPECT_EQ(Cells(dialog, 7, 4, 35), "Include Cityscape  (UFO2P.EXE)? No ");
  EXPECT_EQ(Cells(dialog, 8, 4, 35), "Include Battlescape (TACP.EXE)? Yes");
  EXPECT_EQ(Cells(dialog, 13, 5, 20), "Ufodata\\CITYMAP1.BLD");
  EXPECT_TRUE(ScreenHas(FinalScreen(game.Keys(kOpenMenu + " Down Enter Esc")), " Import/Export "));
}

// More entries than the screen shows: 28 around the selection from row 6, the heading above them,
// the scroll marks where entries lie beyond the window.
TEST(ImportExportMenu, ALongListScrollsWithTheSelection) {
  DemoFolder game(1);
  ASSERT_EQ(game.Keys("").status, 0);
  for (int i = 0; i < 30; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "MOD%02d", i);
    WriteModWithFolder(game, name, true);
  }
  const ScreenText top = FinalScreen(game.Keys(kOpenMenu));
  EXPECT_EQ(Cells(top, 4, 43, 15), " Import/Export ");
  EXPECT_EQ(Cells(top, 6, 38, 23), "Export Current Settings");
  EXPECT_EQ(Cells(top, 33, 62, 1), "↓");
  EXPECT_EQ(Cells(top, 6, 62, 1), " ");
  const ScreenText bottom = FinalScreen(game.Keys(kOpenMenu + " End"));
  EXPECT_EQ(Cells(bottom, 33, 47, 6), "Return");
  EXPECT_EQ(Cells(bottom, 6, 62, 1), "↑");
}

}  // namespace
}  // namespace quord::testing
