/*
 * Checks the text screen by comparing two views of it: the cells, with glyph and colours, and the
 * pixel layer, with one palette index per byte. The text helpers redraw the text area from the
 * cells alone and compare it with the layer, so a pixel skipped, left stale or drawn in the wrong
 * order shows up as a difference. Tests that count changes first call TakeDirty, because a new
 * screen reports itself as changed from edge to edge. Later tests add a simulated window that
 * copies just the reported rectangles, then cover saved cells, line and disc drawing with
 * clipping, and the palette.
 */
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/font.h"

namespace quord {
namespace {

// 37 rows of 16 pixels make 592, so the 600-pixel layer has a strip of 8 pixel rows below the text
// that belongs to no cell.
constexpr int kTextHeight = Screen::kRows * Screen::kCellHeight;

// Rows and columns count from 1 and both ends are included. A cell holding character 0 becomes a
// zero byte in the string and not a blank, so a cell cleared by Cls does not compare equal to ' '.
std::string RowText(const Screen& screen, int row, int from = 1, int to = Screen::kCols) {
  std::string text;
  for (int col = from; col <= to; ++col) text.push_back(static_cast<char>(screen.CellAt(row, col).glyph));
  return text;
}

// The text area as it must look, drawn pixel by pixel from the cells alone.
std::vector<uint8_t> RenderFromCells(const Screen& screen) {
  std::vector<uint8_t> pixels(static_cast<size_t>(Screen::kWidth) * kTextHeight);
  for (int y = 0; y < kTextHeight; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) {
      // Pixels count from 0 and cells from 1, hence the + 1. Pixel (9, 17) gives row 17 / 16 + 1 =
      // 2 and column 9 / 8 + 1 = 2.
      const Cell cell = screen.CellAt(y / Screen::kCellHeight + 1, x / Screen::kCellWidth + 1);
      // The highest bit of a glyph byte is its leftmost pixel. For pixel (9, 17) this tests mask
      // 0x40 in glyph row 1.
      const bool set = kGlyphs[cell.glyph][y % Screen::kCellHeight] & (0x80 >> (x % Screen::kCellWidth));
      pixels[static_cast<size_t>(y) * Screen::kWidth + x] = set ? cell.fg : cell.bg;
    }
  }
  return pixels;
}

// Compares the text rows only, since expected ends at kTextHeight; the strip below is left out. It
// holds only while no pixel drawing is visible over the text, because drawing changes the layer
// and not the cells.
bool TextAreaMatchesCells(const Screen& screen) {
  const std::vector<uint8_t> expected = RenderFromCells(screen);
  return std::memcmp(screen.Pixels(), expected.data(), expected.size()) == 0;
}

// Does no range check, so callers must pass x below 800 and y below 600.
uint8_t PixelAt(const Screen& screen, int x, int y) {
  return screen.Pixels()[static_cast<size_t>(y) * Screen::kWidth + x];
}

// Takes top, left, bottom, right, all inclusive and counted from 1. Frame takes left, top, right,
// bottom instead, which is easy to mix up when both are called in one test.
void FillCells(Screen& screen, int top, int left, int bottom, int right, uint8_t glyph, uint8_t fg,
               uint8_t bg) {
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col) screen.PutCell(row, col, glyph, fg, bg);
  }
}

TEST(FontTest, BlankAndFullGlyphs) {
  for (int row = 0; row < 16; ++row) {
    EXPECT_EQ(kGlyphs[0][row], 0) << "character 0 shows as a blank";
    EXPECT_EQ(kGlyphs[32][row], 0);
    EXPECT_EQ(kGlyphs[219][row], 0xFF) << "full block";
  }
  // Counts the pixel rows of 'A' that have at least one lit pixel. This proves the table holds a
  // real shape without tying the test to one exact drawing.
  int lit = 0;
  for (int row = 0; row < 16; ++row) lit += kGlyphs[static_cast<uint8_t>('A')][row] != 0;
  EXPECT_GT(lit, 5);
  // The single horizontal line runs through the whole cell width so that frames join up.
  int full_rows = 0;
  for (int row = 0; row < 16; ++row) full_rows += kGlyphs[196][row] == 0xFF;
  EXPECT_GE(full_rows, 1);
}

// The glyphs expected for one style number. The initialisers below list them in this order:
// horizontal, vertical, then the corners top-left, top-right, bottom-left, bottom-right.
struct FrameStyle {
  int style;
  uint8_t horizontal, vertical, top_left, top_right, bottom_left, bottom_right;
};

class FrameTest : public ::testing::TestWithParam<FrameStyle> {};

