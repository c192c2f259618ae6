/*
 * Runs a menu over the shared section state: a caller fills the entries, then alternates drawing
 * the list with reading a key, and the selection in CurrentRecord carries from one step to the
 * next. The stretch of a long list to draw is worked out afresh from that selection, so no scroll
 * position is stored. The part menus' file opening and the refusal of a section report on the
 * screen and wait for a key before they return.
 */
#include "shell/menu.h"

#include <filesystem>
#include <optional>

#include "engine/value_entry.h"
#include "platform/keys.h"
#include "platform/program_end.h"

namespace quord {

namespace {

constexpr int kMenuWindow = 28;  // longer lists show 28 entries around the selection
constexpr int kWindowTopRow = 6;
constexpr int kWindowBottomRow = kWindowTopRow + kMenuWindow - 1;
constexpr uint8_t kArrowUp = 24;
constexpr uint8_t kArrowDown = 25;

struct VisibleRange {
  int first = 0;
  int last = 0;
  int top_row = 0;
};

// A list that fits is centred about row 19: 28 entries (LastRecord 27) start at row 19 - 13 = 6,
// the same row as the scrolling window. An empty list has LastRecord -1 and gives the range 0 to
// -1, which draws nothing.
VisibleRange VisibleEntries(const SectionState& state) {
  if (state.LastRecord < kMenuWindow) {
    return {0, state.LastRecord, 19 - state.LastRecord / 2};
  }
  VisibleRange range{state.CurrentRecord - 14, state.CurrentRecord + 13, kWindowTopRow};
  // Sliding the window instead of cutting it keeps 28 entries in view. With LastRecord 39,
  // selection 5 gives -9 to 18 and becomes 0 to 27; selection 35 gives 21 to 48 and becomes 12 to
  // 39.
  if (range.first < 0) {
    range.last -= range.first;
    range.first = 0;
  }
  if (range.last > state.LastRecord) {
    range.first -= range.last - state.LastRecord;
    range.last = state.LastRecord;
  }
  return range;
}

const std::string& EntryText(const SectionState& state, int entry) {
  return state.TextGrid[entry][0];
}

// A text of 10 characters starts at column 45; an odd length leaves a half to round.
int CentredColumn(const std::string& text) {
  return static_cast<int>(RoundHalfEven(50.0 - static_cast<double>(text.size()) / 2.0));
}

void DrawScrollMarks(Editor& editor, const VisibleRange& range) {
  const SectionState& state = editor.state;
  Screen& screen = editor.screen();
  // Entry 0 alone sets the column, so the marks stay put while the list scrolls. If it has 10
  // characters it ends at column 54 and the marks stand at 56.
  const int column =
      static_cast<int>(RoundHalfEven(static_cast<double>(EntryText(state, 0).size()) / 2.0 + 51.0));
  screen.SetColor(15, 0);
  screen.Locate(kWindowTopRow, column);
  // The blank wipes an arrow left by an earlier draw once this end of the list is in view.
  screen.Print(range.first >= 1 ? std::string(1, static_cast<char>(kArrowUp)) : " ");
  screen.Locate(kWindowBottomRow, column);
  screen.Print(range.last < state.LastRecord ? std::string(1, static_cast<char>(kArrowDown)) : " ");
}

}  // namespace

// CurrentRecord is left as it was, so the caller must set it to suit the new list.
void SetMenuEntries(Editor& editor, const std::vector<std::string>& entries) {
  SectionState& state = editor.state;
  state.TextGrid.clear();
  for (const std::string& entry : entries) state.TextGrid.push_back({entry});
  state.RecordColour.assign(entries.size(), 7);
  state.LastRecord = static_cast<int>(entries.size()) - 1;
}

void DrawMenuList(Editor& editor, int title_row, int title_col, const std::string& title, int title_fg,
                  int title_bg) {
  const SectionState& state = editor.state;
  Screen& screen = editor.screen();
  const VisibleRange range = VisibleEntries(state);
  if (state.LastRecord >= kMenuWindow) DrawScrollMarks(editor, range);

  screen.SetColor(title_fg, title_bg);
  screen.Locate(title_row, title_col);
  screen.Print(title);

  for (int entry = range.first; entry <= range.last; ++entry) {
    const std::string& text = EntryText(state, entry);
    // An entry beyond the end of RecordColour falls back to colour 7.
    const int colour = entry < static_cast<int>(state.RecordColour.size()) ? state.RecordColour[entry] : 7;
    if (entry == state.CurrentRecord) {
      screen.SetColor(0, colour);
    } else {
      screen.SetColor(colour, 0);
    }
    screen.Locate(range.top_row + entry - range.first, CentredColumn(text));
    screen.Print(text);
  }
}

int MenuKey(Editor& editor) {
  SectionState& state = editor.state;
  const int key = editor.console.ReadKey();
  if (IsExtendedKey(key)) {
    switch (ScanCodeOf(key)) {
      case kScanUp:
        state.CurrentRecord = state.CurrentRecord <= 0 ? state.LastRecord : state.CurrentRecord - 1;
        break;
      case kScanDown:
        state.CurrentRecord = state.CurrentRecord >= state.LastRecord ? 0 : state.CurrentRecord + 1;
        break;
      case kScanHome:
        state.CurrentRecord = 0;
        break;
      case kScanEnd:
        state.CurrentRecord = state.LastRecord;
        break;
      case kScanClose:
        throw ProgramExit{};
      default:
        break;
    }
  }
  DrawOuterFrame(editor);
  return IsExtendedKey(key) ? ScanCodeOf(key) : key;
}

void DrawOuterFrame(Editor& editor) {
  Screen& screen = editor.screen();
  screen.SetColor(15, 0);
  screen.Frame(2, 2, 99, 36, 2);
}

void WaitForKey(Editor& editor) {
  if (editor.console.ReadKey() == kKeyClose) throw ProgramExit{};
}

bool OpenPartFile(Editor& editor, GameFile& slot, const std::string& path) {
  Screen& screen = editor.screen();
  if (!editor.folder.Exists(path)) {
    screen.PrintLine("Couldn't find " + path + "!");
    WaitForKey(editor);
    return false;
  }
  const std::optional<std::filesystem::path> real = editor.folder.Resolve(path);
  if (!real || !slot.Open(*real)) {
    screen.PrintLine("Couldn't open " + path + "!");
    WaitForKey(editor);
    return false;
  }
  // Set only once the file is open; RefuseSection can then name the file by its game path.
  slot.SetDisplayName(path);
  return true;
}

Place RefuseSection(Editor& editor, const DataOutsideFile& failure) {
  SectionState& state = editor.state;
  Screen& screen = editor.screen();
  // A failure that names no file is put down to the open section file.
  const std::string file = failure.file.empty() ? state.SectionFile.DisplayName() : failure.file;
  screen.SetColor(15, 0);
  screen.Cls();
  screen.PrintLine("Couldn't read " + file + ": the section's data lies past the end of the file!");
  WaitForKey(editor);
  return PartMenuOf(state.PartCode);
}

}  // namespace quord
