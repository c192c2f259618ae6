#include "platform/screen.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

#include "platform/font.h"

namespace quord {

const std::array<Rgb, 16> kConsolePalette = {{
    {0x00, 0x00, 0x00},  // 0 black
    {0x00, 0x00, 0xAA},  // 1 blue
    {0x00, 0xAA, 0x00},  // 2 green
    {0x00, 0xAA, 0xAA},  // 3 cyan
    {0xAA, 0x00, 0x00},  // 4 red
    {0xAA, 0x00, 0xAA},  // 5 magenta
    {0xAA, 0x55, 0x00},  // 6 brown
    {0xAA, 0xAA, 0xAA},  // 7 light grey
    {0x55, 0x55, 0x55},  // 8 dark grey
    {0x55, 0x55, 0xFF},  // 9 light blue
    {0x55, 0xFF, 0x55},  // 10 light green
    {0x55, 0xFF, 0xFF},  // 11 light cyan
    {0xFF, 0x55, 0x55},  // 12 light red
    {0xFF, 0x55, 0xFF},  // 13 light magenta
    {0xFF, 0xFF, 0x55},  // 14 yellow
    {0xFF, 0xFF, 0xFF},  // 15 white
}};

namespace {

constexpr int kTextHeight = Screen::kRows * Screen::kCellHeight;  // 592: the rows below are a strip

// For each glyph row byte, eight pixel bytes that are 0xFF where the glyph sets the pixel (bit 7 is
// the leftmost pixel, stored first).
constexpr std::array<uint64_t, 256> MakeRowMasks() {
  std::array<uint64_t, 256> masks{};
  for (int bits = 0; bits < 256; ++bits) {
    std::array<uint8_t, 8> pixels{};
    for (int x = 0; x < 8; ++x) pixels[x] = (bits & (0x80 >> x)) ? 0xFF : 0x00;
    masks[bits] = std::bit_cast<uint64_t>(pixels);
  }
  return masks;
}
constexpr std::array<uint64_t, 256> kRowMasks = MakeRowMasks();

constexpr uint64_t Repeat8(uint8_t colour) {
  return 0x0101010101010101ull * colour;
}

bool InsideCells(int row, int col) {
  return row >= 1 && row <= Screen::kRows && col >= 1 && col <= Screen::kCols;
}

int Index(int row, int col) {
  return (row - 1) * Screen::kCols + (col - 1);
}

static_assert(sizeof(Cell) == 3 && std::is_trivially_copyable_v<Cell>);

// Fills cells by doubling copies: a plain loop of three-byte stores is many times slower.
void FillCells(Cell* cells, size_t count, Cell value) {
  if (count == 0) return;
  cells[0] = value;
  for (size_t done = 1; done < count;) {
    const size_t copy = std::min(done, count - done);
    std::memcpy(cells + done, cells, copy * sizeof(Cell));
    done += copy;
  }
}

// Compares all three bytes without branching on each.
bool SameCell(const Cell& a, const Cell& b) {
  return ((a.glyph ^ b.glyph) | (a.fg ^ b.fg) | (a.bg ^ b.bg)) == 0;
}

// Glyphs that set no pixel: such cells look alike whatever their foreground colour.
const std::array<bool, 256> kBlankGlyph = [] {
  std::array<bool, 256> blank{};
  for (int glyph = 0; glyph < 256; ++glyph) {
    blank[glyph] = true;
    for (uint8_t bits : kGlyphs[glyph]) blank[glyph] = blank[glyph] && bits == 0;
  }
  return blank;
}();

}  // namespace

Screen::Screen() : pixels_(static_cast<size_t>(kWidth) * kHeight, 0), glyph_row_slot_(65536, 0) {
  glyph_rows_.reserve(kGlyphRowsLimit);  // rows handed out stay where they are until forgotten
  glyph_rows_.resize(1);                 // slot 0 means "not rendered yet"
  pending_list_.reserve(kRows * kCols);
  dirty_ = {0, 0, kWidth, kHeight};
}

void Screen::SetColor(int fg, int bg) {
  fg_ = fg & 15;
  bg_ = bg & 15;
}

void Screen::Locate(int row, int col) {
  row_ = std::clamp(row, 1, kRows);
  col_ = std::clamp(col, 1, kCols);
}

void Screen::Print(std::string_view cp437) {
  // The rest of the text beyond the row's end is dropped.
  const int count = std::min(static_cast<int>(std::min<size_t>(cp437.size(), kCols)), kCols + 1 - col_);
  if (count <= 0) return;
  const int first = Index(row_, col_);
  const auto fg = static_cast<uint8_t>(fg_);
  const auto bg = static_cast<uint8_t>(bg_);
  for (int i = 0; i < count; ++i) Store(first + i, Cell{static_cast<uint8_t>(cp437[i]), fg, bg});
  col_ += count;
}

void Screen::PrintLine(std::string_view cp437) {
  Print(cp437);
  NewLine();
}

void Screen::PrintZone(std::string_view cp437) {
  Print(cp437);
  const int next_zone = 1 + ((col_ - 1) / kZoneWidth + 1) * kZoneWidth;
  if (next_zone > kCols) {
    NewLine();
  } else {
    col_ = next_zone;
  }
}

void Screen::PrintInt(int64_t value) {
  const std::string digits = std::to_string(value);
  Print(value < 0 ? digits : " " + digits);
}

void Screen::NewLine() {
  col_ = 1;
  if (row_ < kRows) {
    ++row_;
  } else {
    ScrollUp();
  }
}

void Screen::Cls() {
  const Cell blank{0, static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)};
  // Every cell is compared with what its pixels show at the next render instead of being listed.
  FillCells(cells_.data(), cells_.size(), blank);
  all_pending_ = true;
  if (strip_colour_ != bg_) {
    FillPixels(0, kTextHeight, kWidth, kHeight, static_cast<uint8_t>(bg_));
    strip_colour_ = bg_;
  }
  row_ = 1;
  col_ = 1;
}

