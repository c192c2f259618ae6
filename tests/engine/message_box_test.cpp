// The message box: where it lies, how it is drawn, how a line is chosen and that the screen under
// it comes back.
#include "engine/message_box.h"

#include <sstream>
#include <string>
#include <vector>

#include "engine/engine_fixture.h"
#include "platform/cp437.h"

namespace quord::testing {
namespace {

// Frame pieces in code page 437. They lie above 127, so they are compared as unsigned bytes; a
// signed char would hold them as negative numbers.
constexpr uint8_t kTopLeft = 201, kTopRight = 187, kBottomLeft = 200, kBottomRight = 188, kSide = 186;

// The title and each answer line are 31 characters long, so the lines fill the inside of the frame
// exactly.
const char* const kLeaveTitle = " Save changes before leaving?  ";
const char* const kLeaveLines[] = {"              Yea              ", "              Nay              ",
                                   "             Abort             "};

class MessageBoxTest : public EngineFixture {
 protected:
  // Fills the whole screen with one mark in colours the box does not use. A cell drawn outside the
  // frame, or not put back afterwards, then differs from before_.
  void SetUp() override {
    EngineFixture::SetUp();
    for (int r = 1; r <= Screen::kRows; ++r) {
      for (int c = 1; c <= Screen::kCols; ++c) screen().PutCell(r, c, 'x', 5, 2);
    }
    before_ = Cells();
  }

  std::vector<Cell> Cells() {
    std::vector<Cell> cells;
    for (int r = 1; r <= Screen::kRows; ++r) {
      for (int c = 1; c <= Screen::kCols; ++c) cells.push_back(screen().CellAt(r, c));
    }
    return cells;
  }

  // Lines are set by an index from 0, but the selection counts from 1, so SetSelected(1) marks the
  // line set at index 0. A selection of 0 marks no line.
  MessageBox LeaveBox() {
    MessageBox box(kLeaveTitle, 3);
    for (int i = 0; i < 3; ++i) box.SetLine(i, kLeaveLines[i]);
    box.SetSelected(1);
    return box;
  }

  // The "dump" key prints the characters and "colors" the colours at the moment it is read, while
  // the box is still up. The printed screens come back in the order of those keys.
  std::vector<std::vector<std::string>> Screens() { return PrintedScreens(backend_.Output().str()); }

  // Rows and columns count from 1 as on the screen, while the strings count from 0.
  static uint8_t At(const std::vector<std::string>& rows, int row, int col) {
    return static_cast<uint8_t>(rows[row - 1][col - 1]);
  }
  // Each cell is printed as two hexadecimal digits, text colour before background, so column 35
  // starts at character 68. "f0" is 15 on 0.
  static std::string ColoursAt(const std::vector<std::string>& rows, int row, int col) {
    return rows[row - 1].substr(2 * (col - 1), 2);
  }

