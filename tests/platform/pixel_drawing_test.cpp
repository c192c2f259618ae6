// Boxes cut to a view's part of the window, and batches of drawing shown when they end.
#include "platform/pixel_drawing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace quord {
namespace {

constexpr PixelRect kClip{100, 50, 199, 149};
constexpr int kInk = 12;

int PixelAt(const Screen& screen, int x, int y) {
  return screen.Pixels()[static_cast<size_t>(y) * Screen::kWidth + x];
}

// The pixels of the ink colour, as (x, y) pairs in reading order.
std::vector<std::pair<int, int>> Inked(const Screen& screen) {
  std::vector<std::pair<int, int>> inked;
  for (int y = 0; y < Screen::kHeight; ++y)
    for (int x = 0; x < Screen::kWidth; ++x)
      if (PixelAt(screen, x, y) == kInk) inked.emplace_back(x, y);
  return inked;
}

TEST(ClippedBox, AnOutlineInsideTheClipIsDrawnWhole) {
  Screen screen;
  DrawClippedBox(screen, 110, 60, 19, 21, kClip, kInk, false);
  const std::vector<std::pair<int, int>> inked = Inked(screen);
  EXPECT_EQ(inked.size(), 2u * 19 + 2u * 19);  // two rows of 19, two columns of 21 less the corners
  EXPECT_EQ(inked.front(), std::make_pair(110, 60));
  EXPECT_EQ(inked.back(), std::make_pair(128, 80));
  EXPECT_EQ(PixelAt(screen, 111, 61), 0) << "the inside stays";
}

// A box that the clip cuts shows no edge where it is cut.
TEST(ClippedBox, ACutOutlineStaysOpenWhereItIsCut) {
  Screen screen;
  DrawClippedBox(screen, 190, 140, 30, 30, kClip, kInk, false);
  for (const auto& [x, y] : Inked(screen)) {
    EXPECT_TRUE(kClip.Contains(x, y)) << x << "," << y;
    EXPECT_TRUE(x == 190 || y == 140) << "only the top and left edges lie inside: " << x << "," << y;
  }
  EXPECT_EQ(PixelAt(screen, 199, 140), kInk);
  EXPECT_EQ(PixelAt(screen, 190, 149), kInk);
}

TEST(ClippedBox, AFilledBoxIsCutToTheClip) {
  Screen screen;
  DrawClippedBox(screen, 50, 100, 100, 1000, kClip, kInk, true);
  const std::vector<std::pair<int, int>> inked = Inked(screen);
  EXPECT_EQ(inked.size(), 50u * 50u);
  EXPECT_EQ(inked.front(), std::make_pair(100, 100));
  EXPECT_EQ(inked.back(), std::make_pair(149, 149));
}

// Positions and sizes of any size draw nothing outside the clip, and nothing at all off it.
TEST(ClippedBox, BoxesOffTheClipOrOfNoSizeDrawNothing) {
  struct Case {
    int64_t x, y, width, height;
    bool filled;
  } cases[] = {
      {4861, 60, 57, 63, true},
      {110, 5387, 19, 21, false},
      {-500, -500, 100, 100, true},
      {110, 60, 0, 21, true},
      {110, 60, 19, 0, false},
      {110, 60, -19, 21, true},
      {INT32_MAX, 60, 19, 21, true},
      {-INT32_MAX, -INT32_MAX, 19, 21, false},
      {INT64_MAX, INT64_MAX, INT64_MAX, INT64_MAX, false},
      {INT64_MIN, 60, INT64_MAX, 21, false},
  };
  for (const Case& c : cases) {
    Screen screen;
    DrawClippedBox(screen, c.x, c.y, c.width, c.height, kClip, kInk, c.filled);
    EXPECT_TRUE(Inked(screen).empty()) << c.x << "," << c.y << " " << c.width << "x" << c.height;
  }
}

class CountingBackend : public Backend {
 public:
  void SetTitle(std::string_view) override {}
  void Present(Screen& screen) override {
    ++presents;
    shown_dirty = !screen.TakeDirty().empty();
  }
  int ReadKey(Screen&) override { return 0; }
  void Pause(Screen&, int) override {}
  void DiscardWaitingKeys() override {}
  int presents = 0;
  bool shown_dirty = false;
};

TEST(PixelBatch, ShowsItsDrawingWhenItEnds) {
  CountingBackend backend;
  Console console(backend);
  console.screen().TakeDirty();
  {
    const PixelBatch batch(console);
    console.screen().PixelFillBox(10, 10, 20, 20, kInk);
    console.screen().PixelDisc(50, 50, 5, kInk);
    EXPECT_EQ(backend.presents, 0);
  }
  EXPECT_EQ(backend.presents, 1);
  EXPECT_TRUE(backend.shown_dirty);
}

}  // namespace
}  // namespace quord