void Screen::PutCell(int row, int col, uint8_t glyph, uint8_t fg, uint8_t bg) {
  if (!InsideCells(row, col)) return;
  Store(Index(row, col), Cell{glyph, static_cast<uint8_t>(fg & 15), static_cast<uint8_t>(bg & 15)});
}

inline void Screen::Store(int index, Cell cell) {
  // The common case of a redraw: the same content again costs a compare.
  if (SameCell(cells_[index], cell) && SameCell(shown_[index], cell)) return;
  cells_[index] = cell;
  if (!pending_[index] && !all_pending_) {
    pending_[index] = 1;
    pending_list_.push_back(static_cast<uint16_t>(index));
  }
}

Cell Screen::CellAt(int row, int col) const {
  if (!InsideCells(row, col)) return Cell{};
  return cells_[Index(row, col)];
}

void Screen::Frame(int left, int top, int right, int bottom, int style) {
  struct Lines {
    uint8_t horizontal, vertical, top_left, top_right, bottom_left, bottom_right;
  };
  static constexpr Lines kSingle{196, 179, 218, 191, 192, 217};
  static constexpr Lines kDouble{205, 186, 201, 187, 200, 188};
  if (style != 1 && style != 2) return;
  const Lines& lines = style == 1 ? kSingle : kDouble;
  const auto fg = static_cast<uint8_t>(fg_);
  const auto bg = static_cast<uint8_t>(bg_);
  for (int col = left + 1; col <= right - 1; ++col) {
    PutCell(top, col, lines.horizontal, fg, bg);
    PutCell(bottom, col, lines.horizontal, fg, bg);
  }
  for (int row = top + 1; row <= bottom - 1; ++row) {
    PutCell(row, left, lines.vertical, fg, bg);
    PutCell(row, right, lines.vertical, fg, bg);
  }
  PutCell(bottom, right, lines.bottom_right, fg, bg);
  PutCell(top, left, lines.top_left, fg, bg);
  PutCell(top, right, lines.top_right, fg, bg);
  PutCell(bottom, left, lines.bottom_left, fg, bg);
}

