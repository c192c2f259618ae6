#include "platform/screen.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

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
constexpr int kStripBand = Screen::kRows;
// Changes of a row closer than this many columns are presented as one rectangle: a few unchanged
// pixels cost less to copy than another rectangle to present.
constexpr int kJoinedGap = 4;

// For each glyph and pixel row, eight bytes that are 0xFF where the glyph sets the pixel (bit 7 is
// the leftmost pixel, stored first).
using GlyphMasks = std::array<std::array<uint64_t, Screen::kCellHeight>, 256>;
const GlyphMasks kGlyphMasks = [] {
  GlyphMasks masks{};
  for (int glyph = 0; glyph < 256; ++glyph) {
    for (int y = 0; y < Screen::kCellHeight; ++y) {
      std::array<uint8_t, 8> pixels{};
      for (int x = 0; x < 8; ++x) pixels[x] = (kGlyphs[glyph][y] & (0x80 >> x)) ? 0xFF : 0x00;
      masks[glyph][y] = std::bit_cast<uint64_t>(pixels);
    }
  }
  return masks;
}();

// The glyph a cell's look shows: 0 for the glyphs that set no pixel (such cells look alike whatever
// their foreground colour), the glyph itself for the others.
const std::array<uint8_t, 256> kLookGlyph = [] {
  std::array<uint8_t, 256> look{};
  for (int glyph = 0; glyph < 256; ++glyph) {
    bool blank = true;
    for (uint8_t bits : kGlyphs[glyph]) blank = blank && bits == 0;
    look[glyph] = blank ? 0 : static_cast<uint8_t>(glyph);
  }
  return look;
}();

constexpr uint64_t Repeat8(int colour) {
  return 0x0101010101010101ull * static_cast<uint8_t>(colour);
}

static_assert(std::endian::native == std::endian::little,
              "eight cells are compared as one little-endian word");

uint64_t Load8(const uint8_t* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

using Sixteen = uint8_t __attribute__((vector_size(16)));

Sixteen Load16(const uint8_t* bytes) {
  Sixteen sixteen;
  std::memcpy(&sixteen, bytes, sizeof sixteen);
  return sixteen;
}

// One bit for each byte of the word that is not zero, the first byte in bit 0.
uint64_t NonzeroBytes(uint64_t word) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  const uint64_t high_bits = (((word & kLow7) + kLow7) | word) & ~kLow7;
  return ((high_bits >> 7) * 0x0102040810204080ull) >> 56;  // gathers bit 8k into bit k
}

bool InsideCells(int row, int col) {
  return row >= 1 && row <= Screen::kRows && col >= 1 && col <= Screen::kCols;
}

int Index(int row, int col) {
  return (row - 1) * Screen::kCols + (col - 1);
}

int BandOf(int y) {
  return std::min(y / Screen::kCellHeight, kStripBand);
}

int BandTop(int band) {
  return band * Screen::kCellHeight;
}

int BandBottom(int band) {
  return std::min((band + 1) * Screen::kCellHeight, Screen::kHeight);
}

// One row of a filled box. Short rows (a base tile's 70 pixels) are stored sixteen pixels at a time,
// the last sixteen overlapping the ones before: a call of memset costs more there. Long rows are
// memset's, whose wide stores are the faster there.
constexpr int kLongFillRow = 128;
void FillRow(uint8_t* row, int width, uint8_t colour) {
  if (width >= kLongFillRow) {
    std::memset(row, colour, static_cast<size_t>(width));
  } else if (width >= 16) {
    const Sixteen sixteen = Sixteen{} + colour;
    for (int x = 0; x < width - 16; x += 16) std::memcpy(row + x, &sixteen, sizeof sixteen);
    std::memcpy(row + width - 16, &sixteen, sizeof sixteen);
  } else if (width >= 8) {
    const uint64_t eight = Repeat8(colour);
    std::memcpy(row, &eight, sizeof eight);
    std::memcpy(row + width - 8, &eight, sizeof eight);
  } else {
    for (int x = 0; x < width; ++x) row[x] = colour;
  }
}

}  // namespace

