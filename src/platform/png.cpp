/*
 * Builds a palette PNG of the screen in memory and writes it out in one go. The pixel rows are
 * compressed first, then wrapped with the header and palette into chunks that each carry their own
 * length and checksum. The palette must come before the image data, so the order of the appends
 * matters.
 */
#include "platform/png.h"

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <string_view>
#include <vector>

#include "platform/screen.h"

namespace quord {

namespace {

// Most significant byte first, as PNG requires: 800 becomes 00 00 03 20.
void AppendBigEndian32(uint32_t value, std::string* out) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<char>((value >> shift) & 0xFF));
}

// A chunk: length, type, data, and the CRC of type and data.
void AppendChunk(std::string_view type, std::string_view data, std::string* out) {
  AppendBigEndian32(static_cast<uint32_t>(data.size()), out);
  // The checksum leaves out the length field, so it starts here. The pointer is taken after both
  // appends, since growing the string may move its buffer.
  const size_t type_start = out->size();
  out->append(type);
  out->append(data);
  const auto* checked = reinterpret_cast<const Bytef*>(out->data() + type_start);
  const uLong crc = crc32(0L, checked, static_cast<uInt>(type.size() + data.size()));
  AppendBigEndian32(static_cast<uint32_t>(crc), out);
}

std::string HeaderData() {
  std::string data;
  AppendBigEndian32(Screen::kWidth, &data);
  AppendBigEndian32(Screen::kHeight, &data);
  data.push_back(8);  // bits per pixel
  data.push_back(3);  // indexed colour
  data.push_back(0);  // deflate
  data.push_back(0);  // adaptive filtering
  data.push_back(0);  // not interlaced
  return data;
}

std::string PaletteData() {
  std::string data;
  for (const Rgb& colour : kConsolePalette) {
    data.push_back(static_cast<char>(colour.r));
    data.push_back(static_cast<char>(colour.g));
    data.push_back(static_cast<char>(colour.b));
  }
  return data;
}

// The pixel rows, each after filter byte 0, compressed; false when zlib fails.
bool ImageData(const Screen& screen, std::string* compressed) {
  const uint8_t* pixels = screen.Pixels();
  std::vector<Bytef> raw;
  // One extra byte per row for the filter byte.
  raw.reserve(static_cast<size_t>(Screen::kWidth + 1) * Screen::kHeight);
  for (int y = 0; y < Screen::kHeight; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), pixels + static_cast<size_t>(y) * Screen::kWidth,
               pixels + static_cast<size_t>(y + 1) * Screen::kWidth);
  }
  // Room for the worst case; compress2 then sets size to the bytes really used, and the second
  // resize trims the rest.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  compressed->resize(size);
  const int result = compress2(reinterpret_cast<Bytef*>(compressed->data()), &size, raw.data(),
                               static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION);
  if (result != Z_OK) return false;
  compressed->resize(size);
  return true;
}

}  // namespace

bool WritePng(const Screen& screen, const std::string& path) {
  std::string image;
  // Compression comes before the file is opened, so a failure here leaves an existing file
  // untouched.
  if (!ImageData(screen, &image)) return false;
  std::string png = "\x89PNG\r\n\x1a\n";
  AppendChunk("IHDR", HeaderData(), &png);
  AppendChunk("PLTE", PaletteData(), &png);
  AppendChunk("IDAT", image, &png);
  AppendChunk("IEND", "", &png);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  // Closing flushes the buffered bytes, so a write error that shows up only then still makes the
  // result false.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace quord
