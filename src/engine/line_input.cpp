// The one-line input used wherever text is typed: values, hexadecimal digits, names, text fields.
// The input always starts empty; the old text comes back only on Esc.
#include <cstdlib>
#include <string>

#include "engine/save.h"
#include "engine/value_entry.h"
#include "platform/keys.h"
#include "platform/program_end.h"

namespace quord {

namespace {

bool Accepts(InputMode mode, int key) {
  if (key < 0 || key > 255) return false;
  switch (mode) {
    case InputMode::Number:
      return (key >= '0' && key <= '9') || key == '%' || key == '*' || key == '+' || key == ',' ||
             key == '-' || key == '.' || key == '/';
    case InputMode::Text:
      return key >= 32;
    case InputMode::Hex:
      return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'F') || (key >= 'a' && key <= 'f');
  }
  return false;
}

char Typed(InputMode mode, int key) {
  if (mode == InputMode::Hex && key >= 'a' && key <= 'f') key += 'A' - 'a';
  return static_cast<char>(key);
}

// Removes the character at `at`: the characters after it move one place left, up to and including
// the next zero byte; past the last position a zero byte comes in.
void DeleteAt(std::string& work, size_t at) {
  for (size_t i = at; i < work.size(); ++i) {
    work[i] = i + 1 < work.size() ? work[i + 1] : '\0';
    if (work[i] == '\0') break;
  }
}

void PutVisible(Screen& screen, int row, int col, char glyph, int fg, int bg) {
  if (row < 1 || row > Screen::kRows || col < 1 || col > Screen::kCols) return;
  const auto byte = static_cast<uint8_t>(glyph == '\0' ? ' ' : glyph);
  screen.PutCell(row, col, byte, static_cast<uint8_t>(fg), static_cast<uint8_t>(bg));
}

// The working text with zero bytes as blanks, and the cursor cell in reversed colours.
void DrawInput(Screen& screen, const std::string& work, size_t cursor, int row, int column, int fg, int bg) {
  for (size_t i = 0; i < work.size(); ++i)
    PutVisible(screen, row, column + static_cast<int>(i), work[i], fg, bg);
  if (cursor < work.size()) PutVisible(screen, row, column + static_cast<int>(cursor), work[cursor], bg, fg);
}

// The window's close request: with a section open the user is asked first.
void CloseRequest(Editor& editor) {
  if (editor.state.PartCode == 0 || LeaveCheck(editor) == 1) throw ProgramExit{};
}

}  // namespace

std::string LineInput(Editor& editor, const std::string& text, int column, int row, int length,
                      InputMode mode, int fg, int bg) {
  std::string work(static_cast<size_t>(std::abs(static_cast<int64_t>(length))), '\0');
  size_t cursor = 0;
  for (;;) {
    DrawInput(editor.screen(), work, cursor, row, column, fg, bg);
    const int key = editor.console.ReadKey();
    if (work.empty() && key != kKeyEnter && key != kKeyEsc && key != kKeyClose) continue;
    switch (key) {
      case kKeyEnter:
        return work;
      case kKeyEsc:
        return text;
      case kKeyBackspace:
        if (cursor > 0) --cursor;
        DeleteAt(work, cursor);
        break;
      case kKeyDel:
        DeleteAt(work, cursor);
        break;
      case kKeyLeft:
        if (cursor > 0) --cursor;
        break;
      case kKeyRight:
        if (work[cursor] != '\0' && cursor + 1 < work.size()) ++cursor;
        break;
      case kKeyClose:
        CloseRequest(editor);
        break;
      default:
        if (!Accepts(mode, key)) break;
        work[cursor] = Typed(mode, key);
        if (cursor + 1 < work.size()) {
          work[cursor + 1] = '\0';
          ++cursor;
        }
        break;
    }
  }
}

}  // namespace quord
