// The shared menu mechanics (list layout, scroll marks, the key reader) and the main menu.
#include "shell/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/program_end.h"
#include "shell/program.h"
#include "shell_fixture.h"

namespace quord::testing {
namespace {

// Checks the drawing and key handling that menus share, then the main menu in full runs of
// RunProgram. SetMenuEntries fills the editor's list, CurrentRecord holds the selected index,
// DrawMenuList paints from both, and MenuKey moves CurrentRecord and returns the key's code. The
// MenuList and MenuKey tests set up that state by hand, while the MainMenu tests feed a key script
// and look at what the finished run leaves behind.
const std::vector<std::string> kMainEntries = {" Edit Cityscape ", "Edit Battlescape", " Edit Savedgames",
                                               " Edit Buildings ", "   Edit Tiles   ", "  Import/Export ",
                                               "      Exit      "};

// Entries "Entry 0" ... of one common width, the number right-aligned so each text is unique.
std::vector<std::string> NumberedEntries(int count, int width) {
  std::vector<std::string> entries;
  for (int i = 0; i < count; ++i) {
    std::string text = "Entry " + std::to_string(i);
    // width must not be below the text's length, as the unsigned subtraction would wrap. Width 29
    // and the 7 characters of "Entry 5" give 22 blanks.
    entries.push_back(std::string(static_cast<size_t>(width) - text.size(), ' ') + text);
  }
  return entries;
}

TEST(MenuList, ShortListIsCentredBelowRow19WithTheSelectionReversed) {
  TempGame game;
  Session session(game.root(), "");
  Editor& editor = session.editor();
  SetMenuEntries(editor, kMainEntries);
  // LastRecord is the index of the last entry, so seven entries give 6.
  EXPECT_EQ(editor.state.LastRecord, 6);
  editor.state.CurrentRecord = 2;
  DrawMenuList(editor, 13, 37, "Title", 10, 2);
  const Screen& screen = session.screen();
  EXPECT_EQ(Cells(screen, 13, 37, 5), "Title");
  EXPECT_EQ(Colours(screen, 13, 37), "a2");
  // Seven rows from 16 to 22 have row 19 in their middle, and 16 characters start at column 50 - 8
  // = 42.
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(Cells(screen, 16 + i, 42, 16), kMainEntries[i]) << "entry " << i;
    EXPECT_EQ(Colours(screen, 16 + i, 42), i == 2 ? "07" : "70") << "entry " << i;
  }
  EXPECT_EQ(screen.CellAt(6, 59).glyph, 0) << "no scroll marks on a short list";
  EXPECT_EQ(screen.CellAt(33, 59).glyph, 0);
}

TEST(MenuList, LongListShowsTwentyEightEntriesAroundTheSelectionWithScrollMarks) {
  // The first entry shown is the selection minus 14, held between 0 and the count minus 28: 20 of
  // 40 gives 6, while 39 of 40 would give 25 and is held at 12. The up mark is due when that first
  // entry is above 0, the down mark when first + 28 is below the count; otherwise a blank stands
  // there.
  struct Case {
    int count;
    int selected;
    int first_shown;
    uint8_t up_mark;
    uint8_t down_mark;
  } cases[] = {
      {29, 0, 0, ' ', 25},  {29, 14, 0, ' ', 25}, {29, 15, 1, 24, ' '},
      {29, 28, 1, 24, ' '}, {40, 20, 6, 24, 25},  {40, 39, 12, 24, ' '},
  };
  for (const Case& c : cases) {
    TempGame game;
    Session session(game.root(), "");
    Editor& editor = session.editor();
    SetMenuEntries(editor, NumberedEntries(c.count, 29));
    editor.state.CurrentRecord = c.selected;
    DrawMenuList(editor, 4, 36, "T", 9, 1);
    const Screen& screen = session.screen();
    const std::string label = std::to_string(c.count) + " entries, selected " + std::to_string(c.selected);
    for (int row = 6; row <= 33; ++row) {
      const int entry = c.first_shown + row - 6;
      EXPECT_EQ(Cells(screen, row, 36, 29), NumberedEntries(c.count, 29)[entry]) << label << " row " << row;
      EXPECT_EQ(Colours(screen, row, 36), entry == c.selected ? "07" : "70") << label << " row " << row;
    }
    EXPECT_EQ(screen.CellAt(34, 36).glyph, 0) << label << ": nothing below the window";
    EXPECT_EQ(screen.CellAt(6, 66).glyph, c.up_mark) << label;
    EXPECT_EQ(screen.CellAt(33, 66).glyph, c.down_mark) << label;
  }
}

// Width 29 rounds both columns up, 35.5 to 36 and 65.5 to 66, so it cannot tell this rule from
// plain rounding up. Width 27 can, because both of its halves go down.
TEST(MenuList, ColumnsRoundHalvesToTheEvenNeighbour) {
  // 27 characters: entries at 50 - 13.5 = 36.5 -> 36, marks at 13.5 + 51 = 64.5 -> 64.
  TempGame game;
  Session session(game.root(), "");
  SetMenuEntries(session.editor(), NumberedEntries(30, 27));
  DrawMenuList(session.editor(), 4, 36, "T", 9, 1);
  EXPECT_EQ(Cells(session.screen(), 6, 36, 27), NumberedEntries(30, 27)[0]);
  EXPECT_EQ(session.screen().CellAt(33, 64).glyph, 25);
}

TEST(MenuKey, MovesTheSelectionWithWrappingAndReturnsTheCode) {
  // Seven entries make 0 and 6 the ends where Up and Down wrap. PgDn, x, Enter and Esc leave the
  // selection alone, so acting on them is up to the caller.
  struct Case {
    const char* key;
    int start;
    int selected;
    int returned;
  } cases[] = {
      {"Up", 0, 6, kScanUp},     {"Up", 3, 2, kScanUp},     {"Down", 6, 0, kScanDown},
      {"Down", 3, 4, kScanDown}, {"Home", 4, 0, kScanHome}, {"End", 1, 6, kScanEnd},
      {"PgDn", 3, 3, kScanPgDn}, {"x", 3, 3, 'x'},          {"Enter", 5, 5, kKeyEnter},
      {"Esc", 5, 5, kKeyEsc},
  };
  for (const Case& c : cases) {
    TempGame game;
    Session session(game.root(), c.key);
    SetMenuEntries(session.editor(), kMainEntries);
    session.editor().state.CurrentRecord = c.start;
    EXPECT_EQ(MenuKey(session.editor()), c.returned) << c.key;
    EXPECT_EQ(session.editor().state.CurrentRecord, c.selected) << c.key << " from " << c.start;
    EXPECT_EQ(session.screen().CellAt(2, 2).glyph, 201) << "the frame is drawn again";
    EXPECT_EQ(Colours(session.screen(), 36, 99), "f0");
  }
}

TEST(MenuKey, TheCloseRequestEndsTheProgramAtOnce) {
  TempGame game;
  Session session(game.root(), "Close");
  SetMenuEntries(session.editor(), kMainEntries);
  EXPECT_THROW(MenuKey(session.editor()), ProgramExit);
}

// The main menu through the whole program, on a game folder made by hand.
class MainMenu : public ::testing::Test {
 protected:
  // The member game is constructed before this body runs, although it is declared below, so the
  // folder is there to be filled.
  MainMenu() { MakeMinimalGame(game); }
  TempGame game;
};

TEST_F(MainMenu, TitleAndCreditSitAboveTheEntries) {
  Session session(game.root(), "");
  // With an empty script the run ends at its first wait for a key, which leaves the menu on the
  // screen with status 0.
  EXPECT_EQ(RunProgram(session.console(), session.folder()), 0);
  const Screen& screen = session.screen();
  EXPECT_EQ(Cells(screen, 13, 37, 14), " Quor'd v3.10b");
  // The 14 characters of the title and 12 of the credit fill columns 37 to 62, so column 63 is the
  // first one outside.
  for (int col = 37; col < 37 + 26; ++col) EXPECT_EQ(Colours(screen, 13, col), "a2") << "column " << col;
  EXPECT_EQ(Colours(screen, 13, 63), "f0") << "the credit is 12 characters";
  EXPECT_EQ(Cells(screen, 2, 2, 1), "\xC9");
  EXPECT_EQ(Cells(screen, 36, 99, 1), "\xBC");
}

TEST_F(MainMenu, ExitEscAndCloseEndTheProgramAndLeaveTheRestOfTheScript) {
  // Up wraps from the first entry to Exit, the entry End also reaches. The last Down of each
  // script must stay unread, and Close counts as a key read.
  struct Case {
    const char* keys;
    int keys_read;
  } cases[] = {{"Up Enter Down", 2}, {"End Enter Down", 2}, {"Esc Down", 1}, {"Down Close Down", 2}};
  for (const Case& c : cases) {
    Session session(game.root(), c.keys);
    EXPECT_EQ(RunProgram(session.console(), session.folder()), 0) << c.keys;
    EXPECT_EQ(session.backend().KeysRead(), c.keys_read) << c.keys;
  }
}

}  // namespace
}  // namespace quord::testing