TEST_P(FrameTest, DrawsEdgesAndCornersInTheCurrentColourAndKeepsTheInterior) {
  const FrameStyle& s = GetParam();
  Screen screen;
  FillCells(screen, 1, 1, 10, 12, 'x', 2, 0);
  // The cursor is parked well away from the frame, so the checks after the call show that Frame
  // neither uses nor moves it.
  screen.Locate(20, 30);
  screen.SetColor(15, 1);
  screen.Frame(3, 2, 9, 6, s.style);  // left 3, top 2, right 9, bottom 6
  EXPECT_EQ(screen.CursorRow(), 20);
  EXPECT_EQ(screen.CursorCol(), 30);
  for (int row = 1; row <= 10; ++row) {
    for (int col = 1; col <= 12; ++col) {
      const Cell cell = screen.CellAt(row, col);
      // True on the outline only: rows 2 and 6 between columns 3 and 9, and columns 3 and 9
      // between rows 2 and 6. Cell (4, 5) is interior and must keep its 'x' in colour 2 on 0.
      const bool on_frame =
          row >= 2 && row <= 6 && col >= 3 && col <= 9 && (row == 2 || row == 6 || col == 3 || col == 9);
      if (!on_frame) {
        EXPECT_EQ(cell, (Cell{'x', 2, 0})) << row << "," << col;
        continue;
      }
      // Edges are chosen first and the corners replace them below, because a corner cell also lies
      // on a horizontal edge.
      uint8_t expected = (row == 2 || row == 6) ? s.horizontal : s.vertical;
      if (row == 2 && col == 3) expected = s.top_left;
      if (row == 2 && col == 9) expected = s.top_right;
      if (row == 6 && col == 3) expected = s.bottom_left;
      if (row == 6 && col == 9) expected = s.bottom_right;
      EXPECT_EQ(cell, (Cell{expected, 15, 1})) << row << "," << col;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, FrameTest,
                         ::testing::Values(FrameStyle{1, 196, 179, 218, 191, 192, 217},
                                           FrameStyle{2, 205, 186, 201, 187, 200, 188}));

TEST(FrameOrderTest, LaterCornersOverwriteEarlierOnes) {
  Screen screen;
  // One column wide: bottom-right is overwritten by bottom-left, top-left by top-right.
  screen.Frame(3, 1, 3, 4, 1);
  // All four corners fall into column 3, two on row 1 and two on row 4. Row 1 ends as 191,
  // top-right, and row 4 as 192, bottom-left.
  EXPECT_EQ(screen.CellAt(1, 3).glyph, 191);
  EXPECT_EQ(screen.CellAt(2, 3).glyph, 179);
  EXPECT_EQ(screen.CellAt(3, 3).glyph, 179);
  EXPECT_EQ(screen.CellAt(4, 3).glyph, 192);
  // One row high: the edge lies between the corners, and again the later corner wins.
  screen.Frame(1, 6, 4, 6, 2);
  // The bytes are 200, 205, 205, 187: bottom-left won over top-left in column 1, and top-right
  // over bottom-right in column 4. Together with the other cases this fixes the order: top-right
  // comes after top-left and bottom-right, and bottom-left after all three.
  EXPECT_EQ(RowText(screen, 6, 1, 4), std::string("\xC8\xCD\xCD\xBB"));
  // A single cell: bottom-left is drawn last.
  screen.Frame(10, 10, 10, 10, 1);
  EXPECT_EQ(screen.CellAt(10, 10).glyph, 192);
}

TEST(FrameOrderTest, OtherStylesDrawNothing) {
  for (int style : {0, 3, -1, 255}) {
    Screen screen;
    FillCells(screen, 1, 1, 8, 8, 'x', 2, 0);
    screen.SetColor(15, 1);
    screen.Frame(2, 2, 6, 6, style);
    for (int row = 1; row <= 8; ++row) EXPECT_EQ(RowText(screen, row, 1, 8), "xxxxxxxx") << "style " << style;
  }
}

TEST(PrintTest, StopsAtTheRowsEndWithoutWrapping) {
  Screen screen;
  screen.Locate(5, 98);
  // Starting at column 98, "abc" fills columns 98 to 100, and "de" is dropped instead of
  // continuing on row 6.
  screen.Print("abcde");
  EXPECT_EQ(RowText(screen, 5, 98, 100), "abc");
  EXPECT_EQ(screen.CellAt(6, 1).glyph, 0);
  EXPECT_EQ(screen.CursorRow(), 5);
  // The cursor is still past the last column, so "more" must not show up on row 6; the line break
  // alone takes effect and moves to row 6, column 1.
  screen.PrintLine("more");
  EXPECT_EQ(screen.CellAt(6, 1).glyph, 0);
  EXPECT_EQ(screen.CursorRow(), 6);
  EXPECT_EQ(screen.CursorCol(), 1);
}

TEST(PrintTest, KeepsZeroBytesAsCells) {
  Screen screen;
  screen.SetColor(14, 1);
  // The explicit length 3 is needed: built from the literal alone, the string would end at the
  // zero byte and hold just "a".
  screen.Print(std::string("a\0b", 3));
  EXPECT_EQ(screen.CellAt(1, 2), (Cell{0, 14, 1}));
  EXPECT_EQ(screen.CellAt(1, 3).glyph, 'b');
}

// Zones start every 14 columns: 1, 15, 29 and so on up to 99. The text is printed first and the
// move is reckoned from where it ends: from column 16, "abc" leaves the cursor at 19, so the next
// start is 29. Empty text at column 1 still moves on to 15, because a start the cursor already
// stands on does not count.
TEST(PrintTest, PrintZoneMovesToTheNextZoneStrictlyAfterTheCursor) {
  struct Case {
    int col;
    std::string text;
    int row_after, col_after;
  };
  const Case cases[] = {
      {1, "OK", 3, 15},
      {1, "", 3, 15},
      {1, "Copy ufoexe\\UF", 3, 29},  // 14 characters end exactly on a zone start
      {16, "abc", 3, 29},
      {90, "abc", 3, 99},
      {99, "ab", 4, 1},  // past the last zone: the next line
      {98, "abcdef", 4, 1},
  };
  for (const Case& c : cases) {
    Screen screen;
    screen.Locate(3, c.col);
    screen.PrintZone(c.text);
    EXPECT_EQ(screen.CursorRow(), c.row_after) << c.col << " " << c.text;
    EXPECT_EQ(screen.CursorCol(), c.col_after) << c.col << " " << c.text;
  }
  Screen screen;
  screen.PrintZone("Copy a");
  screen.Print("OK");
  EXPECT_EQ(RowText(screen, 1, 15, 16), "OK");
}

TEST(PrintTest, PrintIntHasALeadingBlankUnlessNegative) {
  struct Case {
    int64_t value;
    std::string text;
  };
  // INT64_MIN has no positive counterpart in int64_t, so this case fails if the digits are made by
  // simply negating the value.
  const Case cases[] = {
      {9, " 9"}, {0, " 0"}, {-5, "-5"}, {65535, " 65535"}, {INT64_MIN, "-9223372036854775808"}};
  for (const Case& c : cases) {
    Screen screen;
    screen.Print("[");
    screen.PrintInt(c.value);
    screen.Print("]");
    // The brackets show the exact extent of the number; they account for the 2 added to the text
    // length.
    EXPECT_EQ(RowText(screen, 1, 1, static_cast<int>(c.text.size()) + 2), "[" + c.text + "]");
  }
  Screen screen;
  screen.Print("Error ");
  screen.PrintInt(9);
  // Two blanks stand before the 9: the one ending "Error " and the leading one of PrintInt. That
  // makes 8 characters, so the cursor ends at column 9.
  EXPECT_EQ(RowText(screen, 1, 1, 8), "Error  9");
  EXPECT_EQ(screen.CursorCol(), 9);
}

TEST(PrintTest, ClsBlanksEveryCellInTheCurrentColoursAndHomesTheCursor) {
  Screen screen;
  screen.Locate(10, 10);
  screen.Print("text");
  // Paints the whole layer, including the strip below row 37, without touching a cell. Cls must
  // therefore clear pixels that the cells know nothing about.
  screen.PixelFillBox(0, 0, 799, 599, 5);
  screen.SetColor(14, 1);
  screen.Cls();
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorCol(), 1);
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int col = 1; col <= Screen::kCols; ++col) ASSERT_EQ(screen.CellAt(row, col), (Cell{0, 14, 1}));
  }
  const uint8_t* pixels = screen.Pixels();
  // Character 0 has no lit pixels, so every pixel must be the background, 1. ASSERT stops at the
  // first of 480000 pixels that differs instead of reporting them all.
  for (int i = 0; i < Screen::kWidth * Screen::kHeight; ++i) ASSERT_EQ(pixels[i], 1) << "pixel " << i;
}

