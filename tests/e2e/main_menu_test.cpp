// The main menu and start-up through the real program, on demo games of all five editions.
#include <gtest/gtest.h>

#include "support/run_quord.h"

namespace quord::testing {
namespace {

// The parameter is the edition's number, 0 to 4, from which the demo game is made.
class MainMenuOnEdition : public ::testing::TestWithParam<int> {};

TEST_P(MainMenuOnEdition, ShowsTheSevenEntriesInsideTheDoubleFrame) {
  DemoFolder game(GetParam());
  // No keys are sent, so the final screen is the menu as start-up leaves it, after the first-run
  // backup.
  RunResult run = game.Keys("");
  ASSERT_EQ(run.status, 0) << run.err;
  ScreenText screen = FinalScreen(run);
  // Rows and columns count from 1; the last argument is the number of cells. The frame spans rows
  // 2 to 36 and columns 2 to 99.
  EXPECT_EQ(Cells(screen, 2, 2, 3), "╔══");
  EXPECT_EQ(Cells(screen, 2, 99, 1), "╗");
  EXPECT_EQ(Cells(screen, 36, 2, 1), "╚");
  EXPECT_EQ(Cells(screen, 36, 99, 1), "╝");
  EXPECT_EQ(Cells(screen, 13, 37, 14), " Quor'd v3.10b");
  // Each text is padded to the same 16 cells, so the comparison also checks how the entries are
  // centred.
  const char* entries[] = {" Edit Cityscape ", "Edit Battlescape", " Edit Savedgames", " Edit Buildings ",
                           "   Edit Tiles   ", "  Import/Export ", "      Exit      "};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Cells(screen, 16 + i, 42, 16), entries[i]) << "entry " << i;
}

INSTANTIATE_TEST_SUITE_P(AllEditions, MainMenuOnEdition, ::testing::Values(0, 1, 2, 3, 4));

// Colour pairs of the cell at row 16 + entry, column 42: "70" is the selection (black on grey).
std::string EntryColours(const std::string& colours_dump_row) {
  // The colour dump has two characters for each cell, so column 42 begins at position 41 * 2 = 82.
  return colours_dump_row.substr(41 * 2, 2);
}

TEST(MainMenu, UpAndDownMoveTheSelectionWithWrapping) {
  DemoFolder game;
  // Up from the first entry and Down from the last must wrap, and x, which the menu does not use,
  // must leave the selection alone.
  struct Case {
    const char* keys;
    int selected;
  } cases[] = {{"", 0},         {"Down", 1},           {"Up", 6},    {"Up Down", 0}, {"End", 6},
               {"End Down", 0}, {"Down Down Home", 0}, {"x Down", 1}};
  for (const Case& c : cases) {
    // The colours are dumped after the keys, because the selection shows in the colours and not in
    // the text.
    RunResult run = game.Keys(std::string(c.keys) + " colors");
    ASSERT_EQ(run.status, 0) << run.err;
    ScreenText colours = Screens(run.out).front();
    // All seven entries are checked, so a highlight left behind on the old entry fails too.
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(EntryColours(Row(colours, 16 + i)), i == c.selected ? "07" : "70")
          << "keys '" << c.keys << "' entry " << i;
  }
}

TEST(MainMenu, ExitEscAndTheCloseRequestEndTheProgram) {
  DemoFolder game;
  // Up wraps to Exit, so "Up Enter" chooses it. The Down after the first three endings is a key
  // too many on purpose.
  for (const char* keys : {"Up Enter Down", "Esc Down", "Close Down", "Down Close"}) {
    RunResult run = game.Keys(keys);
    EXPECT_EQ(run.status, 0) << keys << ": " << run.err;
    // Keys left over when the program ends by itself are ignored: the menu stays as it was.
    EXPECT_TRUE(ScreenHas(FinalScreen(run), "Exit")) << keys;
  }
}

TEST(StartUp, FirstRunMakesTheBackupAndASecondRunDoesNot) {
  DemoFolder game;
  // Without this the test could pass on a backup that was there already.
  ASSERT_FALSE(std::filesystem::exists(game / "QUOR'BAK.ORD"));
  ASSERT_EQ(game.Keys("").status, 0);
  EXPECT_EQ(
      ReadFileBytes(game / "QUOR'BAK.ORD"),
      " 1\r\n 1\r\n 1\r\nUfodata\\Citymap1.bld\r\nUfodata\\Citymap2.bld\r\nUfodata\\Citymap3.bld\r\n"
      "Ufodata\\Citymap4.bld\r\nUfodata\\Citymap5.bld\r\nUfodata\\Albuild.bld\r\nUfodata\\Citymap.dat\r\n"
      "Ufodata\\Alienmap.dat\r\n");
  std::filesystem::path backup = game / "QUOR'BAK";
  EXPECT_EQ(ReadFileBytes(backup / "Ufoexe" / "UFO2P.EXE"), ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE"));
  EXPECT_EQ(ReadFileBytes(backup / "Tacexe" / "TACP.EXE"), ReadFileBytes(game / "TACEXE" / "TACP.EXE"));
  int copies = 0;
  // Eight copies match the eight paths of the list; the executables lie in folders of their own.
  for (auto& entry : std::filesystem::directory_iterator(backup / "UFODATA"))
    copies += entry.is_regular_file();
  EXPECT_EQ(copies, 8);
  EXPECT_TRUE(std::filesystem::is_directory(game / "SAVEGAME"));

  // With the list file present no backup is made, even when the folder is gone.
  std::filesystem::remove_all(backup);
  ASSERT_EQ(game.Keys("").status, 0);
  // The list file alone decides: a missing folder does not bring the backup back.
  EXPECT_FALSE(std::filesystem::exists(backup));
}

TEST(StartUp, AnUnknownSizeAsksForTheEdition) {
  DemoFolder game(1);
  // Only this file's size becomes unknown. UFO2P.EXE is still recognised, so the prompt shows one
  // line for each result.
  std::filesystem::resize_file(game / "TACEXE" / "TACP.EXE", 3000000);
  // The prompt is dumped before the answer, and Enter is needed to end the typed choice.
  RunResult run = game.Keys("dump \"1\" Enter");
  ScreenText prompt = Screens(run.out).front();
  // The expected text is exactly 37 characters long, so what follows it on the row is not
  // compared.
  EXPECT_EQ(Row(prompt, 1).substr(0, 37), "German version of UFO2P.EXE detected.");
  EXPECT_NE(Row(prompt, 2).find("Unknown filesize (TACP.EXE). Warning: problems may occur if you continue!"),
            std::string::npos);
  EXPECT_NE(Row(prompt, 3).find("Select version:"), std::string::npos);
  EXPECT_NE(Row(prompt, 9).find("5. Exit"), std::string::npos);
  EXPECT_NE(Row(prompt, 10).find("Choice: "), std::string::npos);
  ScreenText after = FinalScreen(run);
  EXPECT_TRUE(ScreenHas(after, "Edit Battlescape")) << "the choice 1 is taken as the edition";
}

TEST(StartUp, ChoicesOutsideTheEditionsEndTheProgram) {
  DemoFolder game;
  std::filesystem::resize_file(game / "UFOEXE" / "UFO2P.EXE", 1000000);
  // The prompt's own exit number, a number past it and a negative one.
  for (const char* choice : {"5", "9", "-1"}) {
    RunResult run = game.Keys(std::string("\"") + choice + "\" Enter dump");
    EXPECT_EQ(run.status, 0) << choice;
    // The final screen counts as one, so a dump that still ran would make two.
    EXPECT_EQ(Screens(run.out).size(), 1u) << choice << ": the program ended before the dump";
    EXPECT_FALSE(ScreenHas(FinalScreen(run), "Edit Cityscape")) << choice;
  }
}

TEST(StartUp, MissingExecutableIsReportedAndEndsAfterAKey) {
  DemoFolder game;
  std::filesystem::remove(game / "TACEXE" / "TACP.EXE");
  // The first dump catches the message and x answers it. The second would add a third screen if
  // the program went on.
  RunResult run = game.Keys("dump x dump");
  EXPECT_EQ(run.status, 1) << "a start-up failure";
  auto screens = Screens(run.out);
  ASSERT_GE(screens.size(), 2u);
  EXPECT_TRUE(ScreenHas(screens[0], "Error: Couldn't find Tacexe\\TACP.EXE!"));
  EXPECT_EQ(screens.size(), 2u) << "the program ends after the key";
}

TEST(CommandLine, ContractOfStatusesAndMessages) {
  DemoFolder game;
  // The first key is valid and the second is not, so a program that checked keys while running
  // them would have acted already.
  RunResult malformed = RunQuord({"--keys", "Enter NoSuchKey", game.path().string()});
  EXPECT_EQ(malformed.status, 2);
  EXPECT_NE(malformed.err.find("NoSuchKey"), std::string::npos);
  EXPECT_TRUE(malformed.out.empty()) << "no key runs before the script is checked";

  RunResult missing = RunQuord({"--keys", "", (game.path() / "no-such-folder").string()});
  EXPECT_EQ(missing.status, 2);
  EXPECT_FALSE(missing.err.empty());

  EXPECT_EQ(RunQuord({"--version"}).status, 0);
  EXPECT_EQ(RunQuord({"--help"}).status, 0);
  EXPECT_EQ(RunQuord({"--no-such-option"}).status, 2);
  // Editions run from 0 to 4, so 5 is the first number that must be refused.
  EXPECT_EQ(RunQuord({"--make-demo", (game.path() / "x").string(), "--edition", "5"}).status, 2);
}

TEST(CommandLine, ShotWritesAPngOfTheWindow) {
  DemoFolder game;
  std::filesystem::path png = game / "menu.png";
  ASSERT_EQ(game.Keys("shot " + png.string()).status, 0);
  std::string bytes = ReadFileBytes(png);
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  // Joins four bytes with the highest first: 00 00 03 20 gives 800. The cast to an unsigned byte
  // keeps values from 0x80 up from being extended with their sign.
  auto big_endian = [&](int offset) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(bytes[static_cast<size_t>(offset + i)]);
    return v;
  };
  // The signature takes 8 bytes, then the chunk's length and type 4 each, so the width starts at
  // byte 16 and the height at byte 20.
  EXPECT_EQ(big_endian(16), 800u) << "IHDR width";
  EXPECT_EQ(big_endian(20), 600u) << "IHDR height";
}

}  // namespace
}  // namespace quord::testing
