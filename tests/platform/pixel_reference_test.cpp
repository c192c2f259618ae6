// The screen's pixel layer against a plain drawing of the same calls, pixel by pixel: fills, lines,
// boxes, discs and glyphs of every colour pair at unaligned positions, cut at the layer's edges and
// at clip rectangles. However the screen draws fast, it must draw exactly these pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/font.h"
#include "platform/screen.h"

namespace quord {
namespace {

constexpr int kW = Screen::kWidth, kH = Screen::kHeight;

// The same drawing, one pixel at a time.
class Reference {
 public:
  Reference() : pixels_(static_cast<size_t>(kW) * kH, 0) {}

  void Clip(int x0, int y0, int x1, int y1) { clip_ = {x0, y0, x1, y1}; }
  void Unclip() { clip_ = {0, 0, kW, kH}; }
  void Plot(int64_t x, int64_t y, int colour) {
    if (x < std::max(0, clip_.x0) || x >= std::min(kW, clip_.x1) || y < std::max(0, clip_.y0) ||
        y >= std::min(kH, clip_.y1))
      return;
    pixels_[static_cast<size_t>(y) * kW + static_cast<size_t>(x)] = static_cast<uint8_t>(colour & 15);
  }
  void Fill(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int colour) {
    for (int64_t y = std::min(y1, y2); y <= std::max(y1, y2); ++y) {
      for (int64_t x = std::min(x1, x2); x <= std::max(x1, x2); ++x) Plot(x, y, colour);
    }
  }
  void Box(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int colour) {
    Fill(x1, y1, x2, y1, colour);
    Fill(x1, y2, x2, y2, colour);
    Fill(x1, y1, x1, y2, colour);
    Fill(x2, y1, x2, y2, colour);
  }
  // Each step along the longer axis, the other coordinate the nearest (halves rounded up).
  void Line(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int colour) {
    const int64_t dx = x2 - x1, dy = y2 - y1;
    const int64_t steps = std::max(std::abs(dx), std::abs(dy));
    if (steps == 0) return Plot(x1, y1, colour);
    const bool x_major = std::abs(dx) >= std::abs(dy);
    const int64_t minor_delta = x_major ? dy : dx;
    for (int64_t i = 0; i <= steps; ++i) {
      const int64_t offset = (2 * i * std::abs(minor_delta) + steps) / (2 * steps);
      const int64_t major = (x_major ? x1 : y1) + ((x_major ? dx : dy) < 0 ? -i : i);
      const int64_t minor = (x_major ? y1 : x1) + (minor_delta < 0 ? -offset : offset);
      Plot(x_major ? major : minor, x_major ? minor : major, colour);
    }
  }
  void Disc(int64_t cx, int64_t cy, int64_t r, int colour) {
    for (int64_t dy = -r; dy <= r; ++dy) {
      for (int64_t dx = -r; dx <= r; ++dx) {
        if (dx * dx + dy * dy <= r * r) Plot(cx + dx, cy + dy, colour);
      }
    }
  }
  // A cell as the text layer shows it; text is never clipped.
  void Cell(int row, int col, uint8_t glyph, int fg, int bg) {
    for (int y = 0; y < Screen::kCellHeight; ++y) {
      for (int x = 0; x < Screen::kCellWidth; ++x) {
        const bool set = kGlyphs[glyph][y] & (0x80 >> x);
        pixels_[static_cast<size_t>((row - 1) * Screen::kCellHeight + y) * kW +
                (col - 1) * Screen::kCellWidth + x] = static_cast<uint8_t>(set ? fg : bg);
      }
    }
  }
  void Cls(int bg) { std::fill(pixels_.begin(), pixels_.end(), static_cast<uint8_t>(bg)); }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }

 private:
  std::vector<uint8_t> pixels_;
  DirtyRect clip_{0, 0, kW, kH};
};

// Draws each call on the screen and on the reference.
struct Both {
  Screen screen;
  Reference reference;