TEST(ScrollTest, ALineBreakOnTheLastRowScrollsCellsAndPixels) {
  Screen screen;
  screen.Locate(1, 1);
  screen.Print("first");
  screen.Locate(2, 1);
  screen.Print("second");
  screen.Locate(36, 1);
  screen.Print("next to last");
  screen.Locate(37, 1);
  screen.Print("bottom");
  EXPECT_EQ(RowText(screen, 1, 1, 5), "first") << "text on row 37 without a line break never scrolls";
  screen.SetColor(7, 1);
  // " line" follows "bottom" on row 37 and the line break then scrolls once, so the completed text
  // ends up on row 36 and each earlier row moves up by one.
  screen.PrintLine(" line");
  EXPECT_EQ(screen.CursorRow(), 37);
  EXPECT_EQ(screen.CursorCol(), 1);
  EXPECT_EQ(RowText(screen, 1, 1, 6), "second");
  EXPECT_EQ(RowText(screen, 35, 1, 12), "next to last");
  EXPECT_EQ(RowText(screen, 36, 1, 11), "bottom line");
  // The row that scrolling brings in is filled with character 0 in the colours current at that
  // moment, 7 on 1, and not with those of the text that stood there.
  EXPECT_EQ(screen.CellAt(37, 1), (Cell{0, 7, 1}));
  EXPECT_TRUE(TextAreaMatchesCells(screen));
  screen.NewLine();
  EXPECT_EQ(RowText(screen, 35, 1, 11), "bottom line");
  EXPECT_EQ(screen.CursorRow(), 37);
}

