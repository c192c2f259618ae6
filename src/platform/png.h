#pragma once
// Writes the pixel layer as an indexed-colour PNG file.
#include <string>

namespace quord {
class Screen;
bool WritePng(const Screen& screen, const std::string& path);
}  // namespace quord