  std::vector<Cell> before_;
};

// The left edge is 50 - 15.5 - 1 = 33.5, rounded to 34, and the right edge 15.5 + 50 = 65.5,
// rounded to 66. The title takes row 18, the lines rows 19 to 21 and the bottom edge row 22.
TEST_F(MessageBoxTest, AThreeLineBoxWithA31CharacterTitleCoversRows17To22AndColumns34To66) {
  MessageBox box = LeaveBox();
  backend_.Feed("dump colors Enter");
  EXPECT_EQ(box.Show(editor()), 1);
  EXPECT_EQ(box.State(), -1);
  const auto screens = Screens();
  ASSERT_EQ(screens.size(), 2u);
  const std::vector<std::string>& text = screens[0];
  const std::vector<std::string>& colours = screens[1];
  EXPECT_EQ(At(text, 17, 34), kTopLeft);
  EXPECT_EQ(At(text, 17, 66), kTopRight);
  EXPECT_EQ(At(text, 22, 34), kBottomLeft);
  EXPECT_EQ(At(text, 22, 66), kBottomRight);
  EXPECT_EQ(ColoursAt(colours, 17, 34), "f0");
  // These cells touch the frame from outside at its corners, so a box one cell too large in one
  // direction overwrites one of them.
  for (const auto& [row, col] : {std::pair{16, 34}, {17, 33}, {17, 67}, {23, 66}, {22, 67}}) {
    EXPECT_EQ(At(text, row, col), 'x') << row << "," << col;
  }
  EXPECT_EQ(text[17].substr(34, 31), kLeaveTitle);
  EXPECT_EQ(ColoursAt(colours, 18, 35), "f0");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(text[18 + i].substr(34, 31), kLeaveLines[i]);
  EXPECT_EQ(ColoursAt(colours, 19, 35), "07") << "the selected line";
  EXPECT_EQ(ColoursAt(colours, 19, 65), "07");
  EXPECT_EQ(ColoursAt(colours, 20, 35), "70");
  EXPECT_EQ(ColoursAt(colours, 21, 35), "70");
  EXPECT_EQ(Cells(), before_) << "the cells under the box are printed back";
}

TEST_F(MessageBoxTest, GeometryRoundsHalvesToEven) {
  struct Case {
    int title_length, lines;
    int top, left, bottom, right;
  };
  // Half the line count drops its remainder before the rounding: 3 lines start on the same row as
  // 2, and 5 on the same row as 4. The bottom edge lies lines + 2 rows below the top.
  const Case cases[] = {
      {18, 1, 17, 40, 20, 59},  // "  Saving Changes  "
      {31, 1, 17, 34, 20, 66},  // " Allowed topic length exceeded "
      {23, 1, 17, 38, 20, 62},  // 50 - 11.5 - 1 = 37.5 and 11.5 + 50 = 61.5 both go to the even 38 and 62
      {22, 3, 17, 38, 22, 61}, {10, 2, 17, 44, 21, 55},  // 18.5 - 1 = 17.5: title row 18
      {10, 4, 15, 44, 21, 55},                           // 18.5 - 2 = 16.5: title row 16
      {10, 5, 15, 44, 22, 55},
  };
  for (const Case& c : cases) {
    // The output gathers over the loop; without emptying it, Screens().at(0) would return the
    // first case's box each time.
    backend_.Output().str("");
    MessageBox box(std::string(c.title_length, 't'), c.lines);
    backend_.Feed("dump Esc");
    box.Show(editor());
    const std::vector<std::string> text = Screens().at(0);
    const std::string where = std::to_string(c.title_length) + " x " + std::to_string(c.lines);
    EXPECT_EQ(At(text, c.top, c.left), kTopLeft) << where;
    EXPECT_EQ(At(text, c.top, c.right), kTopRight) << where;
    EXPECT_EQ(At(text, c.bottom, c.left), kBottomLeft) << where;
    EXPECT_EQ(At(text, c.bottom, c.right), kBottomRight) << where;
    EXPECT_EQ(At(text, c.top + 1, c.left + 1), 't') << where;
    EXPECT_EQ(At(text, c.top + 1, c.right - 1), 't') << where;
    EXPECT_EQ(Cells(), before_) << where;
  }
}

TEST_F(MessageBoxTest, UpAndDownMoveTheSelectionRoundAndEnterChoosesIt) {
  struct Case {
    int selected;
    const char* script;
    int result, state;
  };
  // The state tells two results of 0 apart: Enter with no line selected gives state -1, Esc gives
  // state 0. Up from the first line, or from no selection, goes to the last line.
  const Case cases[] = {
      {1, "Up Enter", 3, -1},   {1, "Down Down Down Enter", 1, -1},
      {2, "Down Enter", 3, -1}, {3, "Down Enter", 1, -1},
      {1, "Esc", 0, 0},         {1, "x Left Tab Enter", 1, -1},
      {0, "Enter", 0, -1},      {0, "Up Enter", 3, -1},
  };
  for (const Case& c : cases) {
    MessageBox box = LeaveBox();
    box.SetSelected(c.selected);
    backend_.Feed(c.script);
    EXPECT_EQ(box.Show(editor()), c.result) << c.script;
    EXPECT_EQ(box.State(), c.state) << c.script;
  }
}

TEST_F(MessageBoxTest, ATimedBoxPausesWithoutReadingAKey) {
  MessageBox box("  Saving Changes  ", 1);
  box.SetLine(0, "   Please Wait.   ");
  box.SetDuration(600);
  backend_.Feed("");  // a key read would end the script
  EXPECT_EQ(box.Show(editor()), 0);
  EXPECT_EQ(box.State(), 0);
  // The duration reaches the backend as one pause of 600, and the result and state are both 0, as
  // after Esc.
  EXPECT_EQ(backend_.Pauses(), std::vector<int>{600});
  EXPECT_EQ(Cells(), before_);
}

TEST_F(MessageBoxTest, TheCloseRequestEndsTheProgram) {
  MessageBox box = LeaveBox();
  // Close is read after the selection has moved, so the request has to work in the middle of a
  // choice as well.
  backend_.Feed("Down Close");
  EXPECT_THROW(box.Show(editor()), ProgramExit);
}

TEST_F(MessageBoxTest, LinesAreSetByIndexWithinTheirCount) {
  MessageBox box("title", 2);
  EXPECT_TRUE(box.SetLine(0, "a"));
  EXPECT_TRUE(box.SetLine(1, "b"));
  EXPECT_FALSE(box.SetLine(2, "c"));
  EXPECT_FALSE(box.SetLine(-1, "d"));
}

TEST_F(MessageBoxTest, ALineLongerThanTheTitleStaysInsideTheFrame) {
  MessageBox box(" Short ", 1);  // columns 46..54
  box.SetLine(0, std::string(20, 'L'));
  backend_.Feed("dump Enter");
  box.Show(editor());
  const std::vector<std::string> text = Screens().at(0);
  // The frame's sides stand in columns 46 and 54, which leaves the seven columns 47 to 53, so 7 of
  // the 20 characters are drawn.
  EXPECT_EQ(text[18].substr(46, 7), std::string(7, 'L'));
  EXPECT_EQ(At(text, 19, 54), kSide);
  EXPECT_EQ(At(text, 19, 55), 'x');
  EXPECT_EQ(Cells(), before_);
}

}  // namespace
}  // namespace quord::testing