TEST(ScrollTest, PixelDrawingScrollsWithTheText) {
  Screen screen;
  // Row 2 covers pixel rows 16 to 31, so one scroll moves this box to pixel rows 0 to 15, over
  // cell (1, 1).
  screen.PixelFillBox(0, 16, 7, 31, 4);  // over cell (2, 1)
  screen.Locate(37, 1);
  screen.NewLine();
  EXPECT_EQ(PixelAt(screen, 0, 0), 4);
  EXPECT_EQ(PixelAt(screen, 0, 16), 0);
  // The moved drawing still counts as drawn over: printing a blank over it restores the cell.
  screen.PutCell(1, 1, 0, 7, 0);
  EXPECT_EQ(PixelAt(screen, 0, 0), 0);
}

TEST(LazyRenderingTest, PixelsEqualARenderingFromScratch) {
  Screen screen;
  for (int i = 0; i < 500; ++i) {
    screen.SetColor(i % 16, (i / 16) % 16);
    // 7 shares no factor with 37 rows, nor 13 with 100 columns, so the 500 prints start at 500
    // different cells, spread over the screen. Step 1 starts at row 8, column 14.
    screen.Locate(1 + (i * 7) % Screen::kRows, 1 + (i * 13) % Screen::kCols);
    // Lengths run from 1 to 9 and the glyph number wraps at 256. Prints that start near column 100
    // are cut off there, so this also covers clipped text.
    screen.Print(std::string(1 + i % 9, static_cast<char>(i * 31)));
    if (i % 50 == 0) screen.Pixels();  // render part way, then keep printing over it
    if (i % 120 == 0) screen.Cls();
  }
  screen.Frame(5, 5, 60, 20, 2);
  EXPECT_TRUE(TextAreaMatchesCells(screen));
}

TEST(LazyRenderingTest, ManyGlyphAndColourCombinationsRenderCorrectly) {
  // More combinations than the renderer keeps pre-rendered, so it must forget and start over.
  Screen screen;
  for (int pass = 0; pass < 4; ++pass) {
    for (int i = 0; i < Screen::kRows * Screen::kCols; ++i) {
      // The combination number gives glyph, foreground and background: 300 gives glyph 2100 mod
      // 256 = 52, foreground 1 and background 2. The triples repeat after 4096, so the 14800 cells
      // of the four passes use 4096 different ones.
      const int combination = pass * Screen::kRows * Screen::kCols + i;
      screen.PutCell(1 + i / Screen::kCols, 1 + i % Screen::kCols, static_cast<uint8_t>(combination * 7),
                     static_cast<uint8_t>(combination / 256 % 16),
                     static_cast<uint8_t>(combination / 16 % 16));
    }
    // In odd passes the cells are cleared before the comparison asks for pixels, so cells that
    // were put but then replaced must leave no trace.
    if (pass % 2) screen.Cls();
    EXPECT_TRUE(TextAreaMatchesCells(screen)) << "pass " << pass;
  }
}

