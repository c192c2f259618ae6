#pragma once
// The editor's one screen: 37 rows x 100 columns of text cells (code page 437 glyph, foreground and
// background colour 0..15) over an 800 x 600 indexed pixel layer. Printing a cell updates both
// layers; pixel drawing touches only pixels; reading a cell reads the cells. Rows and columns are
// 1-based as the game's screens number them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quord {

struct Cell {
  uint8_t glyph = 0;  // character 0 shows as a blank
  uint8_t fg = 7;
  uint8_t bg = 0;
  bool operator==(const Cell&) const = default;
};

// A rectangle of cells saved by SaveCells and printed back by RestoreCells.
struct SavedCells {
  int top = 1, left = 1, bottom = 0, right = 0;
  std::vector<Cell> cells;
};

// The part of the pixel layer that changed since the last present (empty when nothing changed).
struct DirtyRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open: [x0, x1) x [y0, y1)
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

class Screen {
 public:
  static constexpr int kRows = 37;
  static constexpr int kCols = 100;
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 600;
  static constexpr int kCellWidth = 8;
  static constexpr int kCellHeight = 16;
  static constexpr int kZoneWidth = 14;  // print zones start at columns 1, 15, 29, ...

  Screen();

  // Text output at the cursor in the current colour pair.
  void SetColor(int fg, int bg);
  int Foreground() const { return fg_; }
  int Background() const { return bg_; }
  void Locate(int row, int col);  // clamped to the screen
  int CursorRow() const { return row_; }
  int CursorCol() const { return col_; }
  void Print(std::string_view cp437);      // no line break; stops at column 100 of the row
  void PrintLine(std::string_view cp437);  // then a line break (scrolls the screen up on row 37)
  void PrintZone(std::string_view cp437);  // then moves to the next 14-column print zone
  void PrintInt(int64_t value);            // a leading blank when the value is not negative
  void NewLine();
  void Cls();  // every cell blank in the current background; pixels follow
  void PutCell(int row, int col, uint8_t glyph, uint8_t fg, uint8_t bg);
  Cell CellAt(int row, int col) const;

  // Single-line (style 1) or double-line (style 2) box in the current colour; other styles draw
  // nothing. The interior and the cursor are left untouched.
  void Frame(int left, int top, int right, int bottom, int style);

  SavedCells SaveCells(int top, int left, int bottom, int right) const;
  void RestoreCells(const SavedCells& saved);

  // Pixel drawing in colour indices 0..15, coordinates clipped to the 800 x 600 layer.
  void PixelLine(int x1, int y1, int x2, int y2, int colour);
  void PixelBox(int x1, int y1, int x2, int y2, int colour);      // outline between two corners
  void PixelFillBox(int x1, int y1, int x2, int y2, int colour);  // filled
  void PixelDisc(int cx, int cy, int radius, int colour);
  void SetPixel(int x, int y, int colour);

  // The pixel layer, one colour index per byte, row after row (800 x 600). Cells printed since the
  // last call are rendered into it first.
  const uint8_t* Pixels() const;
  DirtyRect TakeDirty();  // what changed since the last TakeDirty, and forget it

 private:
  void Store(int index, Cell cell);  // sets a cell and lists it for rendering when needed
  void RenderPending() const;
  bool ShowsAlready(int index) const;
  void RenderChangedCellsOfRow(int row) const;
  const uint64_t* GlyphRows(const Cell& cell) const;
  void ForgetGlyphRows() const;
  void RenderCell(int index) const;
  void MarkPixelsDirty(int x0, int y0, int x1, int y1) const;
  void MarkDrawnOver(int x0, int y0, int x1, int y1);  // half-open pixel rectangle, clipped
  void FillPixels(int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint8_t colour);  // clipped, half-open
  void PlotClipped(int x, int y, uint8_t colour);
  void ScrollUp();

  std::array<Cell, kRows * kCols> cells_{};
  int fg_ = 7, bg_ = 0;
  int row_ = 1, col_ = 1;
  // Cells are rendered lazily: printing the same glyph and colours again costs no pixel work, and a
  // cell changed and changed back before the next present is not rendered at all.
  // What the pixels under each cell show. A foreground of kDrawnOver marks pixel drawing there, so
  // that the next print renders the cell even when its content is unchanged.
  static constexpr uint8_t kDrawnOver = 0xFF;
  mutable std::array<Cell, kRows * kCols> shown_{};
  mutable std::array<uint8_t, kRows * kCols> pending_{};  // 1 when listed in pending_list_
  mutable std::vector<uint16_t> pending_list_;
  mutable bool all_pending_ = false;  // after Cls: every cell is to be compared, listed or not
  mutable std::vector<uint8_t> pixels_;
  static constexpr size_t kGlyphRowsLimit = 2048;
  mutable std::vector<uint16_t> glyph_row_slot_;  // by foreground, background and glyph
  mutable std::vector<std::array<uint64_t, kCellHeight>> glyph_rows_;
  mutable DirtyRect dirty_{};
  // The pixel rows below the last text row: the colour they are filled with, -1 once drawn on.
  int strip_colour_ = 0;
};

// The 16 console colours as RGB (0 black, 1 blue, ... 15 white).
struct Rgb {
  uint8_t r, g, b;
};
extern const std::array<Rgb, 16> kConsolePalette;

}  // namespace quord
