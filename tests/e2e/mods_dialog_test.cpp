// The mod dialogue and the export through the real program: the items and their help lines, the
// file lines, the refusals, and what "Do It!" leaves on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_quord.h"

namespace quord::testing {
namespace {

// Key names in a script are separated by blanks, so each piece appended to this one starts with a
// blank. The dialogue it opens has the cursor on the title.
const std::string kOpenExport = "Up Up Enter Enter";  // Import/Export, then "Export Current Settings"

// Row and column count from 1, and each cell takes two characters of a colours row: column 16
// starts at offset 30.
std::string ColourAt(const ScreenText& colours, int row, int col) {
  return Row(colours, row).substr(static_cast<size_t>(col - 1) * 2, 2);
}

TEST(ModDialog, TheExportDefaultsAndTheHelpOfEachItem) {
  DemoFolder game(0);
  RunResult run = game.Keys(kOpenExport + " colors");
  ASSERT_EQ(run.status, 0) << run.err;
  const ScreenText screen = FinalScreen(run);
  // The title field is eight cells wide, so the five letters of TITLE are followed by three
  // blanks. It starts at column 16, the cell whose colour is checked below.
  EXPECT_EQ(Cells(screen, 4, 4, 20), "Mod Title : TITLE   ");
  EXPECT_EQ(Cells(screen, 7, 4, 35), "Include Cityscape  (UFO2P.EXE)? Yes");
  EXPECT_EQ(Cells(screen, 8, 4, 35), "Include Battlescape (TACP.EXE)? No ");
  EXPECT_EQ(Cells(screen, 10, 4, 20), "Include Strings? No ");
  EXPECT_EQ(Cells(screen, 12, 4, 17), "Additional files:");
  EXPECT_EQ(Cells(screen, 33, 4, 6), "Do It!");
  EXPECT_EQ(Cells(screen, 34, 4, 6), "Cancel");
  const ScreenText colours = Screens(run.out).front();
  EXPECT_EQ(ColourAt(colours, 4, 16), "07") << "the title under the cursor";
  EXPECT_EQ(ColourAt(colours, 12, 4), "80");
  // A blank file line and an unused row show the same text, so only the colour tells them apart:
  // 70 on row 13, 00 on row 14.
  EXPECT_EQ(ColourAt(colours, 13, 5), "70") << "the one blank file line";
  EXPECT_EQ(ColourAt(colours, 14, 5), "00");
  EXPECT_EQ(ColourAt(colours, 33, 4), "f0");

  struct Case {
    const char* keys;
    const char* help;
  } cases[] = {
      {"", "Name of the .ORD file and the mod's subdirectory."},
      {"Down", "In case you don't need it."},
      {"Down Down", "Usually you'll just need the battlescape info from UFO2P.EXE."},
      {"Down Down Down", "Equipment names etc... Problematic for other language versions."},
      {"Down Down Down Down", "Relative path&filename of other files; Tiles, Buildings etc..."},
      {"End", ""},
      {"Up", ""},
  };
  // Each case runs the program anew, so its keys count from the title and not from where the case
  // before it stopped.
  for (const Case& c : cases) {
    const ScreenText help = FinalScreen(game.Keys(kOpenExport + " " + c.keys));
    // All 96 cells are compared, so remains of a longer help line would fail: the 26 characters of
    // "In case you don't need it." need 70 blanks after them. A help text over 96 characters would
    // make the unsigned subtraction wrap.
    EXPECT_EQ(Cells(help, 37, 4, 96), std::string(c.help) + std::string(96 - std::string(c.help).size(), ' '))
        << c.keys;
  }
  const ScreenText wrapped = Screens(game.Keys(kOpenExport + " Up colors").out).front();
  EXPECT_EQ(ColourAt(wrapped, 34, 4), "07") << "Up on the title goes to Cancel";
  const ScreenText round = Screens(game.Keys(kOpenExport + " End Down colors").out).front();
  EXPECT_EQ(ColourAt(round, 4, 16), "07") << "Down on Cancel goes to the title";
}

TEST(ModDialog, FileLinesGrowByOneBlankLineAndDeleteRemovesOrBlanks) {
  DemoFolder game(2);
  // Four steps down from the title pass the three Include items and reach the first file line, on
  // row 13.
  const std::string to_lines = kOpenExport + " Down Down Down Down";
  // In lines, "" is a blank line that belongs to the list and nullptr ends the list early. A
  // backslash is doubled once for C++ and once more for the script, so four in keys stand for one
  // on the screen.
  struct Case {
    const char* keys;
    const char* lines[3];
  } cases[] = {
      {"Enter \"Ufodata\\\\Citymap1.bld\" Enter", {"Ufodata\\Citymap1.bld", "", nullptr}},
      {"Enter \"   \" Enter", {"", nullptr, nullptr}},
      {"Enter \"A\" Enter Down Enter \"B\" Enter", {"A", "B", ""}},
      {"Enter \"A\" Enter Down Enter \"B\" Enter Up Del", {"B", "", nullptr}},
      {"Enter \"A\" Enter Del", {"", nullptr, nullptr}},
      {"Enter \"A\" Enter Down Del", {"A", "", nullptr}},
      {"Enter \"A,B\" Enter", {"", nullptr, nullptr}},
  };
  for (const Case& c : cases) {
    const ScreenText screen = FinalScreen(game.Keys(to_lines + " " + c.keys));
    int shown = 0;
    // After this loop shown is the list's length, which makes 13 + shown the first row below it:
    // for A, B and a blank line that is row 16.
    for (const char* line : c.lines) {
      if (!line) break;
      EXPECT_EQ(Cells(screen, 13 + shown, 5, 94),
                std::string(line) + std::string(94 - std::string(line).size(), ' '))
          << c.keys << " line " << shown;
      ++shown;
    }
    // Rows past the end of the list are blank; "Do It!" follows the list's last item.
    EXPECT_EQ(Cells(screen, 13 + shown, 5, 94), std::string(94, ' ')) << c.keys;
  }
  // The refusal takes the place of the help text on row 37.
  const ScreenText comma = FinalScreen(game.Keys(to_lines + " Enter \"A,B\" Enter"));
  EXPECT_EQ(Cells(comma, 37, 4, 68), "Not taken: a file name with a comma would be read back as two files.");
}

TEST(ModDialog, DoItExportsTheDefinedModAndTheMenuListsIt) {
  DemoFolder game(4);
  // Cityscape stays at its default Yes, and the Enters on the next two items turn Battlescape and
  // Strings to Yes. End Up reaches "Do It!" from the file lines whatever their number, and x
  // answers "Press any key".
  RunResult run = game.Keys(
      kOpenExport + " Enter \"MINE\" Enter Down Down Enter Down Enter Down Enter " +
      "\"Ufodata\\\\CITYMAP2.BLD\" Enter Down Enter \"Ufodata\\\\NONE.DAT\" Enter End Up " + "Enter dump x");
  ASSERT_EQ(run.status, 0) << run.err;
  const ScreenText progress = Screens(run.out).front();
  EXPECT_TRUE(ScreenHas(progress, "Copy Ufoexe\\UFO2P.EXE       OK"));
  EXPECT_TRUE(ScreenHas(progress, "Copy Tacexe\\TACP.EXE        OK"));
  EXPECT_TRUE(ScreenHas(progress, "File not found: Ufodata\\NONE.DAT"));
  EXPECT_TRUE(ScreenHas(progress, "Current settings saved as MINE."));
  EXPECT_TRUE(ScreenHas(progress, " Press any key..."));
  // The three flags stand in the order of the dialogue's items, then one file per line, each ended
  // by CR LF. NONE.DAT is listed although there was nothing to copy.
  EXPECT_EQ(ReadFileBytes(game / "MINE.ORD"),
            " 1\r\n 1\r\n 1\r\nUfodata\\CITYMAP2.BLD\r\nUfodata\\NONE.DAT\r\n");
  EXPECT_EQ(ReadFileBytes(game / "MINE" / "Ufoexe" / "UFO2P.EXE"),
            ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE"));
  // The path was typed with "Ufodata", but the copy is looked for under UFODATA, the spelling of
  // the game's own folder.
  EXPECT_EQ(ReadFileBytes(game / "MINE" / "UFODATA" / "CITYMAP2.BLD"),
            ReadFileBytes(game / "UFODATA" / "CITYMAP2.BLD"));
  EXPECT_TRUE(ScreenHas(FinalScreen(run), "MINE")) << "back in the menu, which lists the new mod";
}

// The first-run backup is the way back to the untouched game: no export may replace it.
TEST(ModDialog, AnExportOverTheFirstRunBackupIsRefused) {
  DemoFolder game(1);
  // A run without keys makes the first-run backup, whose list must exist before it can be read and
  // compared.
  ASSERT_EQ(game.Keys("").status, 0);
  const std::string backup_list = ReadFileBytes(game / "QUOR'BAK.ORD");
  // The title is typed in small letters to show that the refusal ignores letter case.
  RunResult run = game.Keys(kOpenExport + " Enter \"quor'bak\" Enter End Up Enter dump x");
  ASSERT_EQ(run.status, 0) << run.err;
  const ScreenText refused = Screens(run.out).front();
  EXPECT_TRUE(
      ScreenHas(refused, "Refused: quor'bak is the first-run backup, the way back to the untouched game."));
  EXPECT_TRUE(ScreenHas(FinalScreen(run), "Mod Title : quor'bak")) << "back in the dialogue";
  EXPECT_EQ(ReadFileBytes(game / "QUOR'BAK.ORD"), backup_list);
}

TEST(ModDialog, AnExistingModIsKeptOnNoAndTheDialogueKeepsItsEntries) {
  DemoFolder game(0);
  // The content is no real mod list, so any export that wrote the file would change it.
  WriteFileBytes(game / "OLD.ORD", "old list");
  RunResult run = game.Keys(kOpenExport + " Enter \"OLD\" Enter Down Down Enter End Up Enter \"n\" Enter");
  ASSERT_EQ(run.status, 0) << run.err;
  const ScreenText screen = FinalScreen(run);
  EXPECT_EQ(Cells(screen, 4, 4, 20), "Mod Title : OLD     ");
  EXPECT_EQ(Cells(screen, 8, 4, 35), "Include Battlescape (TACP.EXE)? Yes");
  EXPECT_EQ(ReadFileBytes(game / "OLD.ORD"), "old list");
}

}  // namespace
}  // namespace quord::testing