void Screen::ColumnBits::SetRange(int first, int last) {
  for (int word = 0; word < 2; ++word) {
    const int low = std::max(first, word * 64), high = std::min(last, word * 64 + 63);
    if (low > high) continue;
    const int width = high - low + 1;
    const uint64_t ones = width == 64 ? ~uint64_t{0} : (uint64_t{1} << width) - 1;
    words[word] |= ones << (low - word * 64);
  }
}

void Screen::ColumnBits::SetEight(int first, uint64_t bits) {
  const int word = first >> 6, shift = first & 63;
  words[word] |= bits << shift;
  if (shift > 56 && word == 0) words[1] |= bits >> (64 - shift);
}

Screen::Screen() : pixels_(static_cast<size_t>(kWidth) * kHeight, 0) {
  colours_.fill(Colours(7, 0));  // blank cells in light grey on black: they look black, as the pixels are
  taken_.reserve(kBands);
  MarkPixelsDirty(0, 0, kWidth, kHeight);  // a new screen is shown whole
}

void Screen::Print(std::string_view cp437) {
  // The rest of the text beyond the row's end is dropped.
  const size_t count = std::min(cp437.size(), static_cast<size_t>(kCols + 1 - col_));
  if (count == 0) return;
  const int row = row_ - 1;
  const int first = row * kCols + col_ - 1;
  const uint8_t colours = Colours(fg_, bg_);
  const auto* glyphs = reinterpret_cast<const uint8_t*>(cp437.data());
  // The common case of a redraw: the same text again costs one compare.
  if (drawn_over_in_row_[row] != 0 || !HoldsAlready(first, glyphs, count, colours))
    StoreRun(row, first, glyphs, count, colours);
  col_ += static_cast<int>(count);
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
  // Every cell is compared with what its pixels show at the next render.
  glyphs_.fill(0);
  colours_.fill(Colours(fg_, bg_));
  look_glyphs_.fill(0);
  look_colours_.fill(Colours(bg_, bg_));
  for (ColumnBits& row : pending_) row.SetRange(0, kCols - 1);
  pending_rows_ = (uint64_t{1} << kRows) - 1;
  if (strip_colour_ != bg_) {
    FillPixels(0, kTextHeight, kWidth, kHeight, static_cast<uint8_t>(bg_));
    strip_colour_ = bg_;
  }
  row_ = 1;
  col_ = 1;
}

void Screen::PutCell(int row, int col, uint8_t glyph, uint8_t fg, uint8_t bg) {
  if (!InsideCells(row, col)) return;
  Store(Index(row, col), glyph, Colours(fg, bg));
}

// True when the cells from `first` on hold these glyphs in these colours, sixteen cells at a time.
inline bool Screen::HoldsAlready(int first, const uint8_t* glyphs, size_t count, uint8_t colours) const {
  const uint8_t* held_glyphs = &glyphs_[first];
  const uint8_t* held_colours = &colours_[first];
  if (count < 8) {
    uint8_t differ = 0;
    for (size_t i = 0; i < count; ++i) differ |= (held_glyphs[i] ^ glyphs[i]) | (held_colours[i] ^ colours);
    return differ == 0;
  }
  if (count < 16) {  // two words of eight, overlapping
    const uint64_t colours8 = Repeat8(colours);
    const size_t last = count - 8;
    return ((Load8(held_glyphs) ^ Load8(glyphs)) | (Load8(held_colours) ^ colours8) |
            (Load8(held_glyphs + last) ^ Load8(glyphs + last)) | (Load8(held_colours + last) ^ colours8)) ==
           0;
  }
  const Sixteen colours16 = Sixteen{} + colours;
  Sixteen differ{};
  // The last sixteen overlap the ones before.
  for (size_t i = 0;; i += 16) {
    i = std::min(i, count - 16);
    differ |= (Load16(held_glyphs + i) ^ Load16(glyphs + i)) | (Load16(held_colours + i) ^ colours16);
    if (i == count - 16) break;
  }
  uint64_t halves[2];
  std::memcpy(halves, &differ, sizeof halves);
  return (halves[0] | halves[1]) == 0;
}

