#pragma once
// Key scripts drive the program without a window: white-space separated tokens.
//   named keys (case-insensitive): Enter Esc Backspace Tab Del Up Down Left Right Home End PgUp
//     PgDn F12 Close Ctrl+R Ctrl+S Ctrl+U
//   "text"      types each character of text (\" and \\ escape); UTF-8 is turned into code page 437
//   any other single character types that character
//   dump        prints the screen now (37 lines of 100 characters as UTF-8, then "----")
//   colors      prints the colours now (37 lines of 100 two-digit hex cells fg,bg, then "----")
//   shot FILE   writes the 800 x 600 window as a PNG file
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quord {

struct ScriptStep {
  enum class Kind { Key, Dump, Colors, Shot };
  Kind kind = Kind::Key;
  int key = 0;       // for Key
  std::string file;  // for Shot
};

struct KeyScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws KeyScriptError with a message naming the bad token.
std::vector<ScriptStep> ParseKeyScript(std::string_view script);

class Screen;
void DumpScreen(const Screen& screen, std::ostream& out);  // as the dump token prints it
void DumpColors(const Screen& screen, std::ostream& out);  // as the colors token prints it

}  // namespace quord