SavedCells Screen::SaveCells(int top, int left, int bottom, int right) const {
  SavedCells saved;
  saved.top = std::max(top, 1);
  saved.left = std::max(left, 1);
  saved.bottom = std::min(bottom, kRows);
  saved.right = std::min(right, kCols);
  for (int row = saved.top; row <= saved.bottom; ++row) {
    for (int col = saved.left; col <= saved.right; ++col) saved.cells.push_back(cells_[Index(row, col)]);
  }
  return saved;
}

void Screen::RestoreCells(const SavedCells& saved) {
  size_t next = 0;
  for (int row = saved.top; row <= saved.bottom; ++row) {
    for (int col = saved.left; col <= saved.right; ++col) {
      if (next >= saved.cells.size()) return;
      const Cell& cell = saved.cells[next++];
      PutCell(row, col, cell.glyph, cell.fg, cell.bg);
    }
  }
}

void Screen::SetPixel(int x, int y, int colour) {
  RenderPending();
  PlotClipped(x, y, static_cast<uint8_t>(colour & 15));
}

void Screen::PixelLine(int x1, int y1, int x2, int y2, int colour) {
  RenderPending();
  const auto ink = static_cast<uint8_t>(colour & 15);
  const int64_t dx = int64_t{x2} - x1;
  const int64_t dy = int64_t{y2} - y1;
  const bool x_major = std::abs(dx) >= std::abs(dy);
  const int64_t steps = std::max(std::abs(dx), std::abs(dy));
  if (steps == 0) {
    PlotClipped(x1, y1, ink);
    return;
  }
  // Step along the longer axis; the other coordinate is the nearest pixel to the true line (halves
  // round up), as Bresenham's algorithm chooses it. Only the steps whose major coordinate lies on
  // the screen are walked, so a line far out of range costs nothing.
  const int64_t major_start = x_major ? x1 : y1;
  const int64_t minor_start = x_major ? y1 : x1;
  const int64_t major_sign = (x_major ? dx : dy) < 0 ? -1 : 1;
  const int64_t minor_delta = x_major ? dy : dx;
  const int64_t minor_sign = minor_delta < 0 ? -1 : 1;
  const int64_t minor_span = std::abs(minor_delta);
  const int64_t limit = x_major ? kWidth : kHeight;
  int64_t first = major_sign > 0 ? -major_start : major_start - (limit - 1);
  int64_t last = major_sign > 0 ? limit - 1 - major_start : major_start;
  first = std::max<int64_t>(first, 0);
  last = std::min(last, steps);
  __extension__ using Wide = __int128;
  for (int64_t i = first; i <= last; ++i) {
    const int64_t major = major_start + major_sign * i;
    const auto offset = static_cast<int64_t>((Wide{2} * i * minor_span + steps) / (Wide{2} * steps));
    const int64_t minor = minor_start + minor_sign * offset;
    if (minor < 0 || minor >= (x_major ? kHeight : kWidth)) continue;
    const int64_t x = x_major ? major : minor;
    const int64_t y = x_major ? minor : major;
    PlotClipped(static_cast<int>(x), static_cast<int>(y), ink);
  }
}

void Screen::PixelBox(int x1, int y1, int x2, int y2, int colour) {
  RenderPending();
  const auto ink = static_cast<uint8_t>(colour & 15);
  const int64_t left = std::min(x1, x2), right = std::max(x1, x2);
  const int64_t top = std::min(y1, y2), bottom = std::max(y1, y2);
  FillPixels(left, top, right + 1, top + 1, ink);
  FillPixels(left, bottom, right + 1, bottom + 1, ink);
  FillPixels(left, top, left + 1, bottom + 1, ink);
  FillPixels(right, top, right + 1, bottom + 1, ink);
}

void Screen::PixelFillBox(int x1, int y1, int x2, int y2, int colour) {
  RenderPending();
  const int64_t left = std::min(x1, x2), right = std::max(x1, x2);
  const int64_t top = std::min(y1, y2), bottom = std::max(y1, y2);
  FillPixels(left, top, right + 1, bottom + 1, static_cast<uint8_t>(colour & 15));
}