TEST(LazyRenderingTest, CellsThatLookAlikeNeedNoNewPixels) {
  struct Case {
    const char* what;
    int fg, bg;
    std::string_view text;
    bool new_pixels;
  };
  const Case cases[] = {
      {"blanks in another foreground on the same background", 15, 0, "   ", false},
      {"a glyph in its background colour", 0, 0, "AB", false},
      {"character 0 and blanks alike", 14, 0, std::string_view("\0 \0", 3), false},
      {"a glyph that shows", 7, 0, "A", true},
      {"blanks on another background", 7, 1, "  ", true},
  };
  for (const Case& c : cases) {
    Screen screen;
    screen.SetColor(7, 0);
    screen.Cls();
    // Takes away the report of the whole new screen, so that what TakeDirty returns further down
    // comes from the print alone.
    screen.TakeDirty();
    screen.SetColor(c.fg, c.bg);
    screen.Locate(3, 3);
    screen.Print(c.text);
    EXPECT_EQ(!screen.TakeDirty().empty(), c.new_pixels) << c.what;
    // Skipping the pixels is right only if the layer still equals a drawing of the new cells,
    // which do hold the new glyphs and colours.
    EXPECT_TRUE(TextAreaMatchesCells(screen)) << c.what;
  }
}

TEST(LazyRenderingTest, PrintingTheSameCellAfterPixelDrawingRendersItAgain) {
  Screen screen;
  screen.SetColor(15, 1);
  screen.Locate(1, 1);
  screen.Print("AB");
  ASSERT_TRUE(TextAreaMatchesCells(screen));
  // Covers cells (1, 1) and (1, 2), while the line at pixel row 20 crosses all of text row 2.
  // Printing the same "AB" again must repaint them, although comparing the cells alone would find
  // nothing changed.
  screen.PixelFillBox(0, 0, 15, 15, 4);
  screen.PixelLine(0, 20, 799, 20, 4);
  EXPECT_EQ(PixelAt(screen, 0, 0), 4);
  EXPECT_EQ(screen.CellAt(1, 1), (Cell{'A', 15, 1})) << "pixel drawing leaves the cells alone";
  screen.Locate(1, 1);
  screen.Print("AB");
  for (int col = 1; col <= Screen::kCols; ++col) screen.PutCell(2, col, 0, 7, 0);
  EXPECT_TRUE(TextAreaMatchesCells(screen));
}

TEST(LazyRenderingTest, PixelDrawingAfterAPrintStaysOnTop) {
  Screen screen;
  screen.SetColor(15, 1);
  screen.Locate(2, 1);
  screen.Print("Hello");  // not rendered yet
  // "Hello" covers x 0 to 39 and y 16 to 31, so the line runs through its middle. The waiting text
  // has to be rendered before the line is drawn; rendered later, it would wipe the line out.
  screen.PixelLine(0, 24, 39, 24, 12);
  screen.SetPixel(3, 20, 13);
  for (int x = 0; x < 40; ++x) EXPECT_EQ(PixelAt(screen, x, 24), 12) << x;
  EXPECT_EQ(PixelAt(screen, 3, 20), 13);
  EXPECT_EQ(PixelAt(screen, 0, 16), 1) << "the print was rendered before the line";
}

TEST(DirtyTest, TracksOnlyTheCellsThatChanged) {
  Screen screen;
  EXPECT_EQ(screen.TakeDirty(), (std::vector<DirtyRect>{{0, 0, Screen::kWidth, Screen::kHeight}}))
      << "a new screen is shown whole";
  EXPECT_TRUE(screen.TakeDirty().empty());
  screen.Locate(3, 5);
  screen.Print("ab");
  // Rectangles are in pixels, with the right and bottom ends excluded. Columns 5 and 6 give x from
  // 4 * 8 = 32 to 48, and row 3 gives y from 2 * 16 = 32 to 48.
  EXPECT_EQ(screen.TakeDirty(), (std::vector<DirtyRect>{{32, 32, 48, 48}}));
  screen.Locate(3, 5);
  screen.Print("ab");  // the same again
  screen.Cls();        // the screen is blank already apart from those two cells
  EXPECT_EQ(screen.TakeDirty(), (std::vector<DirtyRect>{{32, 32, 48, 48}}));
  screen.Cls();
  EXPECT_TRUE(screen.TakeDirty().empty());
  screen.SetPixel(700, 595, 3);
  // Pixel column 700 lies in the cell column from 87 * 8 = 696 to 704. Row 595 is below the text,
  // so this also shows that changes in the strip are reported.
  EXPECT_EQ(screen.TakeDirty(), (std::vector<DirtyRect>{{696, 595, 704, 596}}))
      << "the cell column of the pixel, only its pixel row";
  screen.Cls();  // the strip below the text is cleared too
  EXPECT_EQ(PixelAt(screen, 700, 595), 0);
}

