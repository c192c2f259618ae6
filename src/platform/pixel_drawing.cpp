#include "platform/pixel_drawing.h"

#include <algorithm>

namespace quord {

namespace {

// Wide enough that a box's far edge never overflows, wherever it starts.
__extension__ using Wide = __int128;

// [first, last] cut to [low, high]; empty when last < first afterwards.
struct Span {
  Wide first;
  Wide last;
};
Span Cut(Wide first, Wide last, int low, int high) {
  return {std::max<Wide>(first, low), std::min<Wide>(last, high)};
}

}  // namespace

void DrawClippedBox(Screen& screen, int64_t x, int64_t y, int64_t width, int64_t height,
                    const PixelRect& clip, int colour, bool filled) {
  if (width <= 0 || height <= 0 || clip.Empty()) return;
  const Wide left = x, top = y;
  const Wide right = left + width - 1;
  const Wide bottom = top + height - 1;
  const Span across = Cut(left, right, clip.left, clip.right);
  const Span down = Cut(top, bottom, clip.top, clip.bottom);
  if (across.last < across.first || down.last < down.first) return;
  // Every coordinate below lies inside the clip, so it fits the screen's int coordinates.
  const auto fill = [&](Wide x0, Wide y0, Wide x1, Wide y1) {
    screen.PixelFillBox(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1),
                        static_cast<int>(y1), colour);
  };
  if (filled) {
    fill(across.first, down.first, across.last, down.last);
    return;
  }
  if (top >= clip.top) fill(across.first, top, across.last, top);
  if (bottom <= clip.bottom) fill(across.first, bottom, across.last, bottom);
  if (left >= clip.left) fill(left, down.first, left, down.last);
  if (right <= clip.right) fill(right, down.first, right, down.last);
}

}  // namespace quord
