#pragma once
// Text inside the program is code page 437 bytes; UTF-8 appears only at the edges (screen dumps of
// a key script, typed text from the window system).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quord {

char32_t Cp437ToUnicode(uint8_t glyph);  // character 0 maps to a blank
std::string Cp437ToUtf8(std::string_view cp437);
// The code page 437 byte for a code point, or -1 when the code page has none.
int UnicodeToCp437(char32_t code_point);
// Decodes UTF-8 and keeps the characters code page 437 has (32..255); others are dropped.
std::string Utf8ToCp437(std::string_view utf8);

// The code points of a UTF-8 text; nullopt when it is not valid UTF-8.
std::optional<std::u32string> DecodeUtf8(std::string_view utf8);
void AppendUtf8(char32_t code_point, std::string* out);

}  // namespace quord