TEST(DirtyTest, ChangesFarApartAreSeparateRectanglesAndEqualColumnsBelowEachOtherOne) {
  Screen screen;
  screen.TakeDirty();
  for (int row = 4; row <= 6; ++row) {
    screen.Locate(row, 3);
    screen.Print("xy");
    screen.Locate(row, 40);
    screen.Print("z");
  }
  screen.Locate(6, 7);
  screen.Print("w");  // within a few columns of "xy" on row 6: joined to it
  // Rectangles are compared in order: the two that start at y 48 from left to right, then the one
  // at y 80. "xy" does not continue into row 6 because "w" widens that row to x 16 to 56, with the
  // unchanged columns 5 and 6 included.
  const std::vector<DirtyRect> expected = {
      {16, 48, 32, 80},    // "xy" on rows 4 and 5
      {312, 48, 320, 96},  // "z" on rows 4 to 6
      {16, 80, 56, 96},    // "xy" and "w" on row 6
  };
  EXPECT_EQ(screen.TakeDirty(), expected);
}

// The pixels a backend shows when it copies only the rectangles TakeDirty hands it.
class PresentedCopy {
 public:
  // Copies each reported rectangle and checks that it is not empty, lies on the layer and overlaps
  // no other from the same call. TakeDirty also empties the record, so a change missed here would
  // not be offered again and would show in ShowsTheLayerOf.
  void Present(Screen& screen) {
    for (const DirtyRect& rect : screen.TakeDirty()) {
      ASSERT_FALSE(rect.Empty());
      ASSERT_TRUE(rect.x0 >= 0 && rect.y0 >= 0 && rect.x1 <= Screen::kWidth && rect.y1 <= Screen::kHeight);
      for (int y = rect.y0; y < rect.y1; ++y) {
        for (int x = rect.x0; x < rect.x1; ++x) {
          const size_t at = static_cast<size_t>(y) * Screen::kWidth + x;
          ASSERT_EQ(covered_[at], 0) << "rectangles overlap at " << x << "," << y;
          covered_[at] = 1;
          shown_[at] = screen.Pixels()[at];
        }
      }
    }
    // Overlap is forbidden only within one present; the next may cover the same pixels again.
    std::fill(covered_.begin(), covered_.end(), 0);
  }
  bool ShowsTheLayerOf(const Screen& screen) const {
    return std::memcmp(shown_.data(), screen.Pixels(), shown_.size()) == 0;
  }

 private:
  // Starts with a value outside the colours 0 to 15 that the test draws, so a pixel that was never
  // copied cannot match by chance.
  std::vector<uint8_t> shown_ =
      std::vector<uint8_t>(static_cast<size_t>(Screen::kWidth) * Screen::kHeight, 0xEE);
  // Sized from shown_, so it must stay declared after it: members are initialised in the order of
  // declaration.
  std::vector<uint8_t> covered_ = std::vector<uint8_t>(shown_.size(), 0);
};

// Prints, clears, scrolls and draws pixels in a mixed order, presenting part way. After each
// present, copying only the changed rectangles must have given the whole pixel layer; and once every
// cell is printed again, the text area must equal a rendering from scratch.
TEST(DirtyTest, PresentingOnlyTheChangedRectanglesShowsTheWholeLayer) {
  Screen screen;
  PresentedCopy window;
  uint32_t random = 12345;
  auto next = [&random](uint32_t bound) {
    // Unsigned arithmetic wraps, which is well defined. The shift drops the low bits, which repeat
    // after few steps in this kind of generator. The fixed start value lets a failing step be met
    // again by running the same build.
    random = random * 1103515245u + 12345u;
    return (random >> 8) % bound;
  };
  for (int step = 0; step < 400; ++step) {
    screen.SetColor(static_cast<int>(next(16)), static_cast<int>(next(3)));
    screen.Locate(1 + static_cast<int>(next(Screen::kRows)), 1 + static_cast<int>(next(Screen::kCols)));
    switch (next(10)) {
      case 0:
        screen.Cls();
        break;
      case 1:
        screen.PixelLine(static_cast<int>(next(800)), static_cast<int>(next(600)),
                         static_cast<int>(next(800)), static_cast<int>(next(600)),
                         static_cast<int>(next(16)));
        break;
      case 2:
        screen.PixelFillBox(static_cast<int>(next(800)), static_cast<int>(next(600)),
                            static_cast<int>(next(800)), static_cast<int>(next(600)),
                            static_cast<int>(next(16)));
        break;
      case 3:
        // Going to the last row first makes sure that the line break scrolls.
        screen.Locate(Screen::kRows, 1);
        screen.PrintLine("scrolled");
        break;
      case 4: {  // the same text again, over whatever pixels lie there now
        const int row = screen.CursorRow(), col = screen.CursorCol();
        // Prints back up to 21 characters already in the cells, in the colours just set. Where
        // those match too, the cells stay equal and only the pixels drawn over them call for new
        // rendering.
        screen.Print(RowText(screen, row, col, std::min(Screen::kCols, col + 20)));
        break;
      }
      default:
        screen.Print(std::string(1 + next(30), static_cast<char>(next(256))));
        break;
    }
    // Presents after about one step in three, so changes from several steps pile up and have to be
    // merged correctly.
    if (next(3) == 0) {
      window.Present(screen);
      ASSERT_TRUE(window.ShowsTheLayerOf(screen)) << "step " << step;
    }
  }
  window.Present(screen);
  EXPECT_TRUE(window.ShowsTheLayerOf(screen));
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int col = 1; col <= Screen::kCols; ++col) {
      const Cell cell = screen.CellAt(row, col);
      // Writes every cell back to itself. This changes no cell, but it removes the lines and boxes
      // drawn over the text, without which the comparison below could not hold.
      screen.PutCell(row, col, cell.glyph, cell.fg, cell.bg);
    }
  }
  EXPECT_TRUE(TextAreaMatchesCells(screen));
  window.Present(screen);
  EXPECT_TRUE(window.ShowsTheLayerOf(screen));
}

