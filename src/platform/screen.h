#pragma once
// The editor's one screen: 37 rows x 100 columns of text cells (code page 437 glyph, foreground and
// background colour 0..15) over an 800 x 600 indexed pixel layer. Printing a cell updates both
// layers; pixel drawing touches only pixels; reading a cell reads the cells. Rows and columns are
// 1-based as the game's screens number them.
#include <algorithm>
#include <array>
#include <bit>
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

// A rectangle of the pixel layer, half-open: [x0, x1) x [y0, y1).
struct DirtyRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  bool operator==(const DirtyRect&) const = default;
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
  void SetColor(int fg, int bg) {
    fg_ = fg & 15;
    bg_ = bg & 15;
  }
  int Foreground() const { return fg_; }
  int Background() const { return bg_; }
  void Locate(int row, int col) {  // clamped to the screen
    row_ = std::clamp(row, 1, kRows);
    col_ = std::clamp(col, 1, kCols);
  }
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

  // Pixel drawing in colour indices 0..15, coordinates clipped to the 800 x 600 layer and to the
  // clip rectangle.
  void PixelLine(int x1, int y1, int x2, int y2, int colour);
  void PixelBox(int x1, int y1, int x2, int y2, int colour);      // outline between two corners
  void PixelFillBox(int x1, int y1, int x2, int y2, int colour);  // filled
  void PixelDisc(int cx, int cy, int radius, int colour);
  void SetPixel(int x, int y, int colour);
  // Keeps pixel drawing inside a rectangle, half-open as the dirty ones (and cut to the layer),
  // until UnclipPixels: a picture drawn again with the same calls, clipped to the part that
  // changed, shows there exactly what a drawing of the whole picture would.
  void ClipPixels(int x0, int y0, int x1, int y1);
  void UnclipPixels() { clip_ = {0, 0, kWidth, kHeight}; }

  // The pixel layer, one colour index per byte, row after row (800 x 600). Cells printed since the
  // last call are rendered into it first.
  const uint8_t* Pixels() const;
  // The parts of the pixel layer that changed since the last call, and forgets them: rectangles on
  // the grid of the cells (the strip below the last text row counts as one more row of cells) that
  // do not overlap, nearby changes of a row joined into one. Valid until the next call.
  const std::vector<DirtyRect>& TakeDirty();

 private:
  static constexpr int kCells = kRows * kCols;
  static constexpr int kBands = kRows + 1;  // the text rows, then the strip of pixel rows below them
  // One bit per column of cells in a text row or in the strip.
  struct ColumnBits {
    std::array<uint64_t, 2> words{};
    void Set(int col) { words[col >> 6] |= uint64_t{1} << (col & 63); }
    // The first column from `from` on whose bit is set (is clear), or kCols.
    int NextSet(int from) const { return NextOf(words, from); }
    int NextClear(int from) const { return NextOf({~words[0], ~words[1]}, from); }
    static int NextOf(const std::array<uint64_t, 2>& bits, int from) {
      if (from < 64) {
        const uint64_t low = bits[0] >> from << from;
        if (low != 0) return std::countr_zero(low);
        from = 64;
      }
      if (from >= kCols) return kCols;
      const uint64_t high = bits[1] >> (from - 64) << (from - 64);
      return high != 0 ? std::min(64 + std::countr_zero(high), kCols) : kCols;
    }
    void SetRange(int first, int last);       // columns first..last
    void SetEight(int first, uint64_t bits);  // bit k of `bits` for column first + k, k < 8
    bool Any() const { return (words[0] | words[1]) != 0; }
    template <typename Visit>
    void ForEach(Visit visit) const {  // each set column in increasing order
      for (int word = 0; word < 2; ++word) {
        for (uint64_t bits = words[word]; bits != 0; bits &= bits - 1)
          visit(word * 64 + std::countr_zero(bits));
      }
    }
    void Clear() { words = {}; }
  };

  static uint8_t Colours(int fg, int bg) { return static_cast<uint8_t>((fg & 15) | (bg & 15) << 4); }
  bool HoldsAlready(int first, const uint8_t* glyphs, size_t count, uint8_t colours) const;
  void StoreRun(int row, int first, const uint8_t* glyphs, size_t count, uint8_t colours);
  void Store(int index, uint8_t glyph, uint8_t colours);  // sets a cell and lists it for rendering
  void SetLooks(int first, const uint8_t* glyphs, int count, uint8_t colours);
  void RenderPending() const;
  void RenderRow(int row) const;
  void RenderRun(int row, int start, int end) const;
  void MarkDirty(int band, const ColumnBits& columns, int top, int bottom) const;
  void MarkPixelsDirty(int x0, int y0, int x1, int y1) const;  // half-open, inside the layer
  void MarkDrawnOver(int x0, int y0, int x1, int y1);          // half-open pixel rectangle, clipped
  void FillPixels(int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint8_t colour);  // clipped, half-open
  void PlotClipped(int64_t x, int64_t y, uint8_t colour);
  void MarkPixel(int x, int y);  // a pixel inside the layer drawn on: MarkDrawnOver and MarkPixelsDirty
  void ScrollUp();

  // The cells: glyph, and foreground in the low four bits with background in the high four.
  std::array<uint8_t, kCells> glyphs_{};
  std::array<uint8_t, kCells> colours_{};
  int fg_ = 7, bg_ = 0;
  int row_ = 1, col_ = 1;
  // Cells are rendered lazily: printing the same glyph and colours again costs one compare of the
  // text, and a cell changed and changed back before the next present is not rendered at all.
  // What each cell's pixels are to show (its look, see SetLooks), what they show, and whether pixel
  // drawing covered them since: such a cell is rendered at its next print even when unchanged.
  std::array<uint8_t, kCells> look_glyphs_{};
  std::array<uint8_t, kCells> look_colours_{};
  mutable std::array<uint8_t, kCells> shown_glyphs_{};
  mutable std::array<uint8_t, kCells> shown_colours_{};
  mutable std::array<uint8_t, kCells> drawn_over_{};
  mutable std::array<int, kRows> drawn_over_in_row_{};
  mutable std::array<ColumnBits, kRows> pending_{};  // cells printed since the last render, by row
  mutable uint64_t pending_rows_ = 0;                // one bit for each row with pending cells
  mutable std::vector<uint8_t> pixels_;
  // What changed in the pixel layer since the last TakeDirty: columns and pixel rows by band.
  mutable std::array<ColumnBits, kBands> dirty_columns_{};
  mutable std::array<int, kBands> dirty_top_{}, dirty_bottom_{};
  mutable uint64_t dirty_bands_ = 0;  // one bit for each band with changes
  std::vector<DirtyRect> taken_;
  // The pixel rows below the last text row: the colour they are filled with, -1 once drawn on.
  int strip_colour_ = 0;
  DirtyRect clip_{0, 0, kWidth, kHeight};
};

// The 16 console colours as RGB (0 black, 1 blue, ... 15 white).
struct Rgb {
  uint8_t r, g, b;
};
extern const std::array<Rgb, 16> kConsolePalette;

}  // namespace quord
