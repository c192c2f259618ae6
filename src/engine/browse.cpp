// The browse screen. After every key the browse loop prints the visible part again, but for the rows
// a mere move of the highlight leaves as they were; the screen itself skips cells that did not
// change, so nothing but the highlight's last place is kept here.
#include "engine/browse.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/dependent_list.h"
#include "engine/dispatch.h"
#include "engine/layout.h"
#include "engine/readers.h"
#include "engine/value_entry.h"
#include "platform/keys.h"

namespace quord {

namespace {

// Runs the browse loop of a section and draws what it shows: records on the left, the current
// record's fields and values on the right, and hex, offset and comment below them. Each pass draws
// from the editor's state, waits for a key through DispatchKey and ends when a key leads to
// another place. A Shown record carries the last pass's pages and highlight into the next one, so
// that a plain move reprints few rows. Value texts come through a ValueTextFn, which lets a
// section replace the standard wording. The drawing functions outside the loop keep no such record
// and print in full.
constexpr int kRecordRows = 34;
// One less than the rows drawn, so the bottom row previews the first record of the next page: with
// records 0..32 on the first page, record 33 shows below them and is at the top once it is
// reached.
constexpr int kRecordPage = 33;
constexpr int kRecordWidth = 33;
constexpr int kRecordColumn = 3;
constexpr int kFieldRows = 25;
constexpr int kFieldColumn = 38;
constexpr int kFieldWidth = 61;
constexpr int kHexRow = 29;
constexpr int kOffsetRow = 30;
constexpr int kCommentRow = 31;
constexpr int kCommentLines = 5;
constexpr int kHexWidth = 56;
constexpr int kOffsetWidth = 53;
constexpr int kBarRow = 37;
constexpr int kBarColumn = 8;
constexpr int kBarItemWidth = 18;

struct BarItem {
  const char* letter;
  const char* rest;
};
constexpr BarItem kNormalBar[] = {
    {"S", "ave Changes"}, {"C", "opy"}, {"R", "estore"}, {"V", "iew"}, {"M", "ass edit"}};
constexpr BarItem kCopyBar[] = {{"S", "wap"}, {"P", "aste"}, {"I", "nsert"}, {"D", "one"}, {"M", "ass edit"}};

void PrintAt(Screen& screen, int row, int col, std::string_view text, int fg, int bg) {
  screen.SetColor(fg, bg);
  screen.Locate(row, col);
  screen.Print(text);
}

// Kept for the whole run because PrintFitted takes views into it; its length is the widest field
// that can be filled.
const std::string kBlankLine(Screen::kCols, ' ');

// text in a field of width blanks, cut when longer; right-aligned or left-aligned. The text and the
// blanks are printed each from where they lie rather than put together in a line first: a line just
// written and read back at once is slow to read.
void PrintFitted(Screen& screen, int row, int col, std::string_view text, int width, bool right_align, int fg,
                 int bg) {
  if (width <= 0) return;
  // Capped at the length of kBlankLine, which supplies the padding. With width 5, "42" leaves
  // three blanks, printed before it when right-aligned and after it otherwise.
  const size_t size = std::min<size_t>(static_cast<size_t>(width), Screen::kCols);
  text = text.substr(0, size);
  const std::string_view blanks = std::string_view(kBlankLine).substr(0, size - text.size());
  screen.SetColor(fg, bg);
  screen.Locate(row, col);
  // The second print carries on at the cursor where the first one stopped, so nothing may move the
  // cursor between them.
  screen.Print(right_align ? blanks : text);
  screen.Print(right_align ? text : blanks);
}

int ListCodeOf(const SectionState& state, int record, int field) {
  int type = state.RecordType[record];
  if (type >= static_cast<int>(state.FieldListCode.size())) return kListPlain;
  const std::vector<int32_t>& codes = state.FieldListCode[type];
  return field < static_cast<int>(codes.size()) ? codes[field] : kListPlain;
}

const CatalogueEntry& CatalogueOf(const SectionState& state, int record, int field) {
  // Returned by reference, so the empty entry has to outlive the call.
  static const CatalogueEntry kNone;
  int type = state.RecordType[record];
  if (type >= static_cast<int>(state.FieldCatalogue.size())) return kNone;
  const std::vector<CatalogueEntry>& entries = state.FieldCatalogue[type];
  return field < static_cast<int>(entries.size()) ? entries[field] : kNone;
}

// TextCell returns a reference to this when the cell does not exist, so callers need no check of
// their own.
const std::string kEmptyText;

const std::string& TextCell(const SectionState& state, int record, int column) {
  if (record < 0 || static_cast<size_t>(record) >= state.TextGrid.size()) return kEmptyText;
  const std::vector<std::string>& row = state.TextGrid[record];
  return column >= 0 && static_cast<size_t>(column) < row.size() ? row[column] : kEmptyText;
}

int64_t ValueOf(const SectionState& state, int record, int field) {
  if (record >= state.FieldValues.Rows() || field >= state.FieldValues.Cols()) return 0;
  return state.FieldValues(record, field);
}

// Two steps: the value picks a row of AuxTable, and that row's first number picks a name in value
// list 1. A value without a usable row is shown as itself, while a number outside the list's range
// is shown in place of the name.
std::string AuxTableText(const SectionState& state, int64_t value) {
  if (value < 0 || value >= 109 || value >= static_cast<int64_t>(state.AuxTable.size()) ||
      state.AuxTable[value].empty()) {
    return std::to_string(value);
  }
  int64_t building = state.AuxTable[value][0];
  if (building >= 0 && building < 136) return state.ValueLists.Get(1, static_cast<int>(building));
  return std::to_string(building);
}

// Upper-case hexadecimal with at least `digits` digits.
std::string UpperHex(uint64_t value, int digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  // The body runs once even for zero, which gives "0" rather than an empty text. Padding only adds
  // digits: 42 with four digits is "002A", and 300 with two is still "12C".
  do {
    hex.insert(hex.begin(), kDigits[value & 15]);
    value >>= 4;
  } while (value != 0);
  if (static_cast<int>(hex.size()) < digits) hex.insert(0, static_cast<size_t>(digits) - hex.size(), '0');
  return hex;
}

int PageStart(int current, int page) {
  // The integer division drops the place within the page: with a page of 33, record 40 gives 33
  // and record 32 gives 0.
  return page * (current / page);
}

// The fields of the current record that the field column shows: from the page's first field on, as
// many as the record has there.
struct FieldPage {
  int start = 0;
  int count = 0;
  // Points into the state's FieldCatalogue, or is null without an entry for the type. Comparing it
  // with the last pass's pointer tells whether the names belong to the same record type.
  const std::vector<CatalogueEntry>* catalogue = nullptr;  // the names and comments of the record type