TEST(SaveCellsTest, RestoresCharactersAndColours) {
  Screen screen;
  for (int row = 1; row <= 10; ++row) {
    screen.SetColor(row, 15 - row);
    screen.Locate(row, 1);
    screen.Print("row " + std::to_string(row) + " of text");
  }
  const SavedCells saved = screen.SaveCells(3, 2, 8, 12);
  // Remembers 10 rows by 20 columns, more than the saved rectangle, so a restore that writes
  // outside its bounds is noticed as well.
  std::vector<Cell> before;
  for (int row = 1; row <= 10; ++row) {
    for (int col = 1; col <= 20; ++col) before.push_back(screen.CellAt(row, col));
  }
  screen.SetColor(14, 1);
  for (int row = 3; row <= 8; ++row) {
    screen.Locate(row, 2);
    screen.Print("           ");
  }
  // The same rectangle as the one saved, rows 3 to 8 and columns 2 to 12, in Frame's order of
  // left, top, right, bottom.
  screen.Frame(2, 3, 12, 8, 2);
  screen.Locate(1, 1);
  screen.RestoreCells(saved);
  EXPECT_EQ(screen.CursorRow(), 1);
  size_t i = 0;
  for (int row = 1; row <= 10; ++row) {
    for (int col = 1; col <= 20; ++col) EXPECT_EQ(screen.CellAt(row, col), before[i++]) << row << "," << col;
  }
  EXPECT_TRUE(TextAreaMatchesCells(screen));
}

TEST(SaveCellsTest, ARectanglePartlyOffTheScreenIsClipped) {
  Screen screen;
  screen.Locate(37, 99);
  screen.Print("zz");
  const SavedCells saved = screen.SaveCells(36, 98, 40, 105);
  // Rows 36 to 40 are cut to 36 and 37, and columns 98 to 105 to 98 to 100, leaving 6 cells.
  EXPECT_EQ(saved.cells.size(), 2u * 3u);
  screen.Cls();
  screen.RestoreCells(saved);
  EXPECT_EQ(RowText(screen, 37, 99, 100), "zz");
}

TEST(PixelTest, LinesFollowBresenham) {
  Screen screen;
  screen.PixelLine(0, 0, 7, 3, 9);
  // The exact height at x is 3x / 7, rounded to the nearest row: 0.43 at x = 1 gives 0, 0.86 at x
  // = 2 gives 1, and 2.57 at x = 6 gives 3.
  const int expected_y[] = {0, 0, 1, 1, 2, 2, 3, 3};
  for (int x = 0; x < 8; ++x) {
    for (int y = 0; y < 5; ++y) EXPECT_EQ(PixelAt(screen, x, y) == 9, expected_y[x] == y) << x << "," << y;
  }
  Screen backwards;
  // Drawn from the other end, the line must light the same pixels; rounding that depends on the
  // direction would shift some of them.
  backwards.PixelLine(7, 3, 0, 0, 9);
  for (int x = 0; x < 8; ++x) {
    for (int y = 0; y < 5; ++y) EXPECT_EQ(PixelAt(backwards, x, y), PixelAt(screen, x, y)) << x << "," << y;
  }
  Screen steep;
  steep.PixelLine(100, 100, 103, 107, 9);
  int lit = 0;
  for (int y = 100; y <= 107; ++y) {
    for (int x = 100; x <= 103; ++x) lit += PixelAt(steep, x, y) == 9;
  }
  EXPECT_EQ(lit, 8) << "one pixel per row of a steep line";
}

