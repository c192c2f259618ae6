// The framed pop-up of saving and leaving: centred on the screen around its title, drawn over the
// screen and taken away again by printing the saved cells back.
#include "engine/message_box.h"

#include <algorithm>
#include <utility>

#include "engine/value_entry.h"
#include "platform/keys.h"
#include "platform/program_end.h"

namespace quord {

namespace {

struct BoxGeometry {
  int title_row;
  int top, left, bottom, right;
  int Inside() const { return right - left - 1; }
};

// The title row and the box around it, rounded halves to even: a 31-character title with three
// lines covers rows 17..22 and columns 34..66.
BoxGeometry GeometryOf(int title_length, int line_count) {
  BoxGeometry box{};
  box.title_row = static_cast<int>(RoundHalfEven(18.5 - line_count / 2));
  box.top = std::max(1, box.title_row - 1);
  box.bottom = std::min(Screen::kRows, box.title_row + line_count + 1);
  box.left = std::max(1, static_cast<int>(RoundHalfEven(50.0 - title_length / 2.0 - 1)));
  box.right = std::min(Screen::kCols, static_cast<int>(RoundHalfEven(title_length / 2.0 + 50)));
  return box;
}

// A text fitted to the inside of the box, so that nothing is printed over the frame or outside
// the cells that are restored afterwards.
std::string Fitted(const std::string& text, int width) {
  std::string line = text;
  line.resize(static_cast<size_t>(std::max(width, 0)), ' ');
  return line;
}

}  // namespace

MessageBox::MessageBox(std::string title, int line_count)
    : title_(std::move(title)), lines_(static_cast<size_t>(std::max(line_count, 0))) {}

bool MessageBox::SetLine(int index, std::string text) {
  if (index < 0 || index >= static_cast<int>(lines_.size())) return false;
  lines_[index] = std::move(text);
  return true;
}

int MessageBox::Show(Editor& editor) {
  Screen& screen = editor.screen();
  const int n = static_cast<int>(lines_.size());
  const BoxGeometry box = GeometryOf(static_cast<int>(title_.size()), n);
  const SavedCells saved = screen.SaveCells(box.top, box.left, box.bottom, box.right);
  state_ = 0;
  int chosen = 0;
  for (bool finished = false; !finished;) {
    screen.SetColor(15, 0);
    screen.Frame(box.left, box.top, box.right, box.bottom, 2);
    screen.Locate(box.title_row, box.left + 1);
    screen.Print(Fitted(title_, box.Inside()));
    for (int i = 1; i <= n && box.title_row + i < box.bottom; ++i) {
      const bool selected = i == selected_;
      screen.SetColor(selected ? 0 : 7, selected ? 7 : 0);
      screen.Locate(box.title_row + i, box.left + 1);
      screen.Print(Fitted(lines_[i - 1], box.Inside()));
    }
    if (duration_ > 0) {
      editor.console.Pause(duration_);
      break;
    }
    switch (editor.console.ReadKey()) {
      case kKeyEnter:
        state_ = -1;
        chosen = selected_;
        finished = true;
        break;
      case kKeyEsc:
        finished = true;
        break;
      case kKeyUp:
        if (n > 0) selected_ = selected_ <= 1 ? n : selected_ - 1;
        break;
      case kKeyDown:
        if (n > 0) selected_ = selected_ >= n ? 1 : selected_ + 1;
        break;
      case kKeyClose:
        throw ProgramExit{};
      default:
        break;
    }
  }
  screen.RestoreCells(saved);
  return chosen;
}

}  // namespace quord