  void Fill(int x1, int y1, int x2, int y2, int colour) {
    screen.PixelFillBox(x1, y1, x2, y2, colour);
    reference.Fill(x1, y1, x2, y2, colour);
  }
  void Box(int x1, int y1, int x2, int y2, int colour) {
    screen.PixelBox(x1, y1, x2, y2, colour);
    reference.Box(x1, y1, x2, y2, colour);
  }
  void Line(int x1, int y1, int x2, int y2, int colour) {
    screen.PixelLine(x1, y1, x2, y2, colour);
    reference.Line(x1, y1, x2, y2, colour);
  }
  void Disc(int cx, int cy, int r, int colour) {
    screen.PixelDisc(cx, cy, r, colour);
    reference.Disc(cx, cy, r, colour);
  }
  void Cell(int row, int col, uint8_t glyph, int fg, int bg) {
    screen.PutCell(row, col, glyph, static_cast<uint8_t>(fg), static_cast<uint8_t>(bg));
    reference.Cell(row, col, glyph, fg, bg);
  }
  void Clip(int x0, int y0, int x1, int y1) {
    screen.ClipPixels(x0, y0, x1, y1);
    reference.Clip(x0, y0, x1, y1);
  }
  void Unclip() {
    screen.UnclipPixels();
    reference.Unclip();
  }
  // The first pixel that differs, as "x,y", or "" when none does.
  std::string FirstDifference() const {
    const uint8_t* shown = screen.Pixels();
    for (size_t i = 0; i < reference.Pixels().size(); ++i) {
      if (shown[i] != reference.Pixels()[i])
        return std::to_string(i % kW) + "," + std::to_string(i / kW) + ": " + std::to_string(shown[i]) +
               " for " + std::to_string(reference.Pixels()[i]);
    }
    return "";
  }
};

// A small generator of the same numbers on every run.
struct Numbers {
  uint64_t state = 0x9E3779B97F4A7C15ull;
  int Next(int low, int high) {  // low..high
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return low + static_cast<int>((state >> 33) % static_cast<uint64_t>(high - low + 1));
  }
};

TEST(PixelReferenceTest, EveryGlyphInEveryColourPairMatchesAPlainDrawing) {
  Both both;
  // 256 glyphs x 256 colour pairs, a screen of cells at a time, the last column and row included.
  for (int pass = 0; pass < 256 * 256 / (Screen::kRows * Screen::kCols) + 1; ++pass) {
    for (int row = 1; row <= Screen::kRows; ++row) {
      for (int col = 1; col <= Screen::kCols; ++col) {
        const int n = pass * Screen::kRows * Screen::kCols + (row - 1) * Screen::kCols + col - 1;
        both.Cell(row, col, static_cast<uint8_t>(n), n / 256 % 16, n / 4096 % 16);
      }
    }
    ASSERT_EQ(both.FirstDifference(), "") << "pass " << pass;
  }
}

TEST(PixelReferenceTest, ShapesAtTheEdgesFarOutsideAndInClipsMatchAPlainDrawing) {
  Both both;
  // clang-format off
  both.Fill(-5, -5, 3, 700, 9);            both.Fill(795, 590, 820, 640, 10);
  both.Fill(123, 45, 123, 45, 11);         both.Fill(17, 301, 140, 300, 12);  // corners either way round
  both.Fill(7, 20, 7 + 70 * 8 - 1, 89, 5); both.Fill(9, 100, 9 + 31, 140, 6);  // long and short rows
  both.Box(-30, 10, 830, 590, 14);         both.Box(401, 3, 402, 4, 13);
  both.Line(-100000, 5, 100000, 7, 1);     both.Line(3, -20000, 11, 20000, 2);
  both.Line(799, 599, 0, 0, 3);            both.Line(0, 599, 799, 0, 4);
  both.Line(-50, 300, 850, 330, 7);        both.Line(400, 650, 420, -40, 8);
  both.Line(250, 250, 250, 250, 15);       both.Line(-1, -1, -1, -1, 15);
  both.Disc(0, 0, 37, 12);                 both.Disc(799, 300, 60, 13);
  both.Disc(400, 597, 25, 2);              both.Disc(333, 222, 0, 14);
  // clang-format on
  ASSERT_EQ(both.FirstDifference(), "");
  for (const DirtyRect& clip :
       {DirtyRect{101, 37, 257, 203}, DirtyRect{0, 590, 800, 600}, DirtyRect{-40, -40, 13, 900},
        DirtyRect{5, 5, 5, 9}, DirtyRect{700, 500, 650, 550}}) {
    both.Clip(clip.x0, clip.y0, clip.x1, clip.y1);
    both.Fill(90, 30, 300, 250, 4);
    both.Line(-300, 20, 900, 260, 11);
    both.Line(150, 700, 180, -100, 12);
    both.Line(20, 230, 270, 40, 6);
    both.Box(102, 38, 256, 202, 15);
    both.Disc(200, 120, 70, 10);
    both.Disc(3, 595, 12, 9);
    both.Unclip();
    ASSERT_EQ(both.FirstDifference(), "") << clip.x0 << "," << clip.y0 << " " << clip.x1 << "," << clip.y1;
  }
}

// Pixel drawing and text over each other in many sizes and places, with the layer read between.
TEST(PixelReferenceTest, ManyShapesAndCellsOverEachOtherMatchAPlainDrawing) {
  Both both;
  Numbers n;
  for (int round = 0; round < 40; ++round) {
    if (n.Next(0, 3) == 0) {
      both.Clip(n.Next(-20, 780), n.Next(-20, 580), n.Next(0, 820), n.Next(0, 620));
    } else {
      both.Unclip();
    }
    for (int shape = 0; shape < 25; ++shape) {
      const int colour = n.Next(0, 15);
      const int x = n.Next(-60, 860), y = n.Next(-60, 660);
      switch (n.Next(0, 4)) {
        case 0:
          both.Fill(x, y, x + n.Next(-150, 150), y + n.Next(-40, 40), colour);
          break;
        case 1:
          both.Box(x, y, x + n.Next(-300, 300), y + n.Next(-200, 200), colour);
          break;
        case 2:
          both.Line(x, y, n.Next(-900, 1700), n.Next(-700, 1300), colour);
          break;
        case 3:
          both.Disc(x, y, n.Next(0, 50), colour);
          break;
        default:
          for (int col = n.Next(1, 100), end = std::min(100, col + n.Next(0, 30)); col <= end; ++col)
            both.Cell(n.Next(1, 37), col, static_cast<uint8_t>(n.Next(0, 255)), n.Next(0, 15), n.Next(0, 15));
          break;
      }
    }
    both.Unclip();
    ASSERT_EQ(both.FirstDifference(), "") << "round " << round;
  }
}

}  // namespace
}  // namespace quord
