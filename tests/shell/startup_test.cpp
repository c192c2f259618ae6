// Start-up: edition detection by size or by choice, the offset tables it loads, the ways it ends
// the program early, the saved-game folder and the first-run backup.
#include <gtest/gtest.h>

#include <string>

#include "data/editions.h"
#include "shell/program.h"
#include "shell_fixture.h"

namespace quord::testing {
namespace {

// Pairs each UFO edition with the tactical edition two places on, wrapping round by the modulo (0
// with 2, 1 with 3), so a start-up that took one edition for both executables would fail.
TEST(StartUp, DetectsEachExecutablesEditionBySizeAndLoadsItsOffsetTable) {
  for (int ufo = 0; ufo < kEditionCount; ++ufo) {
    const int tac = (ufo + 2) % kEditionCount;  // a mixed installation is accepted
    TempGame game;
    MakeMinimalGame(game, ufo, tac);
    // The empty script supplies no keys, so start-up has to reach the main menu without asking
    // anything.
    Session session(game.root(), "");
    const std::optional<Place> first = StartUp(session.editor());
    ASSERT_TRUE(first.has_value()) << "edition " << ufo;
    EXPECT_EQ(first->kind, Place::Kind::MainMenu);
    EXPECT_EQ(session.backend().Title(), "Quor'd v3.10b");
    // Whole padded rows are compared, so stray text to the right of the message fails the test
    // too.
    EXPECT_EQ(Row(session.screen(), 1), Padded(std::string(kEditions[ufo].name) + " of UFO2P.EXE detected."));
    EXPECT_EQ(Row(session.screen(), 2), Padded(std::string(kEditions[tac].name) + " of TACP.EXE detected."));
    EXPECT_EQ(session.editor().UfoVersion, ufo);
    EXPECT_EQ(session.editor().TacVersion, tac);
    EXPECT_EQ(session.editor().UfoOffsets, kUfoOffsetTables[ufo]);
    EXPECT_EQ(session.editor().TacOffsets, kTacOffsetTables[tac]);
    EXPECT_EQ(session.backend().KeysRead(), 0) << "nothing asked";
    // MakeMinimalGame makes no such folder, so its presence comes from StartUp.
    EXPECT_TRUE(std::filesystem::is_directory(game / "Savegame")) << "the saved-game folder is made";
  }
}

TEST(StartUp, AnUnknownSizeIsAcceptedWithTheChosenEdition) {
  TempGame game;
  MakeMinimalGame(game);
  // The minimal game starts with the sizes of edition 0; these calls resize the same two files to
  // sizes that must match no edition.
  game.SetSize("UFOEXE/UFO2P.EXE", 1234567);
  game.SetSize("TACEXE/TACP.EXE", 3000000);
  // UFO2P.EXE is asked about first and TACP.EXE second. Two different answers would expose a swap,
  // and each digit typed is the edition index itself.
  Session session(game.root(), "\"3\" Enter \"4\" Enter");
  ASSERT_TRUE(StartUp(session.editor()).has_value());
  const Screen& screen = session.screen();
  const char* prompt[] = {"Select version:",
                          "0. English pentium version",
                          "1. German version",
                          "2. English 486 version",
                          "3. Spanish version",
                          "4. Spanish version (2)",
                          "5. Exit"};
  for (int exe = 0; exe < 2; ++exe) {
    // One question fills nine rows: the warning, the seven prompt lines and the input line. The
    // first block starts at row 1 with its input at row 9, the second at row 10 with its input at
    // row 18.
    const int top = 1 + 9 * exe;
    const std::string file = exe == 0 ? "UFO2P.EXE" : "TACP.EXE";
    EXPECT_EQ(Row(screen, top),
              Padded("Unknown filesize (" + file + "). Warning: problems may occur if you continue!"));
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(Row(screen, top + 1 + i), Padded(prompt[i])) << file << " line " << i;
    // Only the eight characters of the prompt are compared; the rest of the input row is left
    // unchecked.
    EXPECT_EQ(Cells(screen, top + 8, 1, 8), "Choice: ") << file;
  }
  EXPECT_EQ(session.editor().UfoVersion, 3);
  EXPECT_EQ(session.editor().TacVersion, 4);
  EXPECT_EQ(session.editor().UfoOffsets, kUfoOffsetTables[3]) << "the chosen edition's offsets, as they are";
  EXPECT_EQ(session.editor().TacOffsets, kTacOffsetTables[4]);
}

TEST(StartUp, AChoiceOutsideTheEditionsEndsTheProgramSilently) {
  struct Case {
    const char* unknown;  // the executable of unknown size
    const char* typed;
    // Keys that the answer itself takes, Enter included: "12" and Enter make 3, Esc alone makes 1.
    int keys_to_end;
  } cases[] = {
      {"UFOEXE/UFO2P.EXE", "\"5\" Enter", 2},  {"UFOEXE/UFO2P.EXE", "\"9\" Enter", 2},
      {"UFOEXE/UFO2P.EXE", "\"-1\" Enter", 3}, {"UFOEXE/UFO2P.EXE", "\"12\" Enter", 3},
      {"UFOEXE/UFO2P.EXE", "Esc", 1},          {"TACEXE/TACP.EXE", "\"5\" Enter", 2},
  };
  for (const Case& c : cases) {
    TempGame game;
    MakeMinimalGame(game);
    // The size must be unknown but not zero, because an empty executable is reported as missing
    // instead.
    game.SetSize(c.unknown, 1000);
    // Down and Enter follow the answer as bait: a program that went on to the menu would read
    // them, and KeysRead would exceed keys_to_end.
    Session session(game.root(), std::string(c.typed) + " Down Enter");
    EXPECT_EQ(RunProgram(session.console(), session.folder()), 0) << c.typed;
    EXPECT_EQ(session.backend().KeysRead(), c.keys_to_end) << c.unknown << " " << c.typed;
    EXPECT_FALSE(ScreenHas(session.screen(), "Edit Cityscape")) << c.typed;
    EXPECT_FALSE(ScreenHas(session.screen(), "Error")) << c.typed << ": no message";
  }
}

TEST(StartUp, AMissingOrEmptyExecutableIsReportedAndEndsAfterAKey) {
  struct Case {
    const char* file;
    bool remove;  // else made empty
    // An error about TACP.EXE stands one row lower because row 1 then holds the line that reports
    // UFO2P.EXE as detected.
    int row;
    const char* message;
  } cases[] = {
      {"UFOEXE/UFO2P.EXE", true, 1, "Error: Couldn't find Ufoexe\\UFO2P.EXE!"},
      {"UFOEXE/UFO2P.EXE", false, 1, "Error: Couldn't find Ufoexe\\UFO2P.EXE!"},
      {"TACEXE/TACP.EXE", true, 2, "Error: Couldn't find Tacexe\\TACP.EXE!"},
      {"TACEXE/TACP.EXE", false, 2, "Error: Couldn't find Tacexe\\TACP.EXE!"},
  };
  for (const Case& c : cases) {
    TempGame game;
    MakeMinimalGame(game);
    if (c.remove) {
      game.Remove(c.file);
    } else {
      game.SetSize(c.file, 0);
    }
    // The x is the one key that ends the program; Down and Enter must stay unread.
    Session session(game.root(), "x Down Enter");
    EXPECT_EQ(RunProgram(session.console(), session.folder()), 1) << c.message << ": a start-up failure";
    EXPECT_EQ(Row(session.screen(), c.row), Padded(c.message));
    EXPECT_EQ(session.backend().KeysRead(), 1) << "ends after one key";
  }
}

TEST(StartUp, TheBackupIsMadeOnlyWhenItsListFileIsMissing) {
  TempGame game;
  MakeMinimalGame(game);
  // Takes away the backup copies but leaves the list file, so a start-up that looked for the
  // copies would make them again.
  std::filesystem::remove_all(game / "QUOR'BAK");
  Session with_list(game.root(), "");
  ASSERT_TRUE(StartUp(with_list.editor()).has_value());
  EXPECT_FALSE(std::filesystem::exists(game / "QUOR'BAK")) << "the list file alone suppresses the backup";

  // With the list file gone as well, the second session sees the same folder as on a first run.
  game.Remove("QUOR'BAK.ORD");
  Session first_run(game.root(), "");
  const std::optional<Place> first = StartUp(first_run.editor());
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->kind, Place::Kind::MainMenu);
  EXPECT_TRUE(std::filesystem::exists(game / "QUOR'BAK.ORD"));
  // The copy is looked up under Ufoexe although the game folder spells it UFOEXE, so the backup's
  // own spelling matters on a case-sensitive file system.
  EXPECT_EQ(std::filesystem::file_size(game / "QUOR'BAK" / "Ufoexe" / "UFO2P.EXE"),
            static_cast<uintmax_t>(kEditions[0].ufo_size));
  EXPECT_EQ(first_run.backend().KeysRead(), 0) << "no key is awaited after the backup";
}

}  // namespace
}  // namespace quord::testing
