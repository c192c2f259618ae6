// The dialogue loop: draw, read one key, act. The screen is cleared only when the dialogue opens
// and when an export or import hands it back; between keys it is drawn over.
#include "mods/mod_dialog.h"

#include <algorithm>
#include <optional>

#include "engine/value_entry.h"
#include "mods/export.h"
#include "mods/mod_files.h"
#include "mods/mod_import.h"
#include "platform/keys.h"
#include "platform/program_end.h"

namespace quord {

namespace {

constexpr int kFlagItems = 3;
// Position 0 is the title and 1 to 3 are the flags, so file line n, counted from 0, has cursor
// position 4 + n.
constexpr int kFirstFileItem = 4;
constexpr int kShownLines = 19;
constexpr int kTitleWidth = 8;
constexpr int kLineWidth = 93;   // what LineInput takes
constexpr int kFieldWidth = 94;  // what a file line is shown in
constexpr int kTitleRow = 4;
constexpr int kFirstLineRow = 13;
constexpr int kLineColumn = 5;
constexpr int kHelpRow = 37;
constexpr int kHelpWidth = 63;
constexpr int kBlankHelpWidth = 96;

enum class DialogMode { Export, Import };

// State of one open dialogue, shared by the drawing and the key handling. `cursor` counts through
// the items from top to bottom, and what a number stands for shifts with the length of the file
// list, so it is read through ItemAt. `mode` matters to DoIt alone.
struct Dialog {
  ModDefinition mod;
  DialogMode mode;
  int cursor = 0;
  std::string notice;  // shown on the help row in place of the help until the next key
};

int LineCount(const ModDefinition& mod) {
  return static_cast<int>(mod.AdditionalFiles.size());
}
// Position of Cancel, the last item. With one file line the positions are 0 title, 1 to 3 flags, 4
// the line, 5 "Do It!" and 6 Cancel: 1 + 5 = 6.
int LastCursor(const ModDefinition& mod) {
  return LineCount(mod) + 5;
}

// A text without the zero bytes that pad a LineInput result.
std::string WithoutPadding(std::string text) {
  while (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

// Fills with blanks up to `width` but never shortens: a longer text comes back whole, so a caller
// with a fixed field must cut it as well.
std::string Padded(std::string text, int width) {
  text.resize(std::max(text.size(), static_cast<size_t>(width)), ' ');
  return text;
}

// Returns a reference into `mod`, so that Enter can switch the flag in place. Positions other than
// 1 and 2 give IncludeStrings; the caller must have made sure that the cursor is on a flag.
int& FlagOf(ModDefinition& mod, int cursor) {
  if (cursor == 1) return mod.IncludeCityscape;
  if (cursor == 2) return mod.IncludeBattlescape;
  return mod.IncludeStrings;
}

// Takes the row before the column, as Locate does, whereas LineInput takes the column first; mind
// the order when moving a field.
void DrawText(Screen& screen, int row, int column, const std::string& text, int fg, int bg) {
  screen.SetColor(fg, bg);
  screen.Locate(row, column);
  screen.Print(text);
}

// Text in the item's colour, reversed (black on that colour) under the cursor.
void DrawItem(Screen& screen, int row, int column, const std::string& text, int colour, bool selected) {
  DrawText(screen, row, column, text, selected ? 0 : colour, selected ? colour : 0);
}

// The help row is drawn over without being cleared, so the help sentences are padded to one width
// and a short one covers a longer one. Items without help, such as the second file line or Cancel,
// get a row of blanks.
std::string HelpOf(const Dialog& dialog) {
  if (!dialog.notice.empty()) return Padded(dialog.notice, kBlankHelpWidth);
  switch (dialog.cursor) {
    case 0:
      return Padded("Name of the .ORD file and the mod's subdirectory.", kHelpWidth);
    case 1:
      return Padded("In case you don't need it.", kHelpWidth);
    case 2:
      return Padded("Usually you'll just need the battlescape info from UFO2P.EXE.", kHelpWidth);
    case 3:
      return Padded("Equipment names etc... Problematic for other language versions.", kHelpWidth);
    case kFirstFileItem:
      return Padded("Relative path&filename of other files; Tiles, Buildings etc...", kHelpWidth);
    default:
      return std::string(kBlankHelpWidth, ' ');
  }
}

// Draws all 19 rows of the window on each call. Rows below the end of the list are filled with
// blanks, because after a deletion the old last line would otherwise stay on the screen.
void DrawFileLines(Screen& screen, const Dialog& dialog) {
  const ModDefinition& mod = dialog.mod;
  const int first = FirstShownLine(mod, dialog.cursor);
  for (int row = 0; row < kShownLines; ++row) {
    const int line = first + row;
    if (line >= LineCount(mod)) {
      DrawText(screen, kFirstLineRow + row, kLineColumn, std::string(kFieldWidth, ' '), 0, 0);
      continue;
    }
    // Padding comes first and cutting second, which gives exactly 94 characters for short and long
    // lines alike; a path read from a list file can be longer than the field.
    const std::string text =
        Padded(mod.AdditionalFiles[static_cast<size_t>(line)], kFieldWidth).substr(0, kFieldWidth);
    DrawItem(screen, kFirstLineRow + row, kLineColumn, text, 7, dialog.cursor == kFirstFileItem + line);
  }
}

void DrawDialog(Editor& editor, const Dialog& dialog) {
  Screen& screen = editor.screen();
  const ModDefinition& mod = dialog.mod;
  const int cursor = dialog.cursor;
  // "No " carries a blank so that it covers all of "Yes" when a flag is switched off.
  const auto yes_no = [](int flag) { return std::string(flag == 1 ? "Yes" : "No "); };
  DrawText(screen, kTitleRow, 4, "Mod Title : ", 7, 0);
  DrawItem(screen, kTitleRow, 16, Padded(mod.ModTitle, kTitleWidth), 7, cursor == 0);
  DrawText(screen, 7, 4, "Include Cityscape  (UFO2P.EXE)? ", 7, 0);
  DrawItem(screen, 7, 36, yes_no(mod.IncludeCityscape), 7, cursor == 1);
  DrawText(screen, 8, 4, "Include Battlescape (TACP.EXE)? ", 7, 0);
  DrawItem(screen, 8, 36, yes_no(mod.IncludeBattlescape), 7, cursor == 2);
  DrawText(screen, 10, 4, "Include Strings? ", 7, 0);
  DrawItem(screen, 10, 21, yes_no(mod.IncludeStrings), 7, cursor == 3);
  DrawText(screen, 12, 4, "Additional files:", 8, 0);
  DrawFileLines(screen, dialog);
  DrawItem(screen, 33, 4, "Do It!", 15, ItemAt(mod, cursor) == DialogItem::DoIt);
  DrawItem(screen, 34, 4, "Cancel", 7, ItemAt(mod, cursor) == DialogItem::Cancel);
  DrawText(screen, kHelpRow, 4, HelpOf(dialog), 7, 0);
}

void DrawFrame(Editor& editor) {
  Screen& screen = editor.screen();
  screen.SetColor(15, 0);
  screen.Frame(2, 2, 99, 36, 2);
}

void ClearForDialog(Editor& editor) {
  editor.screen().SetColor(15, 0);
  editor.screen().Cls();
  DrawFrame(editor);
}

// The zero padding is taken off before the title is stored, since Padded would count those bytes
// as text and add no blanks for them.
void EditTitle(Editor& editor, Dialog& dialog) {
  ModDefinition& mod = dialog.mod;
  mod.ModTitle =
      WithoutPadding(LineInput(editor, mod.ModTitle, 16, kTitleRow, kTitleWidth, InputMode::Text, 14, 1));
}

// A file line holding a comma would come back from the list file as two lines: it is not taken.
void EditFileLine(Editor& editor, Dialog& dialog) {
  ModDefinition& mod = dialog.mod;
  const int line = dialog.cursor - kFirstFileItem;
  // Must use the same window start as DrawFileLines, or the input field would open on another
  // line's row. With 30 lines and the cursor at 20, the line is 16 and the window starts at 9, so
  // the row is 13 + 16 - 9 = 20.
  const int row = kFirstLineRow + line - FirstShownLine(mod, dialog.cursor);
  std::string& text = mod.AdditionalFiles[static_cast<size_t>(line)];
  const std::string typed =
      WithoutPadding(LineInput(editor, text, kLineColumn, row, kLineWidth, InputMode::Text, 14, 1));
  // Checked before `text` is assigned, so a refused entry leaves the old line as it was.
  if (typed.find(',') != std::string::npos) {
    dialog.notice = "Not taken: a file name with a comma would be read back as two files.";
    return;
  }
  text = typed;
  // Filling the last line adds a blank one below it for the next path; a list of exactly 19 lines
  // is not extended. `text` refers into the vector and may dangle once a line has been added, so
  // it must not be used after this.
  if (line == LineCount(mod) - 1 && !TrimModText(typed).empty() && LineCount(mod) != kShownLines)
    mod.AdditionalFiles.emplace_back();
}

// The last line is emptied instead of removed, so the list keeps at least one line to type in.
// After a removal the cursor number stays valid without a change: it now stands on the line that
// moved up.
void DeleteFileLine(Dialog& dialog) {
  std::vector<std::string>& lines = dialog.mod.AdditionalFiles;
  const size_t line = static_cast<size_t>(dialog.cursor - kFirstFileItem);
  if (line + 1 == lines.size()) {
    lines[line].clear();
  } else {
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(line));
  }
}

// "Do It!": the export or the import. Nothing when the dialogue goes on, else where to go.
std::optional<Place> DoIt(Editor& editor, Dialog& dialog) {
  // An empty result keeps RunDialog's loop going with the definition as the user left it; a Place
  // ends the dialogue.
  Screen& screen = editor.screen();
  if (dialog.mode == DialogMode::Import) {
    if (ImportMod(editor, dialog.mod) == ImportOutcome::BackToDialog) return std::nullopt;
    screen.NewLine();
    screen.Print("All operations complete. Press any key.");
    WaitForAnyKey(editor);
    // Keys still waiting are dropped so that they don't act on the menu that opens next.
    editor.console.DiscardWaitingKeys();
    return Place{Place::Kind::MainMenu, 0};
  }
  screen.SetColor(7, 0);
  screen.Cls();
  ExportCaller caller = ExportCaller::FromDialog;
  const ExportOutcome outcome = ExportMod(editor, dialog.mod, caller);
  // Both outcomes lead back to the dialogue with its entries kept. The screen is cleared here
  // because the loop only draws over what is there, and the export's output would show through
  // between the fields.
  if (outcome == ExportOutcome::BackToDialog || outcome == ExportOutcome::Cancelled) {
    editor.screen().SetColor(15, 0);
    editor.screen().Cls();
    return std::nullopt;
  }
  screen.NewLine();
  screen.Print(" Press any key...");
  WaitForAnyKey(editor);
  editor.console.DiscardWaitingKeys();
  return Place{Place::Kind::ImportExportMenu, 0};
}

// Enter on the cursor's item; where to go when the dialogue ends.
std::optional<Place> Enter(Editor& editor, Dialog& dialog) {
  switch (ItemAt(dialog.mod, dialog.cursor)) {
    case DialogItem::Title:
      EditTitle(editor, dialog);
      break;
    case DialogItem::Cityscape:
    case DialogItem::Battlescape:
    case DialogItem::Strings: {
      int& flag = FlagOf(dialog.mod, dialog.cursor);
      // Toggles between 0 and 1; a value other than 1 counts as off and becomes 1.
      flag = flag == 1 ? 0 : 1;
      break;
    }
    case DialogItem::FileLine:
      EditFileLine(editor, dialog);
      break;
    case DialogItem::DoIt:
      return DoIt(editor, dialog);
    case DialogItem::Cancel:
      return Place{Place::Kind::ImportExportMenu, 0};
  }
  return std::nullopt;
}

// Up and Down wrap around: with one file line, Up on the title goes to position 6, Cancel, and
// Down from there returns to 0. Del does nothing away from the file lines, and the window's close
// request leaves by exception, past the dialogue's loop.
void MoveCursor(Dialog& dialog, int scan) {
  const int last = LastCursor(dialog.mod);
  switch (scan) {
    case kScanUp:
      dialog.cursor = dialog.cursor == 0 ? last : dialog.cursor - 1;
      break;
    case kScanDown:
      dialog.cursor = dialog.cursor == last ? 0 : dialog.cursor + 1;
      break;
    case kScanHome:
      dialog.cursor = 0;
      break;
    case kScanEnd:
      dialog.cursor = last;
      break;
    case kScanDel:
      if (ItemAt(dialog.mod, dialog.cursor) == DialogItem::FileLine) DeleteFileLine(dialog);
      break;
    case kScanClose:
      throw ProgramExit{};
    default:
      break;
  }
}

// Draws, waits for one key and acts on it until a handler names a place to go. Esc leaves for the
// Import/Export menu without running anything.
Place RunDialog(Editor& editor, Dialog& dialog) {
  editor.state.PartCode = 0;
  ClearForDialog(editor);
  for (;;) {
    DrawDialog(editor, dialog);
    const int key = editor.console.ReadKey();
    // Cleared after the key is read and before it is acted on: the notice has been on screen until
    // then, and Enter may set a new one for the next drawing.
    dialog.notice.clear();
    std::optional<Place> next;
    if (key == kKeyEnter) {
      next = Enter(editor, dialog);
    } else if (key == kKeyEsc) {
      next = Place{Place::Kind::ImportExportMenu, 0};
    } else if (IsExtendedKey(key)) {
      MoveCursor(dialog, ScanCodeOf(key));
    }
    if (next) return *next;
    // Restores the frame after an export has cleared the screen; after other keys it repaints the
    // same frame.
    DrawFrame(editor);
  }
}

}  // namespace

// Maps a cursor position to its item. The cast for 1 to 3 relies on DialogItem listing Title,
// Cityscape, Battlescape and Strings first and in that order.
DialogItem ItemAt(const ModDefinition& mod, int cursor) {
  if (cursor == 0) return DialogItem::Title;
  if (cursor <= kFlagItems) return static_cast<DialogItem>(cursor);
  if (cursor < kFirstFileItem + LineCount(mod)) return DialogItem::FileLine;
  return cursor == kFirstFileItem + LineCount(mod) ? DialogItem::DoIt : DialogItem::Cancel;
}

int FirstShownLine(const ModDefinition& mod, int cursor) {
  const int k = cursor - kFirstFileItem;
  return std::max(0, std::min(k - 7, LineCount(mod) - kShownLines));
}

Place OpenModDialogForExport(Editor& editor) {
  Dialog dialog{ModDefinition{}, DialogMode::Export, 0, ""};
  dialog.mod.ModTitle = "TITLE   ";
  return RunDialog(editor, dialog);
}

Place OpenModForImport(Editor& editor, const std::string& name) {
  Screen& screen = editor.screen();
  screen.SetColor(15, 0);
  screen.Cls();
  const std::string list_file = name + ".ORD";
  // The name is checked before it is used as a path; a name that fails and a file that can't be
  // read end in the same message.
  const std::optional<std::string> text =
      IsSafeModTitle(name) ? editor.folder.ReadWhole(list_file) : std::nullopt;
  if (!text) {
    screen.PrintLine("Error reading " + list_file);
    WaitForAnyKey(editor);
    editor.state.CloseAllFiles();
    return Place{Place::Kind::ImportExportMenu, 0};
  }
  Dialog dialog{ParseModListFile(*text), DialogMode::Import, 0, ""};
  ModDefinition& mod = dialog.mod;
  // The list file was opened by the full name; only the title is cut to eight characters and
  // filled up with blanks.
  mod.ModTitle = Padded(name.substr(0, kTitleWidth), kTitleWidth);
  // A list file may hold other integers, and these become 0, so that the flags agree with the
  // "Yes" and "No " shown.
  for (int* flag : {&mod.IncludeCityscape, &mod.IncludeBattlescape, &mod.IncludeStrings})
    *flag = *flag == 1 ? 1 : 0;
  return RunDialog(editor, dialog);
}

}  // namespace quord