// Sets the cells of a run within one row and lists those that changed (or lie under pixel drawing)
// for rendering, eight cells at a time where the run is long enough.
void Screen::StoreRun(int row, int first, const uint8_t* glyphs, size_t count, uint8_t colours) {
  const int first_col = first - row * kCols;
  ColumnBits& pending = pending_[row];
  if (count < 8) {
    for (size_t i = 0; i < count; ++i) {
      if (glyphs_[first + i] == glyphs[i] && colours_[first + i] == colours && !drawn_over_[first + i])
        continue;
      pending.Set(first_col + static_cast<int>(i));
      SetLooks(first + static_cast<int>(i), glyphs + i, 1, colours);
    }
  } else {
    const uint64_t colours8 = Repeat8(colours);
    for (size_t i = 0;; i += 8) {
      i = std::min(i, count - 8);
      const uint64_t changed =
          NonzeroBytes((Load8(&glyphs_[first + i]) ^ Load8(glyphs + i)) |
                       (Load8(&colours_[first + i]) ^ colours8) | Load8(&drawn_over_[first + i]));
      if (changed != 0) {
        pending.SetEight(first_col + static_cast<int>(i), changed);
        SetLooks(first + static_cast<int>(i), glyphs + i, 8, colours);
      }
      if (i == count - 8) break;
    }
  }
  std::memcpy(&glyphs_[first], glyphs, count);
  std::memset(&colours_[first], colours, count);
  pending_rows_ |= uint64_t{1} << row;
}

inline void Screen::Store(int index, uint8_t glyph, uint8_t colours) {
  if (glyphs_[index] == glyph && colours_[index] == colours && !drawn_over_[index]) return;
  glyphs_[index] = glyph;
  colours_[index] = colours;
  SetLooks(index, &glyph, 1, colours);
  pending_[index / kCols].Set(index % kCols);
  pending_rows_ |= uint64_t{1} << (index / kCols);
}

// A cell whose pixels all show one colour (a blank glyph, or a glyph in its background colour) looks
// like glyph 0 in that colour on that colour: cells alike to the eye compare equal.
inline void Screen::SetLooks(int first, const uint8_t* glyphs, int count, uint8_t colours) {
  const uint8_t shows_glyphs = (colours & 15) == (colours >> 4) ? 0x00 : 0xFF;
  const auto solid = static_cast<uint8_t>((colours >> 4) * 0x11);
  uint8_t* look_glyphs = &look_glyphs_[first];
  uint8_t* look_colours = &look_colours_[first];
  for (int i = 0; i < count; ++i) look_glyphs[i] = kLookGlyph[glyphs[i]] & shows_glyphs;
  for (int i = 0; i < count; ++i) look_colours[i] = look_glyphs[i] != 0 ? colours : solid;
}

