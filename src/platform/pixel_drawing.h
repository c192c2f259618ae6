#pragma once
// Pixel drawing for the graphic views, on top of the screen's own lines, boxes and discs: boxes cut
// to the part of the window a view draws in, and batches of drawing shown at once.
#include <cstdint>

#include "platform/backend.h"

namespace quord {

// A rectangle of pixels, both corners included.
struct PixelRect {
  int left = 0, top = 0, right = -1, bottom = -1;
  bool Empty() const { return right < left || bottom < top; }
  bool Contains(int64_t x, int64_t y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// A box of width x height pixels with its top-left corner at (x, y), cut to `clip`: filled, or its
// outline, of which only the edges inside `clip` are drawn (a box cut by the clip stays open on
// that side). A box of no width or no height draws nothing. Positions may lie anywhere: nothing is
// drawn outside `clip`, whatever they are.
void DrawClippedBox(Screen& screen, int64_t x, int64_t y, int64_t width, int64_t height,
                    const PixelRect& clip, int colour, bool filled);

// A batch of pixel drawing, made with the screen locked: nothing the program draws is shown before
// it reads a key or pauses, and the end of the batch shows all of it at once.
class PixelBatch {
 public:
  explicit PixelBatch(Console& console) : console_(console) {}
  ~PixelBatch() { console_.backend().Present(console_.screen()); }
  PixelBatch(const PixelBatch&) = delete;
  PixelBatch& operator=(const PixelBatch&) = delete;

 private:
  Console& console_;
};

}  // namespace quord
