#include "platform/pixel_drawing.h"

#include <algorithm>

namespace quord {

namespace {

// [first, last] cut to [low, high]; empty when last < first afterwards.
struct Span {
  int64_t first;
  int64_t last;
};
Span Cut(int64_t first, int64_t last, int low, int high) {
  return {std::max<int64_t>(first, low), std::min<int64_t>(last, high)};
}

}  // namespace

void DrawClippedBox(Screen& screen, int64_t x, int64_t y, int64_t width, int64_t height,
                    const PixelRect& clip, int colour, bool filled) {
  if (width <= 0 || height <= 0 || clip.Empty()) return;
  const int64_t right = x + width - 1;
  const int64_t bottom = y + height - 1;
  const Span across = Cut(x, right, clip.left, clip.right);
  const Span down = Cut(y, bottom, clip.top, clip.bottom);
  if (across.last < across.first || down.last < down.first) return;
  // Every coordinate below lies inside the clip, so it fits the screen's int coordinates.
  const auto fill = [&](int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    screen.PixelFillBox(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1),
                        static_cast<int>(y1), colour);
  };
  if (filled) {
    fill(across.first, down.first, across.last, down.last);
    return;
  }
  if (y >= clip.top) fill(across.first, y, across.last, y);
  if (bottom <= clip.bottom) fill(across.first, bottom, across.last, bottom);
  if (x >= clip.left) fill(x, down.first, x, down.last);
  if (right <= clip.right) fill(right, down.first, right, down.last);
}

}  // namespace quord