Cell Screen::CellAt(int row, int col) const {
  if (!InsideCells(row, col)) return Cell{};
  const int index = Index(row, col);
  return Cell{glyphs_[index], static_cast<uint8_t>(colours_[index] & 15),
              static_cast<uint8_t>(colours_[index] >> 4)};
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
    for (int col = saved.left; col <= saved.right; ++col) saved.cells.push_back(CellAt(row, col));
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
  // round up), as Bresenham's algorithm chooses it. Only the steps whose major coordinate lies in
  // the clip are walked, so a line far out of range costs nothing.
  const int64_t major_start = x_major ? x1 : y1;
  const int64_t minor_start = x_major ? y1 : x1;
  const int64_t major_sign = (x_major ? dx : dy) < 0 ? -1 : 1;
  const int64_t minor_delta = x_major ? dy : dx;
  const int64_t minor_sign = minor_delta < 0 ? -1 : 1;
  const int64_t minor_span = std::abs(minor_delta);
  const int64_t major_low = x_major ? clip_.x0 : clip_.y0, major_high = (x_major ? clip_.x1 : clip_.y1) - 1;
  const int64_t minor_low = x_major ? clip_.y0 : clip_.x0, minor_high = (x_major ? clip_.y1 : clip_.x1) - 1;
  int64_t first = std::max<int64_t>(major_sign > 0 ? major_low - major_start : major_start - major_high, 0);
  int64_t last = std::min(major_sign > 0 ? major_high - major_start : major_start - major_low, steps);
  // The offsets below grow with i: the steps whose minor coordinate lies in the clip too run from
  // the first whose offset reaches the clip's near edge to the last within its far edge.
  __extension__ using Wide = __int128;
  const int64_t low_offset = minor_sign > 0 ? minor_low - minor_start : minor_start - minor_high;
  const int64_t high_offset = minor_sign > 0 ? minor_high - minor_start : minor_start - minor_low;
  if (minor_span == 0) {
    if (low_offset > 0 || high_offset < 0) return;
  } else {
    // offset(i) >= k from i = (2k - 1) steps / (2 span) rounded up; offset(i) <= k while
    // i < (2k + 1) steps / (2 span).
    const Wide twice_span = Wide{2} * minor_span;
    const auto ceil_div = [](Wide a, Wide b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); };
    const Wide from = ceil_div((Wide{2} * low_offset - 1) * steps, twice_span);
    const Wide to = ceil_div((Wide{2} * high_offset + 1) * steps, twice_span) - 1;
    first = static_cast<int64_t>(std::max<Wide>(first, from));
    last = static_cast<int64_t>(std::min<Wide>(last, to));
  }
  if (first > last) return;
  // The minor offset of step i is (2 i span + steps) / (2 steps), the fraction dropped: computed
  // once for the first step (the product may not fit 64 bits), then carried as quotient and
  // remainder, which grow by at most one denominator a step as the span is at most the steps.
  const int64_t denominator = 2 * steps, growth = 2 * minor_span;
  const Wide numerator = Wide{2} * first * minor_span + steps;
  auto offset = static_cast<int64_t>(numerator / denominator);
  auto remainder = static_cast<int64_t>(numerator % denominator);
  for (int64_t i = first; i <= last; ++i) {
    const int64_t major = major_start + major_sign * i;
    const int64_t minor = minor_start + minor_sign * offset;
    if (minor >= minor_low && minor <= minor_high) {
      const auto x = static_cast<int>(x_major ? major : minor), y = static_cast<int>(x_major ? minor : major);
      pixels_[static_cast<size_t>(y) * kWidth + x] = ink;
      MarkPixel(x, y);
    }
    remainder += growth;
    if (remainder >= denominator) {
      remainder -= denominator;
      ++offset;
    }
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
  const int64_t first = std::max<int64_t>(-r, int64_t{clip_.y0} - cy);
  const int64_t last = std::min<int64_t>(r, int64_t{clip_.y1} - 1 - cy);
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

// The changed columns of each band become rectangles: runs of columns with nearby runs joined; a run
// with the same columns as one of the band above makes that rectangle taller instead.
const std::vector<DirtyRect>& Screen::TakeDirty() {
  RenderPending();
  taken_.clear();
  // The rectangles that end at the band's top and at its bottom: runs of a band lie more than the
  // joined gap apart.
  std::array<std::array<uint16_t, kCols / (kJoinedGap + 1) + 1>, 2> ending;
  auto* above = &ending[0];
  auto* here = &ending[1];
  int above_count = 0, above_band = -1;
  for (uint64_t bands = dirty_bands_; bands != 0; bands &= bands - 1) {
    const int band = std::countr_zero(bands);
    if (band != above_band + 1) above_count = 0;
    ColumnBits& columns = dirty_columns_[band];
    int here_count = 0;
    for (int first = columns.NextSet(0); first < kCols;) {
      int end = columns.NextClear(first);
      for (int next = columns.NextSet(end); next < kCols && next - end <= kJoinedGap;
           next = columns.NextSet(end))
        end = columns.NextClear(next);
      const DirtyRect rect{first * kCellWidth, dirty_top_[band], end * kCellWidth, dirty_bottom_[band]};
      const auto continued = std::find_if(above->begin(), above->begin() + above_count, [&](uint16_t i) {
        const DirtyRect& r = taken_[i];
        return r.x0 == rect.x0 && r.x1 == rect.x1 && r.y1 == rect.y0;
      });
      if (continued != above->begin() + above_count) {
        taken_[*continued].y1 = rect.y1;
        (*here)[here_count++] = *continued;
      } else {
        (*here)[here_count++] = static_cast<uint16_t>(taken_.size());
        taken_.push_back(rect);
      }
      first = columns.NextSet(end);
    }
    columns.Clear();
    std::swap(above, here);
    above_count = here_count;
    above_band = band;
  }
  dirty_bands_ = 0;
  return taken_;
}

void Screen::RenderPending() const {
  for (uint64_t rows = pending_rows_; rows != 0; rows &= rows - 1) RenderRow(std::countr_zero(rows));
  pending_rows_ = 0;
}

// Renders the cells of a text row printed since the last render whose pixels show another look
// (or pixel drawing), comparing eight cells at a time.
void Screen::RenderRow(int row) const {
  const ColumnBits listed = pending_[row];
  pending_[row].Clear();
  const int first = row * kCols;
  ColumnBits render;
  for (int col = listed.NextSet(0); col < kCols;) {
    const int at = first + std::min(col, kCols - 8);  // the last eight overlap the ones before
    const uint64_t differ = (Load8(&look_glyphs_[at]) ^ Load8(&shown_glyphs_[at])) |
                            (Load8(&look_colours_[at]) ^ Load8(&shown_colours_[at])) |
                            Load8(&drawn_over_[at]);
    render.SetEight(at - first, NonzeroBytes(differ));
    col = listed.NextSet(at - first + 8);
  }
  render.words[0] &= listed.words[0];  // pixel drawing over cells not printed again stays
  render.words[1] &= listed.words[1];
  // The cells not listed show their look already.
  std::memcpy(&shown_glyphs_[first], &look_glyphs_[first], kCols);
  std::memcpy(&shown_colours_[first], &look_colours_[first], kCols);
  if (!render.Any()) return;
  if (drawn_over_in_row_[row] != 0) {
    render.ForEach([&](int col) {
      drawn_over_in_row_[row] -= drawn_over_[first + col];
      drawn_over_[first + col] = 0;
    });
  }
  for (int start = render.NextSet(0); start < kCols;) {
    const int end = render.NextClear(start);
    RenderRun(row, start, end);
    start = render.NextSet(end);
  }
  MarkDirty(row, render, BandTop(row), BandBottom(row));
}

namespace {

using TwoLines = uint64_t __attribute__((vector_size(16)));

// A cell's glyph in its colours, eight pixels a row.
struct Ink {
  const uint64_t* masks;  // the glyph's pixel rows
  uint64_t background;
  uint64_t flip;  // turns the background into the foreground where the glyph sets a pixel
};

Ink InkOf(uint8_t glyph, uint8_t colours) {
  const uint64_t fg = Repeat8(colours & 15), bg = Repeat8(colours >> 4);
  return {kGlyphMasks[glyph].data(), bg, fg ^ bg};
}

// One cell, two of its pixel rows at a time.
void DrawCell(uint8_t* out, const Ink& ink) {
  const TwoLines background = {ink.background, ink.background}, flip = {ink.flip, ink.flip};
  for (int y = 0; y < Screen::kCellHeight; y += 2) {
    TwoLines mask;
    std::memcpy(&mask, ink.masks + y, sizeof mask);
    const TwoLines lines = background ^ (flip & mask);
    const uint64_t upper = lines[0], lower = lines[1];
    std::memcpy(out + y * Screen::kWidth, &upper, sizeof upper);
    std::memcpy(out + (y + 1) * Screen::kWidth, &lower, sizeof lower);
  }
}

// Two cells side by side, two pixel rows of both at a time.
void DrawCellPair(uint8_t* out, const Ink& left, const Ink& right) {
  const TwoLines background = {left.background, right.background}, flip = {left.flip, right.flip};
  for (int y = 0; y < Screen::kCellHeight; y += 2) {
    TwoLines left_masks, right_masks;
    std::memcpy(&left_masks, left.masks + y, sizeof left_masks);
    std::memcpy(&right_masks, right.masks + y, sizeof right_masks);
    const TwoLines upper = background ^ (flip & __builtin_shufflevector(left_masks, right_masks, 0, 2));
    const TwoLines lower = background ^ (flip & __builtin_shufflevector(left_masks, right_masks, 1, 3));
    std::memcpy(out + y * Screen::kWidth, &upper, sizeof upper);
    std::memcpy(out + (y + 1) * Screen::kWidth, &lower, sizeof lower);
  }
}

// Cells side by side that show nothing but one background colour, two cells (all their sixteen pixel
// rows) at a time.
void FillCells(uint8_t* out, int cells, uint64_t background) {
  const TwoLines two = {background, background};
  int done = 0;
  for (; done + 2 <= cells; done += 2) {
    uint8_t* column = out + done * Screen::kCellWidth;
    for (int y = 0; y < Screen::kCellHeight; ++y) std::memcpy(column + y * Screen::kWidth, &two, sizeof two);
  }
  if (done < cells) {
    uint8_t* column = out + done * Screen::kCellWidth;
    for (int y = 0; y < Screen::kCellHeight; ++y)
      std::memcpy(column + y * Screen::kWidth, &background, sizeof background);
  }
}

}  // namespace

// Draws the looks of the columns start..end - 1 of a text row: cells of one colour side by side
// filled together, glyphs two at a time.
void Screen::RenderRun(int row, int start, int end) const {
  const uint8_t* glyphs = &look_glyphs_[row * kCols];
  const uint8_t* colours = &look_colours_[row * kCols];
  uint8_t* top = pixels_.data() + static_cast<size_t>(row) * kCellHeight * kWidth;
  for (int col = start; col < end;) {
    if (glyphs[col] == 0) {
      int last = col + 1;
      while (last < end && glyphs[last] == 0 && colours[last] == colours[col]) ++last;
      FillCells(top + col * kCellWidth, last - col, Repeat8(colours[col] >> 4));
      col = last;
    } else if (col + 1 < end && glyphs[col + 1] != 0) {
      DrawCellPair(top + col * kCellWidth, InkOf(glyphs[col], colours[col]),
                   InkOf(glyphs[col + 1], colours[col + 1]));
      col += 2;
    } else {
      DrawCell(top + col * kCellWidth, InkOf(glyphs[col], colours[col]));
      ++col;
    }
  }
}

void Screen::MarkDirty(int band, const ColumnBits& columns, int top, int bottom) const {
  ColumnBits& dirty = dirty_columns_[band];
  if (!dirty.Any()) {
    dirty_top_[band] = top;
    dirty_bottom_[band] = bottom;
  } else {
    dirty_top_[band] = std::min(dirty_top_[band], top);
    dirty_bottom_[band] = std::max(dirty_bottom_[band], bottom);
  }
  dirty.words[0] |= columns.words[0];
  dirty.words[1] |= columns.words[1];
  dirty_bands_ |= uint64_t{1} << band;
}

void Screen::MarkPixelsDirty(int x0, int y0, int x1, int y1) const {
  ColumnBits columns;
  columns.SetRange(x0 / kCellWidth, (x1 - 1) / kCellWidth);
  for (int band = BandOf(y0); band <= BandOf(y1 - 1); ++band)
    MarkDirty(band, columns, std::max(y0, BandTop(band)), std::min(y1, BandBottom(band)));
}

void Screen::MarkDrawnOver(int x0, int y0, int x1, int y1) {
  if (y1 > kTextHeight) strip_colour_ = -1;
  const int text_bottom = std::min(y1, kTextHeight);
  if (y0 >= text_bottom) return;
  const int first_col = x0 / kCellWidth, count = (x1 - 1) / kCellWidth - first_col + 1;
  for (int row = y0 / kCellHeight; row <= (text_bottom - 1) / kCellHeight; ++row) {
    uint8_t* drawn = &drawn_over_[row * kCols + first_col];
    int newly = 0;  // the flags are 0 or 1: a sum the compiler does many at a time
    for (int i = 0; i < count; ++i) newly += drawn[i] ^ 1;
    drawn_over_in_row_[row] += newly;
    std::memset(drawn, 1, static_cast<size_t>(count));
  }
}

void Screen::FillPixels(int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint8_t colour) {
  const int left = static_cast<int>(std::clamp<int64_t>(x0, clip_.x0, clip_.x1));
  const int right = static_cast<int>(std::clamp<int64_t>(x1, clip_.x0, clip_.x1));
  const int top = static_cast<int>(std::clamp<int64_t>(y0, clip_.y0, clip_.y1));
  const int bottom = static_cast<int>(std::clamp<int64_t>(y1, clip_.y0, clip_.y1));
  if (left >= right || top >= bottom) return;
  for (int y = top; y < bottom; ++y)
    FillRow(pixels_.data() + static_cast<size_t>(y) * kWidth + left, right - left, colour);
  MarkDrawnOver(left, top, right, bottom);
  MarkPixelsDirty(left, top, right, bottom);
}

void Screen::PlotClipped(int64_t x, int64_t y, uint8_t colour) {
  if (x < clip_.x0 || x >= clip_.x1 || y < clip_.y0 || y >= clip_.y1) return;
  pixels_[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)] = colour;
  MarkPixel(static_cast<int>(x), static_cast<int>(y));
}

