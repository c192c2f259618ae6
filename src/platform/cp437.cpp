#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "platform/cp437_table.h"

namespace quord {

namespace {

// Code points sorted, each with its code page 437 byte, for the way back. Bytes 1..31 and 127 are
// reached by their graphic characters; the ASCII control codes themselves have no byte.
struct ReverseTable {
  std::array<std::pair<char32_t, uint8_t>, 258> entries{};
  size_t size = 0;

  ReverseTable() {
    for (int code = 1; code < 256; ++code) Add(kCp437ToUnicode[code], static_cast<uint8_t>(code));
    // Look-alikes that keyboards and other text produce for the code page's Greek letters.
    Add(0x03B2, 225);  // beta for sharp s
    Add(0x03BC, 230);  // micro sign's Greek twin
    Add(0x2126, 234);  // ohm sign
    std::sort(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(size));
  }
  void Add(char32_t code_point, uint8_t code) { entries[size++] = {code_point, code}; }
};

const ReverseTable& Reverse() {
  static const ReverseTable table;
  return table;
}

}  // namespace

char32_t Cp437ToUnicode(uint8_t glyph) {
  return kCp437ToUnicode[glyph];
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (char c : cp437) AppendUtf8(Cp437ToUnicode(static_cast<uint8_t>(c)), &out);
  return out;
}

int UnicodeToCp437(char32_t code_point) {
  if (code_point == 0) return 0;
  if (code_point >= 0x20 && code_point < 0x7F) return static_cast<int>(code_point);
  const ReverseTable& table = Reverse();
  const auto end = table.entries.begin() + static_cast<std::ptrdiff_t>(table.size);
  const auto found =
      std::lower_bound(table.entries.begin(), end, std::pair<char32_t, uint8_t>{code_point, 0});
  if (found != end && found->first == code_point) return found->second;
  return -1;
}

std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  size_t pos = 0;
  while (pos < utf8.size()) {
    // Decode one character at a time so that a broken sequence loses only itself.
    size_t length = 1;
    const auto lead = static_cast<uint8_t>(utf8[pos]);
    if (lead >= 0xF0) {
      length = 4;
    } else if (lead >= 0xE0) {
      length = 3;
    } else if (lead >= 0xC0) {
      length = 2;
    }
    const auto decoded = DecodeUtf8(utf8.substr(pos, length));
    pos += decoded ? length : 1;
    if (!decoded) continue;
    const int code = UnicodeToCp437((*decoded)[0]);
    if (code >= 32) out.push_back(static_cast<char>(code));
  }
  return out;
}

std::optional<std::u32string> DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  size_t pos = 0;
  while (pos < utf8.size()) {
    const auto lead = static_cast<uint8_t>(utf8[pos]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if (lead >= 0xC2 && lead < 0xE0) {
      extra = 1, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead < 0xF0) {
      extra = 2, cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead < 0xF5) {
      extra = 3, cp = lead & 0x07;
    } else {
      return std::nullopt;
    }
    if (utf8.size() - pos <= static_cast<size_t>(extra)) return std::nullopt;
    for (int i = 1; i <= extra; ++i) {
      const auto next = static_cast<uint8_t>(utf8[pos + static_cast<size_t>(i)]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and code points past the last plane are not characters.
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return std::nullopt;
    out.push_back(cp);
    pos += static_cast<size_t>(extra) + 1;
  }
  return out;
}

void AppendUtf8(char32_t cp, std::string* out) {
  if (cp < 0x80) {
    out->push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace quord