  const CatalogueEntry& Entry(int field) const {
    static const CatalogueEntry kNone;
    return catalogue && field >= 0 && field < static_cast<int>(catalogue->size()) ? (*catalogue)[field]
                                                                                  : kNone;
  }
};

FieldPage CurrentFieldPage(const SectionState& state) {
  FieldPage page;
  page.start = PageStart(state.CurrentField, kFieldRows);
  // A record has fields 0 up to its last one, so the fields that exist are found by halving.
  int high = kFieldRows;
  // Fields before count are known to exist and those from high on are known not to, until the two
  // meet. With 10 fields on the page the probes are 12, 6, 9, 11 and 10, and count ends at 10.
  while (page.count < high) {
    const int middle = (page.count + high) / 2;
    if (state.HasField(state.CurrentRecord, page.start + middle)) {
      page.count = middle + 1;
    } else {
      high = middle;
    }
  }
  // The record type is looked up only once a field has been found, so a page without fields keeps
  // a null catalogue.
  if (page.count > 0) {
    const int type = state.RecordType[state.CurrentRecord];
    if (type < static_cast<int>(state.FieldCatalogue.size())) page.catalogue = &state.FieldCatalogue[type];
  }
  return page;
}

// What a browse loop's last pass printed where rows depend on the highlight. After a key that only
// moves the highlight or the focus, the section's names, colours and values are as that pass printed
// them: of the rows of the same page, only the one the highlight left and the one it reached change.
struct Shown {
  bool only_moved = false;  // nothing but the highlight and the focus changed since the last pass
  // The -1 values match no real page or row, and only_moved starts false, so the first pass prints
  // everything.
  int record_start = -1, record = -1;
  int field_start = -1, field_count = -1, field = -1, focus = -1;
  const std::vector<CatalogueEntry>* catalogue = nullptr;
};

// A key missing from this list counts as one that may have changed names, colours or values, which
// costs a full print but leaves no stale row.
bool OnlyMoves(int key) {
  switch (key) {
    case kKeyUp:
    case kKeyDown:
    case kKeyPgUp:
    case kKeyPgDn:
    case kKeyHome:
    case kKeyEnd:
    case kKeyLeft:
    case kKeyRight:
      return true;
    default:
      return false;
  }
}

void DrawRecordRow(Editor& editor, int r, int row) {
  const SectionState& state = editor.state;
  int fg = 0, bg = 0;
  // Rows past the last record are printed as blanks on black, which wipes names left by a longer
  // page. A row that is both current and the copy source gets a colour of its own, so neither mark
  // hides the other.
  if (r <= state.LastRecord) {
    if (r == state.CurrentRecord) {
      bg = r == state.CopySource ? 6 : 7;
    } else if (r == state.CopySource) {
      bg = 3;
    } else {
      fg = r < static_cast<int>(state.RecordColour.size()) ? state.RecordColour[r] : 7;
    }
  }
  std::string_view name = r <= state.LastRecord ? std::string_view(state.RecordName(r)) : std::string_view();
  PrintFitted(editor.screen(), row, kRecordColumn, name, kRecordWidth, false, fg, bg);
}

// `shown` (when given) tells which rows show their record already.
void DrawRecordList(Editor& editor, const Shown* shown = nullptr) {
  const SectionState& state = editor.state;
  const int start = PageStart(state.CurrentRecord, kRecordPage);
  if (shown != nullptr && shown->only_moved && shown->record_start == start) {
    // Both rows lie on this page because its start is unchanged. When only the field or the focus
    // moved they are the same row, which is then printed twice with the same result.
    for (int r : {shown->record, state.CurrentRecord}) DrawRecordRow(editor, r, 2 + r - start);
  } else {
    for (int i = 0; i < kRecordRows; ++i) DrawRecordRow(editor, start + i, 2 + i);
  }
}

// True when the rows of the field column other than the current field's and the one the highlight
// left show what this page would print there.
bool OnlyHighlightMoved(const Shown* shown, const FieldPage& page) {
  return shown != nullptr && shown->only_moved && shown->field_start == page.start &&
         shown->field_count == page.count && shown->catalogue == page.catalogue;
}

void DrawFieldNames(Editor& editor, const Shown* shown = nullptr) {
  const SectionState& state = editor.state;
  Screen& screen = editor.screen();
  const FieldPage page = CurrentFieldPage(state);
  const bool few = OnlyHighlightMoved(shown, page);
  for (int i = 0; i < page.count; ++i) {
    int f = page.start + i;
    bool current = f == state.CurrentField;
    // The focus needs no check here, since only the current name's background depends on it and
    // that row is always printed.
    if (few && !current && f != shown->field) continue;
    std::string_view name = page.Entry(f).name;
    name = name.substr(0, std::min<size_t>(name.size(), kFieldWidth));
    // Only the name itself is printed. The rest of the row, and the rows past the last field, are
    // filled by DrawValueRows, so changed names need the values drawn again as well.
    PrintAt(screen, 2 + i, kFieldColumn, name, current ? 0 : 7, current ? 8 - state.Focus : 0);
  }
}

void DrawInfoPanel(Editor& editor) {
  const SectionState& state = editor.state;
  Screen& screen = editor.screen();
  // The hex, offset and comment lookups are made only for a field the record has; otherwise the
  // panel is blanked.
  bool exists = state.HasField(state.CurrentRecord, state.CurrentField);
  std::string hex = exists ? HexText(editor, state.CurrentField) : std::string();
  std::string offset = exists ? OffsetText(editor, state.CurrentField) : std::string();
  PrintAt(screen, kHexRow, kFieldColumn, "Hex: ", 7, 0);
  PrintFitted(screen, kHexRow, kFieldColumn + 5, hex, kHexWidth, false, 7, 0);
  PrintAt(screen, kOffsetRow, kFieldColumn, "Offset: ", 7, 0);
  PrintFitted(screen, kOffsetRow, kFieldColumn + 8, offset, kOffsetWidth, false, 7, 0);
  CommentLines(editor,
               exists ? CatalogueOf(state, state.CurrentRecord, state.CurrentField).comment : std::string());
}

// Declared ahead because DrawBrowsePass uses it, while the definition stands in the later unnamed
// namespace, which is the same one within this source.
void DrawValueRows(Editor& editor, ValueTextFn value_text, const Shown* shown);

// One pass of a browse loop: the whole browse screen but for the rows that show their text already.
void DrawBrowsePass(Editor& editor, ValueTextFn value_text, Shown& shown) {
  const SectionState& state = editor.state;
  DrawRecordList(editor, &shown);
  DrawFieldNames(editor, &shown);
  DrawInfoPanel(editor);
  DrawValueRows(editor, value_text, &shown);
  const FieldPage page = CurrentFieldPage(state);
  // Stored only after the drawing, which has to compare against the previous pass's values.
  shown.record_start = PageStart(state.CurrentRecord, kRecordPage);
  shown.record = state.CurrentRecord;
  shown.field_start = page.start;
  shown.field_count = page.count;
  shown.catalogue = page.catalogue;
  shown.field = state.CurrentField;
  shown.focus = state.Focus;
}

Place BrowseLoop(Editor& editor, ValueTextFn value_text, bool enter_reserved) {
  // Local to the loop, so entering the browse screen again starts with a full print.
  Shown shown;
  for (;;) {
    DrawBrowsePass(editor, value_text, shown);
    // With enter_reserved, Enter is handed to DispatchKey as a reserved key and acted on below,
    // where the focus decides between editing the value and renaming the record.
    DispatchResult result = enter_reserved ? DispatchKey(editor, {kKeyEnter}) : DispatchKey(editor);
    if (result.leave) return *result.leave;
    shown.only_moved = OnlyMoves(result.key);
    if (enter_reserved && result.key == kKeyEnter) {
      if (editor.state.Focus == 1) {
        ValueEntry(editor, 0);
      } else {
        RenameCurrentRecord(editor);
      }
    }
    if (editor.layout != nullptr && editor.layout->after_key != nullptr) {
      editor.layout->after_key(editor);
      // The section's hook may have changed any value or name, so even after a cursor key the next
      // pass prints everything. This has to follow the assignment from OnlyMoves, which would
      // overwrite it.
      shown.only_moved = false;
    }
  }
}

}  // namespace

void DrawBrowseFrames(Editor& editor) {
  Screen& screen = editor.screen();
  screen.SetColor(15, 0);
  // Frame takes the column before the row, unlike Locate. The borders lie just outside the text:
  // records fill columns 3..35 and rows 2..35, fields columns 38..98 and rows 2..26, so a change
  // to the size constants has to be matched here.
  screen.Frame(2, 1, 36, 36, 1);
  screen.Frame(37, 1, 99, 27, 1);
  screen.Frame(37, 28, 99, 36, 1);
}

void DrawBrowseScreen(Editor& editor) {
  Screen& screen = editor.screen();
  screen.SetColor(15, 0);
  screen.Cls();
  DrawBrowseFrames(editor);
  CommandBar(editor, editor.state.CopySource != kNoCopySource ? 1 : 0);
}

void CommandBar(Editor& editor, int mode) {
  Screen& screen = editor.screen();
  const BarItem* items = mode == 1 ? kCopyBar : kNormalBar;
  for (int i = 0; i < 5; ++i) {
    int col = kBarColumn + i * kBarItemWidth;
    // Item 3 is View only in the normal bar; in the copy bar the same place holds Insert, which is
    // not dimmed.
    bool no_view = mode != 1 && i == 3 && editor.state.ViewKind == 0;
    PrintAt(screen, kBarRow, col, items[i].letter, no_view ? 8 : 15, 0);
    // Padded to the item's full width so that switching bars leaves no letters of a longer word
    // behind.
    PrintFitted(screen, kBarRow, col + 1, items[i].rest, kBarItemWidth - 1, false, 8, 0);
  }
}

void CommentLines(Editor& editor, const std::string& text) {
  Screen& screen = editor.screen();
  std::string_view rest = text;
  // Every line is printed even when the text has run out, which clears the previous comment. Text
  // that does not fit the five lines is not shown.
  for (int line = 0; line < kCommentLines; ++line) {
    size_t take = rest.size();
    if (rest.size() > kFieldWidth) {
      size_t breaker = rest.substr(0, kFieldWidth).find_last_of(" -&");
      // The break comes after the blank, hyphen or ampersand, which stays on the upper line: one
      // at index 57 puts 58 characters there. Without any, the text is cut at the full width.
      take = breaker == std::string_view::npos ? kFieldWidth : breaker + 1;
    }
    PrintFitted(screen, kCommentRow + line, kFieldColumn, rest.substr(0, take), kFieldWidth, false, 7, 0);
    rest.remove_prefix(take);
  }
}

std::string StandardValueText(const Editor& editor, int field) {
  const SectionState& state = editor.state;
  int record = state.CurrentRecord;
  int64_t value = ValueOf(state, record, field);
  int code = ListCodeOf(state, record, field);
  switch (code) {
    case kListPlain:
      return std::to_string(value);
    case kListAuxTable:
      return AuxTableText(state, value);
    case kListText:
      // For a text field edit_kind is the column of TextGrid that holds its text.
      return TrimBlanks(TextCell(state, record, state.SpecOf(record, field).edit_kind));
    // The value is itself a record number, shown as that record's name; out of range or unnamed,
    // it stays a number.
    case kListRecordName:
      if (value >= 0 && value <= state.LastNameRow() &&
          !TextCell(state, static_cast<int>(value), 0).empty()) {
        return TextCell(state, static_cast<int>(value), 0);
      }
      return std::to_string(value);
    default:
      // Any other code is the number of a value list. An empty entry falls back to the number, so
      // the row does not look blank.
      if (value >= 0 && value <= state.ValueListMax) {
        const std::string& entry = state.ValueLists.Get(code, static_cast<int>(value));
        if (!entry.empty()) return entry;
      }
      return std::to_string(value);
  }
}

std::string PlainValueText(const Editor& editor, int field) {
  return std::to_string(ValueOf(editor.state, editor.state.CurrentRecord, field));
}

std::string HexText(const Editor& editor, int field) {
  const SectionState& state = editor.state;
  int record = state.CurrentRecord;
  const FieldSpecEntry& field_spec = state.SpecOf(record, field);
  if (IsNumericWidth(field_spec.width)) {
    int bytes = field_spec.width < 0 ? -field_spec.width : field_spec.width;
    // Cuts the sign extension of a negative value down to the field's own bytes: -1 in a two-byte
    // field shows as FFFF, not sixteen digits. The shift requires a width below eight bytes.
    uint64_t mask = (uint64_t{1} << (8 * bytes)) - 1;
    return UpperHex(static_cast<uint64_t>(ValueOf(state, record, field)) & mask, 2 * bytes);
  }
  if (!IsTextWidth(field_spec.width)) return {};
  const std::string& text = TextCell(state, record, field_spec.edit_kind);
  std::string hex;
  // Two digits a byte, so the panel has room for the first 28 bytes; bytes past the end of the
  // stored text show as 00.
  int shown = std::min(field_spec.width, kHexWidth / 2);
  hex.reserve(2 * shown);
  for (int i = 0; i < shown; ++i) {
    // The cast to an unsigned byte keeps characters above 127 from widening to a negative number
    // and printing more than two digits.
    uint8_t byte = i < static_cast<int>(text.size()) ? static_cast<uint8_t>(text[i]) : 0;
    hex += UpperHex(byte, 2);
  }
  return hex;
}

std::string OffsetText(const Editor& editor, int field) {
  const SectionState& state = editor.state;
  int record = state.CurrentRecord;
  uint32_t position = state.FieldPositions(record, field);
  // Measured from the record's field 0: position 1000 in a record whose first field is at 990
  // reads "1000 (+A)", decimal first and hexadecimal in the brackets.
  uint32_t into_record = position - state.FieldPositions(record, 0);
  return std::to_string(position) + " (+" + UpperHex(into_record, 1) + ")";
}

// The first rule that applies wins: plain numbers, then the section's own text, then a dependent
// list, then the standard text. A section's value_text returns nothing for fields it leaves to the
// later rules.
std::string SectionValueText(const Editor& editor, int field) {
  const SectionLayout* layout = editor.layout;
  if (layout == nullptr) return StandardValueText(editor, field);
  if (layout->browse == BrowseKind::PlainNumbers) return PlainValueText(editor, field);
  if (layout->value_text) {
    if (std::optional<std::string> text = layout->value_text(editor, field)) return *std::move(text);
  }
  const SectionState& state = editor.state;
  if (const DependentListDef* list = DependentListOf(*layout, state.TypeOf(state.CurrentRecord), field)) {
    return DependentValueText(state, *list);
  }
  return StandardValueText(editor, field);
}

void DrawBrowse(Editor& editor, bool records, bool names, bool values) {
  if (records) DrawRecordList(editor);
  if (names) DrawFieldNames(editor);
  if (values) DrawValueColumn(editor, SectionValueText);
  // Printed whatever the flags say, since it depends on the record, the field and the value alike.
  DrawInfoPanel(editor);
}

void DrawValueColumn(Editor& editor, ValueTextFn value_text) {
  DrawValueRows(editor, value_text, nullptr);
}

namespace {

// The values of the other rows are another record's, or in another colour, after a move of the
// record or of the focus: then every row is printed.
void DrawValueRows(Editor& editor, ValueTextFn value_text, const Shown* shown) {
  const SectionState& state = editor.state;
  Screen& screen = editor.screen();
  const FieldPage page = CurrentFieldPage(state);
  const bool few =
      OnlyHighlightMoved(shown, page) && shown->record == state.CurrentRecord && shown->focus == state.Focus;
  for (int i = 0; i < kFieldRows; ++i) {
    int f = page.start + i;
    bool current = f == state.CurrentField;
    if (few && !current && f != shown->field) continue;
    // Values turn from grey 7 to bright 15 when the focus is 1, which is why a change of focus
    // reprints the whole column.
    int fg = current ? 0 : state.Focus * 8 + 7;
    int bg = current ? 8 - state.Focus : 0;
    if (i >= page.count) {
      PrintFitted(screen, 2 + i, kFieldColumn, "", kFieldWidth, false, fg, bg);
      continue;
    }
    int name_length = static_cast<int>(std::min<size_t>(page.Entry(f).name.size(), kFieldWidth));
    // Starts right after the name and fills the row to its edge, so name and value never overlap.
    // A value too long for the space loses its end, and a name of full width leaves none, where
    // PrintFitted prints nothing.
    PrintFitted(screen, 2 + i, kFieldColumn + name_length, value_text(editor, f), kFieldWidth - name_length,
                true, fg, bg);
  }
}

}  // namespace

Place StandardBrowse(Editor& editor) {
  return BrowseLoop(editor, SectionValueText, false);
}

Place PlainBrowse(Editor& editor) {
  return BrowseLoop(editor, PlainValueText, true);
}

Place BrowseSection(Editor& editor) {
  const bool plain = editor.layout != nullptr && editor.layout->browse == BrowseKind::PlainNumbers;
  // The flag only decides who handles Enter; SectionValueText finds out for itself whether the
  // section shows plain numbers.
  return BrowseLoop(editor, SectionValueText, plain);
}

}  // namespace quord