void Screen::PixelDisc(int cx, int cy, int radius, int colour) {
  if (radius < 0) return;
  RenderPending();
  const auto ink = static_cast<uint8_t>(colour & 15);
  const int64_t r = radius;
  const int64_t first = std::max<int64_t>(-r, -int64_t{cy});
  const int64_t last = std::min<int64_t>(r, kHeight - 1 - int64_t{cy});
  for (int64_t dy = first; dy <= last; ++dy) {
    // The widest span whose pixels lie within the radius: floor(sqrt(r*r - dy*dy)).
    const int64_t room = r * r - dy * dy;
    auto half = static_cast<int64_t>(std::sqrt(static_cast<double>(room)));
    while (half * half > room) --half;
    while ((half + 1) * (half + 1) <= room) ++half;
    FillPixels(cx - half, cy + dy, cx + half + 1, cy + dy + 1, ink);
  }
}

const uint8_t* Screen::Pixels() const {
  RenderPending();
  return pixels_.data();
}

DirtyRect Screen::TakeDirty() {
  RenderPending();
  const DirtyRect dirty = dirty_;
  dirty_ = DirtyRect{};
  return dirty;
}

// True when the pixels a cell shows are already those of `cell`: the same glyph in the same colours,
// or two blank glyphs on the same background. Pixel drawing marks what it covered as never alike.
bool Screen::ShowsAlready(int index) const {
  const Cell& shown = shown_[index];
  const Cell& cell = cells_[index];
  if (shown.fg == kDrawnOver || shown.bg != cell.bg) return false;
  if (shown.glyph == cell.glyph && shown.fg == cell.fg) return true;
  return kBlankGlyph[shown.glyph] && kBlankGlyph[cell.glyph];
}

void Screen::RenderPending() const {
  for (uint16_t index : pending_list_) {
    pending_[index] = 0;
    if (!ShowsAlready(index)) RenderCell(index);
    shown_[index] = cells_[index];
  }
  pending_list_.clear();
  if (all_pending_) {
    for (int row = 0; row < kRows; ++row) RenderChangedCellsOfRow(row);
    all_pending_ = false;
  }
}

// Renders the cells of one text row that changed, pixel row by pixel row, so that the writes run
// along the pixel layer instead of jumping a whole pixel row after every eight bytes.
void Screen::RenderChangedCellsOfRow(int row) const {
  const int first = row * kCols;
  if (std::memcmp(&shown_[first], &cells_[first], kCols * sizeof(Cell)) == 0) return;
  std::array<uint8_t, kCols> changed;
  int count = 0;
  for (int col = 0; col < kCols; ++col) {
    if (!ShowsAlready(first + col)) changed[count++] = static_cast<uint8_t>(col);
    shown_[first + col] = cells_[first + col];
  }
  if (count == 0) return;
  if (glyph_rows_.size() + kCols > kGlyphRowsLimit) ForgetGlyphRows();
  uint8_t* top = pixels_.data() + static_cast<size_t>(row) * kCellHeight * kWidth;
  for (int i = 0; i < count; ++i) {
    const uint64_t* rows = GlyphRows(cells_[first + changed[i]]);
    uint8_t* out = top + changed[i] * kCellWidth;
    for (int y = 0; y < kCellHeight; ++y) std::memcpy(out + y * kWidth, &rows[y], sizeof(uint64_t));
  }
  MarkPixelsDirty(changed[0] * kCellWidth, row * kCellHeight, (changed[count - 1] + 1) * kCellWidth,
                  (row + 1) * kCellHeight);
}

// The sixteen pixel rows of a glyph in a colour pair, rendered once and kept: a screen shows only a
// few hundred different glyph and colour combinations.
const uint64_t* Screen::GlyphRows(const Cell& cell) const {
  uint16_t& slot = glyph_row_slot_[cell.fg << 12 | cell.bg << 8 | cell.glyph];
  if (slot == 0) {
    std::array<uint64_t, kCellHeight> rows;
    for (int y = 0; y < kCellHeight; ++y) {
      const uint64_t mask = kRowMasks[kGlyphs[cell.glyph][y]];
      rows[y] = (Repeat8(cell.fg) & mask) | (Repeat8(cell.bg) & ~mask);
    }
    slot = static_cast<uint16_t>(glyph_rows_.size());
    glyph_rows_.push_back(rows);
  }
  return glyph_rows_[slot].data();
}