TEST(PixelTest, DrawingIsClippedToTheLayer) {
  Screen screen;
  screen.PixelLine(-100, -100, 900, 900, 10);
  EXPECT_EQ(PixelAt(screen, 0, 0), 10);
  EXPECT_EQ(PixelAt(screen, 599, 599), 10);
  // The ends are 2^32 - 1 apart, more than an int32_t holds, and stepping through every point
  // outside the layer would take billions of steps.
  screen.PixelLine(INT32_MIN, 300, INT32_MAX, 300, 11);  // far out of range, and quick
  EXPECT_EQ(PixelAt(screen, 400, 300), 11);
  screen.PixelFillBox(790, 590, 2000, 2000, 12);
  EXPECT_EQ(PixelAt(screen, 799, 599), 12);
  screen.PixelBox(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 13);  // every edge off the layer
  EXPECT_EQ(PixelAt(screen, 0, 1), 0);
  // The centre lies 5 pixels left of the layer and the radius is 8, so the disc still reaches x =
  // 3 on row 300.
  screen.PixelDisc(-5, 300, 8, 14);
  EXPECT_EQ(PixelAt(screen, 0, 300), 14);
  // The corner (0, 0) is 500 pixels from the centre, far inside this radius, so the disc covers
  // the layer. Squaring such a radius needs 64 bits.
  screen.PixelDisc(400, 300, INT32_MAX, 1);
  EXPECT_EQ(PixelAt(screen, 0, 0), 1);
  screen.SetPixel(800, 0, 2);
  screen.SetPixel(-1, 0, 2);
  // Still 1 from the disc: a pixel beyond the edge is dropped and not moved to the nearest column.
  EXPECT_EQ(PixelAt(screen, 799, 0), 1);
}

TEST(PixelTest, BoxesAndDiscs) {
  Screen screen;
  screen.PixelBox(20, 10, 10, 20, 3);  // corners in any order
  EXPECT_EQ(PixelAt(screen, 10, 10), 3);
  EXPECT_EQ(PixelAt(screen, 20, 20), 3);
  EXPECT_EQ(PixelAt(screen, 15, 10), 3);
  EXPECT_EQ(PixelAt(screen, 10, 15), 3);
  EXPECT_EQ(PixelAt(screen, 15, 15), 0) << "an outline leaves the inside alone";
  EXPECT_EQ(PixelAt(screen, 21, 15), 0);
  screen.PixelFillBox(30, 30, 32, 31, 4);
  int filled = 0;
  for (int y = 28; y < 34; ++y) {
    for (int x = 28; x < 35; ++x) filled += PixelAt(screen, x, y) == 4;
  }
  EXPECT_EQ(filled, 6);
  // Row by row that is 1 + 3 + 5 + 3 + 1: one row off the centre, dx * dx + 1 <= 4 allows dx from
  // -1 to 1.
  screen.PixelDisc(100, 100, 2, 5);  // the 13 pixels within distance 2
  int disc = 0;
  for (int y = 95; y < 106; ++y) {
    for (int x = 95; x < 106; ++x) disc += PixelAt(screen, x, y) == 5;
  }
  EXPECT_EQ(disc, 13);
  screen.PixelDisc(200, 200, 0, 6);
  EXPECT_EQ(PixelAt(screen, 200, 200), 6);
  EXPECT_EQ(PixelAt(screen, 201, 200), 0);
  // A radius of 0 still draws the centre, while a negative one draws nothing.
  screen.PixelDisc(300, 300, -1, 6);
  EXPECT_EQ(PixelAt(screen, 300, 300), 0);
}

TEST(PaletteTest, StandardConsoleColours) {
  EXPECT_EQ(kConsolePalette[0].r + kConsolePalette[0].g + kConsolePalette[0].b, 0);
  // Colour 6 is the brown of the standard 16 colours: its green is 0x55, where an even dark yellow
  // would have 0xAA.
  EXPECT_EQ(kConsolePalette[6].r, 0xAA);
  EXPECT_EQ(kConsolePalette[6].g, 0x55);
  EXPECT_EQ(kConsolePalette[6].b, 0x00);
  EXPECT_EQ(kConsolePalette[9].b, 0xFF);
  EXPECT_EQ(kConsolePalette[15].r + kConsolePalette[15].g + kConsolePalette[15].b, 3 * 255);
}

}  // namespace
}  // namespace quord
