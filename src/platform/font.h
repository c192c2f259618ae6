#pragma once
// The 256 code page 437 glyphs, 8 x 16 pixels, one byte per pixel row (bit 7 is the leftmost
// pixel). Generated at build time from GNU Unifont by tools/make_glyphs.cpp.
#include <cstdint>

namespace quord {
extern const uint8_t kGlyphs[256][16];
}