void Screen::ForgetGlyphRows() const {
  glyph_rows_.resize(1);
  std::fill(glyph_row_slot_.begin(), glyph_row_slot_.end(), 0);
}

void Screen::RenderCell(int index) const {
  const int x0 = (index % kCols) * kCellWidth;
  const int y0 = (index / kCols) * kCellHeight;
  if (glyph_rows_.size() == kGlyphRowsLimit) ForgetGlyphRows();
  const uint64_t* rows = GlyphRows(cells_[index]);
  uint8_t* out = pixels_.data() + static_cast<size_t>(y0) * kWidth + x0;
  for (int y = 0; y < kCellHeight; ++y) std::memcpy(out + y * kWidth, &rows[y], sizeof(uint64_t));
  MarkPixelsDirty(x0, y0, x0 + kCellWidth, y0 + kCellHeight);
}

void Screen::MarkPixelsDirty(int x0, int y0, int x1, int y1) const {
  if (dirty_.Empty()) {
    dirty_ = {x0, y0, x1, y1};
    return;
  }
  dirty_.x0 = std::min(dirty_.x0, x0);
  dirty_.y0 = std::min(dirty_.y0, y0);
  dirty_.x1 = std::max(dirty_.x1, x1);
  dirty_.y1 = std::max(dirty_.y1, y1);
}

void Screen::MarkDrawnOver(int x0, int y0, int x1, int y1) {
  if (y1 > kTextHeight) strip_colour_ = -1;
  const int text_bottom = std::min(y1, kTextHeight);
  if (y0 >= text_bottom) return;
  for (int row = y0 / kCellHeight; row <= (text_bottom - 1) / kCellHeight; ++row) {
    for (int col = x0 / kCellWidth; col <= (x1 - 1) / kCellWidth; ++col)
      shown_[row * kCols + col].fg = kDrawnOver;
  }
}

void Screen::FillPixels(int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint8_t colour) {
  const int left = static_cast<int>(std::clamp<int64_t>(x0, 0, kWidth));
  const int right = static_cast<int>(std::clamp<int64_t>(x1, 0, kWidth));
  const int top = static_cast<int>(std::clamp<int64_t>(y0, 0, kHeight));
  const int bottom = static_cast<int>(std::clamp<int64_t>(y1, 0, kHeight));
  if (left >= right || top >= bottom) return;
  for (int y = top; y < bottom; ++y) {
    std::memset(pixels_.data() + static_cast<size_t>(y) * kWidth + left, colour,
                static_cast<size_t>(right - left));
  }
  MarkDrawnOver(left, top, right, bottom);
  MarkPixelsDirty(left, top, right, bottom);
}

void Screen::PlotClipped(int x, int y, uint8_t colour) {
  if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return;
  pixels_[static_cast<size_t>(y) * kWidth + x] = colour;
  MarkDrawnOver(x, y, x + 1, y + 1);
  MarkPixelsDirty(x, y, x + 1, y + 1);
}

void Screen::ScrollUp() {
  RenderPending();  // nothing is pending now: each cell moves up with its pixels
  constexpr int row_cells = kCols;
  std::copy(cells_.begin() + row_cells, cells_.end(), cells_.begin());
  std::copy(shown_.begin() + row_cells, shown_.end(), shown_.begin());
  const Cell blank{0, static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)};
  for (int col = 1; col <= kCols; ++col) {
    cells_[Index(kRows, col)] = blank;
    shown_[Index(kRows, col)] = blank;
  }
  const size_t row_pixels = static_cast<size_t>(kWidth) * kCellHeight;
  std::memmove(pixels_.data(), pixels_.data() + row_pixels, (kRows - 1) * row_pixels);
  std::memset(pixels_.data() + (kRows - 1) * row_pixels, bg_, row_pixels);
  MarkPixelsDirty(0, 0, kWidth, kTextHeight);
}

}  // namespace quord
