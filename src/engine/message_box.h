#pragma once
// A small framed pop-up that either shows a message for a fixed time or lets the user choose a
// line. The cells under it are saved and printed back afterwards.
#include <string>
#include <vector>

#include "engine/editor.h"

namespace quord {

class MessageBox {
 public:
  explicit MessageBox(std::string title, int line_count = 1);
  bool SetLine(int index, std::string text);                // 0..n-1; false for an index outside
  void SetSelected(int selected) { selected_ = selected; }  // 1-based, 0 for none
  void SetDuration(int milliseconds) { duration_ = milliseconds; }
  // Returns the selected line (1..n) when the user pressed Enter, otherwise 0.
  int Show(Editor& editor);
  int State() const { return state_; }  // -1 after Enter, 0 after Esc or a timed display

 private:
  std::string title_;
  std::vector<std::string> lines_;
  int selected_ = 0;
  int duration_ = 0;
  int state_ = 0;
};

}  // namespace quord