// The bookkeeping of MarkDrawnOver and MarkPixelsDirty for one pixel, without their loops: lines
// are drawn a pixel at a time.
inline void Screen::MarkPixel(int x, int y) {
  const int band = y / kCellHeight;  // the strip below the text rows is band 37
  const int col = x / kCellWidth;
  ColumnBits& dirty = dirty_columns_[band];
  if (!dirty.Any()) {
    dirty_top_[band] = y;
    dirty_bottom_[band] = y + 1;
    dirty_bands_ |= uint64_t{1} << band;
  } else {
    dirty_top_[band] = std::min(dirty_top_[band], y);
    dirty_bottom_[band] = std::max(dirty_bottom_[band], y + 1);
  }
  dirty.Set(col);
  if (band == kStripBand) {
    strip_colour_ = -1;
    return;
  }
  uint8_t& drawn = drawn_over_[band * kCols + col];
  drawn_over_in_row_[band] += drawn ^ 1;
  drawn = 1;
}

void Screen::ClipPixels(int x0, int y0, int x1, int y1) {
  clip_.x0 = std::clamp(x0, 0, kWidth);
  clip_.y0 = std::clamp(y0, 0, kHeight);
  clip_.x1 = std::clamp(x1, clip_.x0, kWidth);
  clip_.y1 = std::clamp(y1, clip_.y0, kHeight);
}

void Screen::ScrollUp() {
  RenderPending();  // nothing is pending now: each cell moves up with its pixels
  const auto move_up = [](auto& cells, uint8_t fresh) {
    std::copy(cells.begin() + kCols, cells.end(), cells.begin());
    std::fill(cells.end() - kCols, cells.end(), fresh);
  };
  move_up(glyphs_, 0);
  move_up(colours_, Colours(fg_, bg_));
  move_up(look_glyphs_, 0);
  move_up(look_colours_, Colours(bg_, bg_));
  move_up(shown_glyphs_, 0);
  move_up(shown_colours_, Colours(bg_, bg_));
  move_up(drawn_over_, 0);
  std::copy(drawn_over_in_row_.begin() + 1, drawn_over_in_row_.end(), drawn_over_in_row_.begin());
  drawn_over_in_row_.back() = 0;
  const size_t row_pixels = static_cast<size_t>(kWidth) * kCellHeight;
  std::memmove(pixels_.data(), pixels_.data() + row_pixels, (kRows - 1) * row_pixels);
  std::memset(pixels_.data() + (kRows - 1) * row_pixels, bg_, row_pixels);
  MarkPixelsDirty(0, 0, kWidth, kTextHeight);
}

}  // namespace quord
