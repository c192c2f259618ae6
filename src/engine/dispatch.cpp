// The command dispatcher of the browse screen and the record commands behind its keys.
#include "engine/dispatch.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "engine/browse.h"
#include "engine/layout.h"
#include "engine/readers.h"
#include "engine/save.h"
#include "engine/value_entry.h"
#include "platform/keys.h"
#include "platform/program_end.h"

namespace quord {

namespace {

// Besides being the PgUp and PgDn step, the page sizes place an entry on screen: item n is edited
// on row n % page + 2.
constexpr int kRecordPage = 33;
constexpr int kFieldPage = 25;
constexpr int kNameColumn = 3;
constexpr int kHexInputRow = 29;
constexpr int kHexInputColumn = 43;
// Colour by value: the colours of the first 15 distinct values, in order of first appearance.
constexpr int kValueColours[] = {2, 7, 1, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15};
constexpr int kPositionRow = 35;  // F12: the last comment line of the info panel
constexpr int kPositionColumn = 38;

bool InCopyMode(const SectionState& state) {
  return state.CopySource != kNoCopySource;
}

// Both ends belong to the range; RestoreField uses it to refuse the backup.
bool IsSavedGamePart(int part_code) {
  return part_code >= 3 && part_code <= 22;
}

// A width may be negative, and its magnitude is the number of bytes.
int ByteCount(int width) {
  return std::abs(width);
}

// Signed, because budget changes subtract one length from another and may go below zero.
int NameLength(const std::string& name) {
  return static_cast<int>(name.size());
}

bool HasCell(const SectionState& state, int record, int field) {
  return record >= 0 && field >= 0 && record < state.FieldValues.Rows() && field < state.FieldValues.Cols();
}

// The rows of TextGrid are checked one by one, as each has its own number of columns.
bool HasTextColumn(const SectionState& state, int record, int column) {
  return record >= 0 && record < static_cast<int>(state.TextGrid.size()) && column >= 0 &&
         column < static_cast<int>(state.TextGrid[record].size());
}

// The name group of a record whose name may be edited, swapped or restored, or -1.
int EditableGroup(const SectionState& state, int record) {
  // Callers take -1 as "leave this name alone": no names in this section, a record without a
  // group, a fixed name, or a group without a budget.
  if (state.NameMode == 0 || record < 0 || record >= static_cast<int>(state.NameGroup.size())) return -1;
  int group = state.NameGroup[record];
  if (group == kFixedNameGroup || group < 0 || group >= static_cast<int>(state.NameBudget.size())) return -1;
  return group;
}

void EndCopyMode(Editor& editor) {
  editor.state.CopySource = kNoCopySource;
  CommandBar(editor, 0);
}

// ---- restoring ----

// Column 0 of a TextGrid row takes a stored column; the group's budget follows the length.
void RestoreNameRow(SectionState& state, int row, int group, int column) {
  if (!HasTextColumn(state, row, column)) return;
  std::vector<std::string>& names = state.TextGrid[row];
  // NameBudget holds the characters the group has left, so it must change before names[0] is
  // overwritten. Going from 8 characters back to 5 adds 3 to it.
  state.NameBudget[group][0] += NameLength(names[0]) - NameLength(names[column]);
  names[0] = names[column];
}

void RestoreName(SectionState& state, int record, int column) {
  int group = EditableGroup(state, record);
  int row = state.NameRowOf(record);
  if (group >= 0 && row >= 0) RestoreNameRow(state, row, group, column);
}

void RestoreAllNames(SectionState& state) {
  if (state.NameMode == 0) return;
  if (state.NameMode != kSeparateNameList) {
    // Column 2 is the backup text; column 1, which RestoreRecord can also ask for, is the loaded
    // one.
    for (int r = 0; r <= state.LastRecord; ++r) RestoreName(state, r, 2);
    return;
  }
  // In a separate name list the rows are not the records, so every row is restored once, all
  // charged to the group of the current record.
  int group = EditableGroup(state, state.CurrentRecord);
  if (group < 0 || state.NameRowOf(state.CurrentRecord) < 0) return;
  for (int row = 0; row < static_cast<int>(state.TextGrid.size()); ++row)
    RestoreNameRow(state, row, group, 2);
}

// ---- copy mode ----

void SwapNames(SectionState& state, int a, int b) {
  // With NameMode 127 a record's name follows its field, which the swap exchanges; exchanging the
  // TextGrid rows as well would rename two building types in the executable.
  if (state.NameMode == kSeparateNameList) return;
  // Both names must be editable, otherwise neither moves. With NameMode 0 this ends here, and a
  // name held in a text field is swapped with the other fields.
  int group_a = EditableGroup(state, a);
  int group_b = EditableGroup(state, b);
  if (group_a < 0 || group_b < 0 || !HasTextColumn(state, a, 0) || !HasTextColumn(state, b, 0)) return;
  std::string& name_a = state.TextGrid[a][0];
  std::string& name_b = state.TextGrid[b][0];
  if (group_a != group_b) {
    // Each group pays for the name it receives. If a has 10 characters and b has 6, the group of a
    // gains 4 and the group of b loses 4. Within one group the total stays the same.
    int difference = NameLength(name_a) - NameLength(name_b);
    state.NameBudget[group_a][0] += difference;
    state.NameBudget[group_b][0] -= difference;
  }
  name_a.swap(name_b);
}

// Walks the fields of `record`'s type; calls numeric(f) for stored numbers and text(column) for
// texts; fields of width 0 are skipped.
template <typename Numeric, typename Text>
void ForEachStoredField(const SectionState& state, int record, Numeric numeric, Text text) {
  // The type of this one record decides which fields are visited, so callers that work on two
  // records must check that the other one has the cell or column too.
  int last = state.LastFieldOf(record);
  for (int f = 0; f <= last; ++f) {
    const FieldSpecEntry& field_spec = state.SpecOf(record, f);
    if (IsNumericWidth(field_spec.width)) {
      numeric(f);
    } else if (IsTextWidth(field_spec.width)) {
      // For a text field edit_kind is its TextGrid column, not a kind of entry.
      text(field_spec.edit_kind);
    }
  }
}

// ---- the keys ----

void MoveVertically(SectionState& state, int key) {
  bool fields = state.Focus == 1;
  // A reference to whichever position has the focus, so one set of key rules moves both lists. Up
  // and Down wrap around at the ends, while PgUp and PgDn stop there: from 20 with last 30, PgDn
  // in the field list gives 30, not 45.
  int& current = fields ? state.CurrentField : state.CurrentRecord;
  int last = fields ? state.LastFieldOf(state.CurrentRecord) : state.LastRecord;
  int page = fields ? kFieldPage : kRecordPage;
  switch (key) {
    case kKeyUp:
      current = current <= 0 ? last : current - 1;
      break;
    case kKeyDown:
      current = current >= last ? 0 : current + 1;
      break;
    case kKeyPgUp:
      current = std::max(0, current - page);
      break;
    case kKeyPgDn:
      current = std::min(last, current + page);
      break;
    case kKeyHome:
      current = 0;
      break;
    case kKeyEnd:
      current = last;
      break;
  }
}

// How many characters the entry of a text field takes: its width, or fewer where the layout keeps
// room for the zero byte that ends it.
int InputLength(const Editor& editor, int record, int field, int width) {
  const SectionLayout* layout = editor.layout;
  const int type = editor.state.TypeOf(record);
  if (layout == nullptr || type < 0 || type >= static_cast<int>(layout->types.size())) return width;
  const std::span<const FieldDef> fields = layout->types[static_cast<size_t>(type)].fields;
  if (field < 0 || field >= static_cast<int>(fields.size())) return width;
  const int length = fields[static_cast<size_t>(field)].input_length;
  // An input_length of 0 or one not below the width leaves the full width: 19 in a field of width
  // 20 gives 19, and 0 gives 20.
  return length > 0 && length < width ? length : width;
}

// The text of a text field typed at a column and row, padded with zero bytes to the field's width.
void TypeText(Editor& editor, int field, const FieldSpecEntry& field_spec, int column, int row) {
  SectionState& state = editor.state;
  if (!HasTextColumn(state, state.CurrentRecord, field_spec.edit_kind)) return;
  std::string& text = state.TextGrid[state.CurrentRecord][field_spec.edit_kind];
  const int length = InputLength(editor, state.CurrentRecord, field, field_spec.width);
  // A negative column asks for right alignment against column 99: a length of 20 starts at column
  // 79.
  std::string typed = LineInput(editor, text.substr(0, static_cast<size_t>(length)),
                                column < 0 ? 99 - length : column, row, length, InputMode::Text, 14, 1);
  // The stored text must keep exactly the field's width, so a shorter entry is filled up with zero
  // bytes.
  typed.resize(field_spec.width, '\0');
  text = std::move(typed);
}

void EditTextField(Editor& editor, const FieldSpecEntry& field_spec) {
  const SectionState& state = editor.state;
  // Field 27 is the third of the second page and is edited on row 27 % 25 + 2 = 4.
  TypeText(editor, state.CurrentField, field_spec, -1, state.CurrentField % kFieldPage + 2);
}

// A section whose record names are a text field of the record (a craft's or an agent's name, kept
// in TextGrid column 0) edits that field in place in the record list; no name block is involved.
bool RenameTextName(Editor& editor) {
  // True means the name was handled here, and RenameCurrentRecord then leaves the name groups and
  // budgets untouched. Sections with a NameMode other than 0 are turned away at once.
  const SectionState& state = editor.state;
  const int record = state.CurrentRecord;
  if (state.NameMode != 0 || record < 0 || record > state.LastRecord) return false;
  for (int f = 0; f <= state.LastFieldOf(record); ++f) {
    const FieldSpecEntry field_spec = state.SpecOf(record, f);
    // The name is the first text field kept in column 0; other text fields are passed over.
    if (!IsTextWidth(field_spec.width) || field_spec.edit_kind != 0) continue;
    TypeText(editor, f, field_spec, kNameColumn, record % kRecordPage + 2);
    DrawBrowseFrames(editor);
    return true;
  }
  return false;
}

// The section's own form of a copy-mode command, when it has one.
bool SectionRecordCommand(Editor& editor, RecordCommand command) {
  // False, also when the section has no hook, tells the caller to run the generic command instead.
  // The hook receives the copy source first and the current record second.
  const SectionLayout* layout = editor.layout;
  if (layout == nullptr || layout->record_command == nullptr) return false;
  return layout->record_command(editor, command, editor.state.CopySource, editor.state.CurrentRecord);
}

void EditCurrentField(Editor& editor) {
  const SectionState& state = editor.state;
  if (!state.HasField(state.CurrentRecord, state.CurrentField)) return;
  FieldSpecEntry field_spec = state.SpecOf(state.CurrentRecord, state.CurrentField);
  if (IsNumericWidth(field_spec.width)) {
    // For a numeric field edit_kind goes to ValueEntry as the kind of entry; a field whose width
    // is neither numeric nor text ignores Enter.
    ValueEntry(editor, field_spec.edit_kind);
  } else if (IsTextWidth(field_spec.width)) {
    EditTextField(editor, field_spec);
  }
}

void HexInput(Editor& editor) {
  SectionState& state = editor.state;
  if (!state.HasField(state.CurrentRecord, state.CurrentField)) return;
  int width = state.SpecOf(state.CurrentRecord, state.CurrentField).width;
  if (!IsNumericWidth(width)) return;
  // Enter always hands back 2 x width bytes, so the empty text handed back by Esc tells them apart.
  const std::string kEscaped;
  // Two hex digits stand for each byte, so a field of 2 bytes takes 4.
  std::string typed =
      LineInput(editor, kEscaped, kHexInputColumn, kHexInputRow, 2 * ByteCount(width), InputMode::Hex, 14, 1);
  if (typed == kEscaped) return;
  // What was typed ends at the first zero byte; the padding after it must not reach ParseHex.
  state.FieldValues(state.CurrentRecord, state.CurrentField) = ParseHex(typed.substr(0, typed.find('\0')));
}

void RestoreKey(Editor& editor, bool from_backup) {
  SectionState& state = editor.state;
  // The focus decides the scope: one field in the field list, the whole record in the record list.
  if (state.Focus == 1) {
    RestoreField(editor, state.CurrentRecord, state.CurrentField, from_backup);
  } else {
    RestoreRecord(editor, state.CurrentRecord, from_backup);
  }
}

// In the field list this takes one value into Clipboard and leaves copy mode; in the record list
// it only remembers the record, whose contents are read when the swap, paste or insert is done.
void CopyKey(Editor& editor) {
  SectionState& state = editor.state;
  if (state.Focus == 1) {
    if (HasCell(state, state.CurrentRecord, state.CurrentField)) {
      state.Clipboard = state.FieldValues(state.CurrentRecord, state.CurrentField);
    }
    if (InCopyMode(state)) EndCopyMode(editor);
  } else {
    state.CopySource = state.CurrentRecord;
    CommandBar(editor, 1);
  }
}

void SaveKey(Editor& editor, bool mirror) {
  SectionState& state = editor.state;
  // In copy mode both save keys swap the two records and write nothing to disk; saving needs copy
  // mode to be ended first.
  if (InCopyMode(state)) {
    if (!SectionRecordCommand(editor, RecordCommand::Swap))
      SwapRecords(editor, state.CurrentRecord, state.CopySource);
    EndCopyMode(editor);
  } else if (mirror) {
    SaveChanges(editor, 0);
  } else {
    SaveChanges(editor, 0, SaveInto::SectionFileOnly);
  }
}

// A paste does not end copy mode, so one source can be pasted onto several records in turn.
// Outside copy mode the value in Clipboard goes into the current field.
void PasteKey(Editor& editor) {
  SectionState& state = editor.state;
  if (InCopyMode(state)) {
    if (!SectionRecordCommand(editor, RecordCommand::Paste))
      PasteRecord(editor, state.CopySource, state.CurrentRecord);
  } else if (HasCell(state, state.CurrentRecord, state.CurrentField)) {
    state.FieldValues(state.CurrentRecord, state.CurrentField) = state.Clipboard;
  }
}

void InsertKey(Editor& editor) {
  SectionState& state = editor.state;
  // Inserting a record at its own place does nothing and leaves copy mode on, so another target
  // can still be chosen.
  if (!InCopyMode(state) || state.CurrentRecord == state.CopySource) return;
  if (!SectionRecordCommand(editor, RecordCommand::Insert))
    InsertRecord(editor, state.CopySource, state.CurrentRecord);
  EndCopyMode(editor);
}

void ViewKey(Editor& editor) {
  const int kind = editor.state.ViewKind;
  // ViewKind indexes editor.views, and values below 1 mean the section has no view. The screen is
  // drawn anew afterwards because a view may have drawn over it.
  if (kind < 1 || kind >= static_cast<int>(editor.views.size())) return;
  if (editor.views[kind] != nullptr) editor.views[kind](editor);
  DrawBrowseScreen(editor);
}

// Printed on the last comment line of the info panel, which the next pass draws again; printed
// where the last drawing ended (column 99) the numbers would run into the frames, which stay.
void ShowPosition(Editor& editor) {
  Screen& screen = editor.screen();
  screen.Locate(kPositionRow, kPositionColumn);
  int record = editor.state.CurrentRecord;
  // A number that is not negative gets a leading blank in the place of its sign.
  screen.PrintZone((record >= 0 ? " " : "") + std::to_string(record));
  screen.PrintInt(editor.state.CurrentField);
  // The numbers are gone with the next drawing, so the pause gives time to read them.
  editor.console.Pause(2000);
}

void CloseRequest(Editor& editor) {
  // Closing leaves the program through an exception, past the browse loop, whereas Esc only hands
  // a place back to that loop. Any answer other than 1 keeps the user here.
  if (LeaveCheck(editor) == 1) throw ProgramExit{};
  DrawBrowseFrames(editor);
}

void ExtendedCommand(Editor& editor, int key) {
  SectionState& state = editor.state;
  switch (key) {
    case kKeyUp:
    case kKeyDown:
    case kKeyPgUp:
    case kKeyPgDn:
    case kKeyHome:
    case kKeyEnd:
      MoveVertically(state, key);
      break;
    case kKeyLeft:
      state.Focus = 0;
      break;
    case kKeyRight:
      state.Focus = 1;
      // Record types can differ in their number of fields, and moving through the records leaves
      // CurrentField alone. If it stands at 12 and this record ends at field 7, it becomes 7.
      state.CurrentField = std::min(state.CurrentField, state.LastFieldOf(state.CurrentRecord));
      break;
    case kKeyF12:
      ShowPosition(editor);
      break;
    case kKeyClose:
      CloseRequest(editor);
      break;
  }
}

// These commands act on the current field, so they are ignored while the record list has the
// focus.
void FieldListOnly(Editor& editor, void (*command)(Editor&)) {
  if (editor.state.Focus == 1) command(editor);
}

void PlainCommand(Editor& editor, int key, DispatchResult& result) {
  SectionState& state = editor.state;
  bool fields = state.Focus == 1;
  switch (key) {
    case kKeyEnter:
      if (fields) {
        EditCurrentField(editor);
      } else {
        RenameCurrentRecord(editor);
      }
      break;
    case kKeyEsc:
      // The only key here that fills result.leave; the browse loop learns from it that the user
      // wants to go back to the menu of the part.
      if (LeaveCheck(editor) == 1) result.leave = PartMenuOf(state.PartCode);
      break;
    // Small r goes back to the values as loaded, capital R to the backup; for the other letters
    // both cases do the same.
    case 'r':
      RestoreKey(editor, false);
      break;
    case 'R':
      RestoreKey(editor, true);
      break;
    case kKeyCtrlR:
      RestoreEverything(editor);
      break;
    case 'c':
    case 'C':
      CopyKey(editor);
      break;
    case 's':
    case 'S':
      SaveKey(editor, true);
      break;
    case kKeyCtrlS:
      SaveKey(editor, false);
      break;
    case 'p':
    case 'P':
      PasteKey(editor);
      break;
    case 'i':
    case 'I':
      InsertKey(editor);
      break;
    case 'd':
    case 'D':
      EndCopyMode(editor);
      break;
    case '+':
      // Here the kind of entry is fixed by the key, where Enter takes it from the field's own
      // edit_kind.
      FieldListOnly(editor, [](Editor& e) { ValueEntry(e, 1); });
      break;
    case '-':
      FieldListOnly(editor, [](Editor& e) { ValueEntry(e, 2); });
      break;
    case 'e':
    case 'E':
      FieldListOnly(editor, [](Editor& e) { ValueEntry(e, 0); });
      break;
    case 'l':
    case 'L':
      FieldListOnly(editor, [](Editor& e) { ValueEntry(e, 3); });
      break;
    case 'h':
    case 'H':
      FieldListOnly(editor, HexInput);
      break;
    case 'm':
    case 'M':
    case '?':
    case ',':
      // Works in both lists, so the number passed tells ValueEntry which one has the focus.
      ValueEntry(editor, fields ? 4096 : 4095);
      break;
    case 'u':
    case 'U':
      FieldListOnly(editor, ColourByValue);
      break;
    case kKeyCtrlU:
      state.RecordColour.assign(state.RecordColour.size(), 7);
      break;
    case 'v':
    case 'V':
      ViewKey(editor);
      break;
  }
}

}  // namespace

// Reads one key and carries it out, returning the key in either case so that the caller can act on
// it as well. Extended keys are handled before the reserved ones are looked up, so listing an
// extended key as reserved does not hold it back.
DispatchResult DispatchKey(Editor& editor, std::initializer_list<int> reserved_keys) {
  DispatchResult result;
  result.key = editor.console.ReadKey();
  if (IsExtendedKey(result.key)) {
    ExtendedCommand(editor, result.key);
    return result;
  }
  // A reserved key comes back without any effect here; the calling loop has to handle it.
  if (std::find(reserved_keys.begin(), reserved_keys.end(), result.key) != reserved_keys.end()) return result;
  PlainCommand(editor, result.key, result);
  return result;
}

void RenameCurrentRecord(Editor& editor) {
  if (RenameTextName(editor)) return;
  SectionState& state = editor.state;
  int record = state.CurrentRecord;
  int group = EditableGroup(state, record);
  int row = state.NameRowOf(record);
  if (group < 0 || row < 0 || !HasTextColumn(state, row, 0)) return;
  std::string& name = state.TextGrid[row][0];
  // A name may grow by what its group has left: 8 characters with a budget of 3 leave room for 11.
  int room = NameLength(name) + state.NameBudget[group][0];
  // LineInput needs at least one character of room.
  if (room < 1) return;
  std::string typed =
      LineInput(editor, name, kNameColumn, record % kRecordPage + 2, room, InputMode::Text, 14, 1);
  // The visible text ends at the first zero byte; a zero byte inside a name would split it in two
  // in the name block.
  std::string renamed = TrimBlanks(std::string_view(typed).substr(0, typed.find('\0')));
  // The old length is still needed here, so this comes before the new name is moved in. Shortening
  // 8 characters to 5 gives 3 back to the group, for any of its names to use.
  state.NameBudget[group][0] += NameLength(name) - NameLength(renamed);
  name = std::move(renamed);
  DrawBrowseFrames(editor);
}

void RestoreField(Editor& editor, int record, int field, bool from_backup) {
  SectionState& state = editor.state;
  // A saved game's backup is the executable, so it holds none of the saved game's values.
  if (from_backup && IsSavedGamePart(state.PartCode)) return;
  if (!state.HasField(record, field)) return;
  const FieldSpecEntry& field_spec = state.SpecOf(record, field);
  if (IsNumericWidth(field_spec.width)) {
    // Both sources have the layout of FieldValues but may be smaller; a cell the source does not
    // have keeps its present value.
    const Grid<int64_t>& source = from_backup ? state.BackupValues : state.LoadedValues;
    if (record < source.Rows() && field < source.Cols())
      state.FieldValues(record, field) = source(record, field);
  } else if (IsTextWidth(field_spec.width)) {
    // Each text is kept in three neighbouring columns: edited, loaded, backup. A field with
    // edit_kind 3 is restored from column 4 or, for the backup, column 5.
    int column = field_spec.edit_kind + (from_backup ? 2 : 1);
    if (HasTextColumn(state, record, column))
      state.TextGrid[record][field_spec.edit_kind] = state.TextGrid[record][column];
  }
}

void RestoreRecord(Editor& editor, int record, bool from_backup) {
  SectionState& state = editor.state;
  if (record < 0 || record > state.LastRecord) return;
  int last = state.LastFieldOf(record);
  for (int f = 0; f <= last; ++f) RestoreField(editor, record, f, from_backup);
  // Comes after the fields, because where a name follows a field of the record, NameRowOf has to
  // see the restored value to find the right row.
  RestoreName(state, record, from_backup ? 2 : 1);
}

void RestoreEverything(Editor& editor) {
  SectionState& state = editor.state;
  for (int r = 0; r <= state.LastRecord; ++r) {
    int last = state.LastFieldOf(r);
    for (int f = 0; f <= last; ++f) RestoreField(editor, r, f, true);
  }
  // Names are restored in one go at the end rather than record by record, since in a separate name
  // list several records can share a row.
  RestoreAllNames(state);
}

// Both must be existing records, as RecordColour is indexed without a check. Only edited values
// and texts change places; the loaded and backup copies stay, so a later restore gives each
// position its own contents back.
void SwapRecords(Editor& editor, int a, int b) {
  SectionState& state = editor.state;
  if (a == b) return;
  SwapNames(state, a, b);
  ForEachStoredField(
      state, a,
      [&](int f) {
        // The fields are those of record a's type; one that b has no cell for stays where it is.
        if (HasCell(state, b, f)) std::swap(state.FieldValues(a, f), state.FieldValues(b, f));
      },
      [&](int column) {
        if (HasTextColumn(state, a, column) && HasTextColumn(state, b, column)) {
          state.TextGrid[a][column].swap(state.TextGrid[b][column]);
        }
      });
  // The colour goes with the contents, so a marked record can still be followed after a swap or an
  // insert.
  std::swap(state.RecordColour[a], state.RecordColour[b]);
}

// The type of the target decides which fields are copied. Names that belong to a name group are
// not copied, so no budget changes; a name that is a text field is copied with the rest.
void PasteRecord(Editor& editor, int from, int to) {
  SectionState& state = editor.state;
  if (from == to) return;
  ForEachStoredField(
      state, to,
      [&](int f) {
        if (HasCell(state, from, f)) state.FieldValues(to, f) = state.FieldValues(from, f);
      },
      [&](int column) {
        if (HasTextColumn(state, from, column) && HasTextColumn(state, to, column)) {
          state.TextGrid[to][column] = state.TextGrid[from][column];
        }
      });
  state.RecordColour[to] = state.RecordColour[from];
}

void InsertRecord(Editor& editor, int from, int to) {
  if (from == to) return;
  int step = to > from ? 1 : -1;
  // Swapping neighbours step by step moves the record and keeps the order of those it passes. From
  // 2 to 5 the swaps are 2-3, 3-4 and 4-5: the record ends at 5, and the former 3, 4 and 5 move to
  // 2, 3 and 4. One direct swap would put the former 5 at 2.
  for (int k = from; k != to; k += step) SwapRecords(editor, k, k + step);
}

void ColourByValue(Editor& editor) {
  SectionState& state = editor.state;
  // Clears the old colours first, so records that get none below are left at 7.
  state.RecordColour.assign(state.RecordColour.size(), 7);
  int field = state.CurrentField;
  if (state.LastRecord < 0 || !HasCell(state, state.CurrentRecord, field)) return;
  int64_t known[std::size(kValueColours)];
  size_t known_count = 0;
  int count = state.LastRecord + 1;
  for (int i = 0; i < count; ++i) {
    // Starts at the current record and wraps around, so its value is the first found and gets the
    // first colour, 2. With 6 records and the current one at 4, the order is 4, 5, 0, 1, 2, 3.
    int r = (state.CurrentRecord + i) % count;
    int64_t value = state.FieldValues(r, field);
    size_t k = 0;
    while (k < known_count && known[k] != value) ++k;
    if (k == known_count) {
      // Once all 15 colours are taken a new value gets none, but the loop goes on, because later
      // records may still hold a value already known.
      if (known_count == std::size(kValueColours)) continue;
      known[known_count++] = value;
    }
    // Equal values share the index k and thus the colour: values 5, 5, 9, 5 met in this order give
    // 2, 2, 7, 2.
    state.RecordColour[r] = kValueColours[k];
  }
}

}  // namespace quord
