#pragma once
// The colour indices of a window shot (`shot FILE` of a key script): an 800 x 600 indexed PNG whose
// rows are stored unfiltered, as the program writes it.
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace quord::testing {

constexpr int kShotWidth = 800;
constexpr int kShotHeight = 600;

class Shot {
 public:
  // Nothing when the file is not such a PNG.
  static std::optional<Shot> Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (png.size() < 8 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return std::nullopt;
    std::string compressed;
    for (size_t at = 8; at + 12 <= png.size();) {
      const uint32_t length = BigEndian32(png, at);
      if (png.compare(at + 4, 4, "IDAT") == 0) compressed += png.substr(at + 8, length);
      at += 12 + static_cast<size_t>(length);
    }
    std::vector<uint8_t> raw(static_cast<size_t>(kShotWidth + 1) * kShotHeight);
    uLongf size = raw.size();
    if (uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(compressed.data()), compressed.size()) !=
            Z_OK ||
        size != raw.size()) {
      return std::nullopt;
    }
    Shot shot;
    shot.pixels_.reserve(static_cast<size_t>(kShotWidth) * kShotHeight);
    for (int y = 0; y < kShotHeight; ++y) {
      const auto row = raw.begin() + static_cast<std::ptrdiff_t>(y) * (kShotWidth + 1);
      if (*row != 0) return std::nullopt;  // a filtered row
      shot.pixels_.insert(shot.pixels_.end(), row + 1, row + 1 + kShotWidth);
    }
    return shot;
  }

  // The colour index (0..15) of a pixel.
  int At(int x, int y) const { return pixels_[static_cast<size_t>(y) * kShotWidth + static_cast<size_t>(x)]; }

 private:
  static uint32_t BigEndian32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    return value;
  }
  std::vector<uint8_t> pixels_;
};

}  // namespace quord::testing
