// The full-screen picker: the named entries of PickList in numbered columns of 34 rows, as many
// columns as fit across the screen, page after page, with an input line at the bottom.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/readers.h"
#include "engine/value_entry.h"

namespace quord {

namespace {

constexpr int kColumnRows = 34;
constexpr int kFirstRow = 2;
constexpr int kFirstColumn = 2;
constexpr int kLastUsableColumn = 99;
constexpr int kPromptRow = 37;
constexpr int kPromptColumn = 2;

struct PickerColumn {
  int start;     // screen column where the entries' numbers begin; the leading blank is one left of it
  size_t first;  // the column's first line
  size_t count;
};

struct PickerPage {
  std::vector<PickerColumn> columns;
  size_t end;  // the first line not on this page
};

bool Reaches(int start, const std::string& line) {
  return start + static_cast<int64_t>(line.size()) > kLastUsableColumn + 1;
}

// Lays out the lines from `begin` on. The first column of a page is always placed (a line wider
// than the screen is cut at its edge), so every page shows at least one line. A further column is
// started only when none of its lines would reach past column 99.
PickerPage LayOutPage(const std::vector<std::string>& lines, size_t begin) {
  PickerPage page;
  int start = kFirstColumn;
  size_t next = begin;
  while (next < lines.size()) {
    const size_t count = std::min<size_t>(kColumnRows, lines.size() - next);
    page.columns.push_back({start, next, count});
    next += count;
    if (next >= lines.size()) break;
    // The width is taken over the column's lines and the first line of the column after it.
    size_t widest = 0;
    for (size_t i = next - count; i <= next; ++i) widest = std::max(widest, lines[i].size());
    if (widest > static_cast<size_t>(Screen::kCols)) break;
    start += static_cast<int>(widest) + 1;
    const size_t following = std::min<size_t>(kColumnRows, lines.size() - next);
    const bool fits = std::none_of(lines.begin() + static_cast<std::ptrdiff_t>(next),
                                   lines.begin() + static_cast<std::ptrdiff_t>(next + following),
                                   [start](const std::string& line) { return Reaches(start, line); });
    if (!fits) break;
  }
  page.end = next;
  return page;
}

void DrawPage(Screen& screen, const std::vector<std::string>& lines, const PickerPage& page,
              const std::string& title, const std::string& prompt) {
  screen.SetColor(12, 0);
  screen.Cls();
  screen.SetColor(12, 4);
  screen.Locate(1, 1);
  screen.Print(title);
  screen.SetColor(7, 0);
  for (const PickerColumn& column : page.columns) {
    for (size_t i = 0; i < column.count; ++i) {
      screen.Locate(kFirstRow + static_cast<int>(i), column.start - 1);
      screen.Print(" " + lines[column.first + i]);  // Print stops at the right edge
    }
  }
  screen.Locate(kPromptRow, kPromptColumn);
  screen.Print(prompt);
}

}  // namespace

std::string FullPicker(Editor& editor, int first, const std::string& title, const std::string& prompt,
                       int length) {
  std::vector<std::string> lines;
  const SparseList& entries = editor.state.PickList;
  for (auto it = entries.LowerBound(first); it != entries.Entries().end(); ++it) {
    lines.push_back(std::to_string(it->index) + ". " + it->text);
  }
  // Esc hands back the field's value as if it had been typed.
  const std::string value = std::to_string(CurrentFieldValue(editor.state));
  const int input_column = static_cast<int>(prompt.size()) + kPromptColumn + 1;
  size_t begin = 0;
  for (;;) {
    const PickerPage page = LayOutPage(lines, begin);
    DrawPage(editor.screen(), lines, page, title, prompt);
    std::string answer =
        TrimZeros(LineInput(editor, value, input_column, kPromptRow, length, InputMode::Number, 7, 0));
    if (!answer.empty()) return answer;
    if (page.end < lines.size()) {
      begin = page.end;  // an empty answer turns the page
    } else if (begin > 0) {
      begin = 0;  // after the last page the first comes again
    } else {
      return answer;  // everything is on one page
    }
  }
}

}  // namespace quord
