// Write-back of a section: every field at the position it was read from (and, for a section kept
// in both executables, again in the other one), the record names into their name blocks within
// the room the blocks have, and the check before a section is left.
//
// A save first works out every byte it is going to write and checks that each file can take them:
// open for writing, still as long as when it was opened (another program, or the game itself, may
// have rewritten it meanwhile), long enough for every write. It keeps the bytes it replaces, and
// when a write fails after others went through, it writes them back, so the executables never
// disagree. Only when every write has gone through do LoadedValues and the "as loaded" name and
// text columns take the current state, so a save that fails leaves the section changed and the
// user can try again or leave.
//
// A name block none of whose names changed is not written: names are trimmed on loading, so a
// block whose names hold leading blanks (or trailing blanks before its last name) would come back
// with its names moved.
#include "engine/save.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/message_box.h"
#include "platform/program_end.h"

namespace quord {

namespace {

constexpr int kUfoTable = 0;
constexpr int kTacTable = 1;
constexpr int kNameListTable = 255;  // the single name list of NameMode 127
constexpr int kNameListMode = 127;
constexpr int kOverfullColour = 4;
constexpr int kPlainColour = 7;

struct PlannedWrite {
  int slot;  // 0 SectionFile, 1 CompanionFile
  int64_t offset;
  std::string bytes;
};

// A name block that is written over one the section never read (the other executable's copy of
// the names): it must be exactly as long as the one that replaces it.
struct UnreadBlock {
  int slot;
  int64_t offset;
  int64_t size;
  int names;
};

struct SavePlan {
  bool into_companion = true;  // false: nothing goes into CompanionFile (Ctrl+S)
  std::vector<PlannedWrite> writes;
  std::vector<int> name_rows;  // TextGrid rows whose name is written
  std::vector<UnreadBlock> unread_blocks;

  // Bytes that continue the previous write are joined to it, so a table goes out in few writes.
  void Add(int slot, int64_t offset, std::string_view bytes) {
    if (bytes.empty()) return;
    if (!writes.empty()) {
      PlannedWrite& last = writes.back();
      if (last.slot == slot && last.offset + static_cast<int64_t>(last.bytes.size()) == offset) {
        last.bytes.append(bytes);
        return;
      }
    }
    writes.push_back({slot, offset, std::string(bytes)});
  }
};

GameFile& SlotFile(SectionState& state, int slot) {
  return slot == 0 ? state.SectionFile : state.CompanionFile;
}
const GameFile& SlotFile(const SectionState& state, int slot) {
  return slot == 0 ? state.SectionFile : state.CompanionFile;
}

std::string ShownName(const GameFile& file, int slot) {
  if (!file.DisplayName().empty()) return file.DisplayName();
  if (!file.Path().empty()) return file.Path().filename().string();
  return slot == 0 ? "the section's file" : "the second file";
}

std::string LittleEndian(int64_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<char>((static_cast<uint64_t>(value) >> (8 * i)) & 255));
  return out;
}

int StoredBytes(int width) {
  return width < 0 ? -width : width;
}

// The byte offset of a group's name block: the offset-table entry named by NameBudget(group,
// column), minus one since entries are 1-based file positions.
int64_t BlockStart(const Editor& editor, int table, int group, int column) {
  const std::vector<std::array<int32_t, 3>>& budget = editor.state.NameBudget;
  if (group < 0 || group >= static_cast<int>(budget.size()) || column < 1 || column > 2) {
    throw RuntimeFault(9, "name group " + std::to_string(group) + " has no name block");
  }
  const int index = budget[group][column];
  const int last_index = table == kTacTable ? kTacLastIndex : kUfoLastIndex;
  if (index < 0 || index > last_index) {
    throw RuntimeFault(9, "offset-table entry " + std::to_string(index) + " does not exist");
  }
  return table == kTacTable ? editor.TacOffset(index) : editor.UfoOffset(index);
}

const std::string& NameOf(const SectionState& state, int row) {
  static const std::string kNoName;
  const std::vector<std::string>& texts = state.TextGrid[row];
  return texts.empty() ? kNoName : texts[0];
}

bool NamesDiffer(const std::vector<std::string>& texts) {
  return texts.size() > 1 && texts[0] != texts[1];
}

int SpareBlanks(const SectionState& state, int group) {
  return std::max(state.NameBudget[group][0], 0);
}

// The last name of its group, whose trailing blanks hold the block's spare room: no later record
// with a written name belongs to the same group. Fixed names (group 255) in between do not count.
bool IsLastOfGroup(const SectionState& state, int record, int records) {
  for (int next = record + 1; next < records; ++next) {
    if (state.NameGroup[next] == kFixedNameGroup) continue;
    return state.NameGroup[next] != state.NameGroup[record];
  }
  return true;
}

// One name block as the save would write it, and the rows whose names it holds.
struct NameBlock {
  explicit NameBlock(int64_t at = 0) : offset(at) {}
  int64_t offset;
  std::string bytes;
  std::vector<int> rows;
  bool changed = false;  // some name differs from the one at load or last save
};

// A block goes into the plan only when one of its names changed. The second executable's block
// (column 2) was never read: it is checked before it is written.
void AddNameBlock(const NameBlock& block, int slot, int column, SavePlan& plan) {
  if (!block.changed) return;
  plan.Add(slot, block.offset, block.bytes);
  plan.name_rows.insert(plan.name_rows.end(), block.rows.begin(), block.rows.end());
  if (column == 2) {
    plan.unread_blocks.push_back(
        {slot, block.offset, static_cast<int64_t>(block.bytes.size()), static_cast<int>(block.rows.size())});
  }
}

// The name blocks of the record names: each group's names one after the other, each with its zero
// byte, the group's spare bytes as blanks before the zero byte of its last name.
void PlanNameBlocks(const Editor& editor, int slot, int table, int column, SavePlan& plan) {
  const SectionState& state = editor.state;
  const int records = std::min({state.LastRecord + 1, static_cast<int>(state.NameGroup.size()),
                                static_cast<int>(state.TextGrid.size())});
  int group = -1;
  NameBlock block;
  for (int r = 0; r < records; ++r) {
    const int g = state.NameGroup[r];
    if (g == kFixedNameGroup) continue;
    if (g != group) {
      AddNameBlock(block, slot, column, plan);
      block = NameBlock(BlockStart(editor, table, g, column));
      group = g;
    }
    block.bytes += NameOf(state, r);
    if (IsLastOfGroup(state, r, records)) block.bytes.append(static_cast<size_t>(SpareBlanks(state, g)), ' ');
    block.bytes.push_back('\0');
    block.rows.push_back(r);
    block.changed = block.changed || NamesDiffer(state.TextGrid[r]);
  }
  AddNameBlock(block, slot, column, plan);
}

// The single name list of NameMode 127: every TextGrid row in order, the spare bytes of group 0 as
// blanks at the end of the last one.
void PlanNameList(const Editor& editor, int slot, int column, SavePlan& plan) {
  const SectionState& state = editor.state;
  const int rows = static_cast<int>(state.TextGrid.size());
  if (rows == 0) return;
  const int group = state.NameGroup.empty() ? 0 : state.NameGroup[0];
  NameBlock block(BlockStart(editor, kUfoTable, group, column));
  for (int row = 0; row < rows; ++row) {
    block.bytes += NameOf(state, row);
    if (row == rows - 1) block.bytes.append(static_cast<size_t>(SpareBlanks(state, 0)), ' ');
    block.bytes.push_back('\0');
    block.rows.push_back(row);
    block.changed = block.changed || NamesDiffer(state.TextGrid[row]);
  }
  AddNameBlock(block, slot, column, plan);
}

void PlanNames(const Editor& editor, int slot, int table, int column, SavePlan& plan) {
  if (slot == 1 && !plan.into_companion) return;
  if (table == kNameListTable) {
    PlanNameList(editor, slot, column, plan);
  } else {
    PlanNameBlocks(editor, slot, table, column, plan);
  }
}

// The fields of record r that a pass walks: 0 .. LastField of its type, bounded by the tables.
int LastStoredField(const SectionState& state, int record) {
  const int type = state.RecordType[record];
  if (type < 0 || type >= static_cast<int>(state.LastField.size()) ||
      type >= static_cast<int>(state.FieldSpec.size())) {
    return -1;
  }
  return std::min({state.LastField[type], static_cast<int>(state.FieldSpec[type].size()) - 1,
                   state.FieldValues.Cols() - 1, state.FieldPositions.Cols() - 1});
}

int RecordsStored(const SectionState& state) {
  return std::min({state.LastRecord + 1, static_cast<int>(state.RecordType.size()), state.FieldValues.Rows(),
                   state.FieldPositions.Rows()});
}

// The texts of a record; a name list (NameMode 127) may have fewer rows than there are records.
const std::vector<std::string>& TextsOf(const SectionState& state, int record) {
  static const std::vector<std::string> kNoTexts;
  return record < static_cast<int>(state.TextGrid.size()) ? state.TextGrid[record] : kNoTexts;
}

// One pass of values: the low bytes of each number little-endian and each text's bytes at the
// field's position plus delta. The mirror pass leaves out the last MirrorSkipFields fields of
// record type 0.
// Whether a field holds another value than at load or the last save.
bool FieldChanged(const SectionState& state, int record, int field) {
  const FieldSpecEntry& format = state.SpecOf(record, field);
  if (!IsTextWidth(format.width))
    return state.FieldValues(record, field) != state.LoadedValues(record, field);
  const std::vector<std::string>& texts = TextsOf(state, record);
  const int column = format.edit_kind;
  if (column < 0 || column + 1 >= static_cast<int>(texts.size())) return true;
  return texts[column] != texts[column + 1];
}

void PlanValues(const SectionState& state, int slot, int64_t delta, bool mirror, bool changed_only,
                SavePlan& plan) {
  const int records = RecordsStored(state);
  for (int r = 0; r < records; ++r) {
    int last = LastStoredField(state, r);
    if (last < 0) continue;
    if (mirror && state.RecordType[r] == 0)
      last = std::min(last, state.LastField[0] - state.MirrorSkipFields);
    const std::vector<FieldSpecEntry>& formats = state.FieldSpec[state.RecordType[r]];
    for (int f = 0; f <= last; ++f) {
      const FieldSpecEntry& format = formats[f];
      if (changed_only && !FieldChanged(state, r, f)) continue;
      const int64_t position = static_cast<int64_t>(state.FieldPositions(r, f)) + delta;
      if (IsNumericWidth(format.width)) {
        plan.Add(slot, position, LittleEndian(state.FieldValues(r, f), StoredBytes(format.width)));
      } else if (IsTextWidth(format.width)) {
        const std::vector<std::string>& texts = TextsOf(state, r);
        if (format.edit_kind < 0 || format.edit_kind >= static_cast<int>(texts.size())) continue;
        // Never more than the field's bytes, whatever the text holds.
        plan.Add(slot, position,
                 std::string_view(texts[format.edit_kind]).substr(0, static_cast<size_t>(format.width)));
      }
    }
  }
}

SavePlan PlanSave(const Editor& editor, SaveInto into) {
  const SectionState& state = editor.state;
  SavePlan plan;
  plan.into_companion = into == SaveInto::EveryFile || into == SaveInto::ChangedFieldsOnly;
  const bool changed_only =
      into == SaveInto::ChangedFieldsOnly || into == SaveInto::ChangedFieldsInSectionFileOnly;
  const int part = state.PartCode;
  if (part == 1 || part == 2) {
    // Names into the part's own executable first, then (NameMode 2) into the other one.
    if (state.NameMode == 1 || state.NameMode == 2) {
      for (int i = 1; i <= state.NameMode; ++i) PlanNames(editor, i - 1, (part - 1) ^ (i - 1), i, plan);
    }
  } else if (part >= 3 && part <= 12) {
    if (state.NameMode == 1) PlanNames(editor, 1, kUfoTable, 1, plan);
    if (state.NameMode == kNameListMode) PlanNames(editor, 1, kNameListTable, 1, plan);
  } else if (part >= 23 && part <= 28) {
    PlanNames(editor, 1, kNameListTable, 1, plan);
  }
  PlanValues(state, 0, 0, false, changed_only, plan);
  if (state.MirrorPass == 1 && plan.into_companion) {
    PlanValues(state, 1, state.MirrorDelta, true, changed_only, plan);
  }
  // The section's own file first, so that a failure in the second file finds the first one whole
  // and can put it back.
  std::stable_sort(plan.writes.begin(), plan.writes.end(),
                   [](const PlannedWrite& a, const PlannedWrite& b) { return a.slot < b.slot; });
  return plan;
}

// The length of a block of `names` zero-terminated names in a file, or -1 when it runs past the
// file's end.
int64_t BlockLength(const GameFile& file, int64_t offset, int names) {
  int64_t pos = offset;
  for (int i = 0; i < names; ++i) {
    const std::string_view rest = file.Bytes(pos, file.Length() - pos);
    const size_t zero = rest.find('\0');
    if (rest.empty() || zero == std::string_view::npos) return -1;
    pos += static_cast<int64_t>(zero) + 1;
  }
  return pos - offset;
}

bool PlanWrites(const SavePlan& plan, int slot) {
  return std::any_of(plan.writes.begin(), plan.writes.end(),
                     [slot](const PlannedWrite& write) { return write.slot == slot; });
}

std::string ChangedOnDisk(const GameFile& file, int slot) {
  return " " + ShownName(file, slot) + " has changed on disk since it was opened ";
}

// Why the planned writes cannot go through, as the line of a message; nothing when they can. A
// file whose length is no longer the one it was opened with has been rewritten underfoot: its
// tables may have moved, and its map must not be read past the new end. A name block of the other
// executable that is not as long as this one's (another tool changed the names of one executable
// only) would make the names run into the table after it.
std::optional<std::string> Unwritable(const SectionState& state, const SavePlan& plan) {
  for (int slot : {0, 1}) {
    if (!PlanWrites(plan, slot)) continue;
    const GameFile& file = SlotFile(state, slot);
    const std::string name = " " + ShownName(file, slot);
    if (!file.IsOpen()) return name + " is not open ";
    if (file.IsReadOnly()) return name + " is read-only ";
    if (file.CurrentLength() != file.Length()) return ChangedOnDisk(file, slot);
  }
  for (const UnreadBlock& block : plan.unread_blocks) {
    const GameFile& file = SlotFile(state, block.slot);
    if (BlockLength(file, block.offset, block.names) != block.size)
      return " The names in " + ShownName(file, block.slot) + " take another room ";
  }
  for (const PlannedWrite& write : plan.writes) {
    const GameFile& file = SlotFile(state, write.slot);
    if (!file.Contains(write.offset, static_cast<int64_t>(write.bytes.size())))
      return " " + ShownName(file, write.slot) + " is too short ";
  }
  return std::nullopt;
}

// The bytes each planned write replaces, read just before writing, for putting them back.
struct Undo {
  std::vector<std::string> previous;  // by write
  std::optional<std::string> problem;
};

Undo ReadPrevious(const SectionState& state, const SavePlan& plan) {
  Undo undo;
  for (const PlannedWrite& write : plan.writes) {
    const GameFile& file = SlotFile(state, write.slot);
    std::string bytes(write.bytes.size(), '\0');
    if (!file.Read(write.offset, bytes.data(), static_cast<int64_t>(bytes.size()))) {
      undo.problem = ChangedOnDisk(file, write.slot);
      return undo;
    }
    undo.previous.push_back(std::move(bytes));
  }
  return undo;
}

bool Holds(const GameFile& file, int64_t offset, const std::string& bytes) {
  std::string now(bytes.size(), '\0');
  return file.Read(offset, now.data(), static_cast<int64_t>(now.size())) && now == bytes;
}

// Writes 0..failed were tried, the last one failed (perhaps halfway): the bytes they replaced go
// back, latest first, wherever the file does not hold them any more.
void PutBack(SectionState& state, const SavePlan& plan, const Undo& undo, size_t failed) {
  for (size_t i = failed + 1; i-- > 0;) {
    const PlannedWrite& write = plan.writes[i];
    GameFile& file = SlotFile(state, write.slot);
    if (!Holds(file, write.offset, undo.previous[i]))
      file.Write(write.offset, undo.previous[i].data(), static_cast<int64_t>(undo.previous[i].size()));
  }
}

// What a failed save left in each file it meant to write, read back from the files, as the lines
// of a message.
std::vector<std::string> StateAfterFailure(const SectionState& state, const SavePlan& plan, const Undo& undo,
                                           size_t failed) {
  const int failed_slot = plan.writes[failed].slot;
  std::vector<std::string> lines{" Writing " + ShownName(SlotFile(state, failed_slot), failed_slot) +
                                 " failed. "};
  for (int slot : {0, 1}) {
    if (!PlanWrites(plan, slot)) continue;
    const GameFile& file = SlotFile(state, slot);
    bool written = false, as_before = true;
    for (size_t i = 0; i <= failed; ++i) {
      if (plan.writes[i].slot != slot) continue;
      written = written || i < failed;
      as_before = as_before && Holds(file, plan.writes[i].offset, undo.previous[i]);
    }
    const std::string name = " " + ShownName(file, slot);
    if (!as_before) {
      lines.push_back(name + " could not be put back as it was. ");
    } else {
      lines.push_back(name + (written ? " was put back as it was. " : " is unchanged. "));
    }
  }
  return lines;
}

// Every planned write, or none: on a failure the lines of the message that says so.
std::vector<std::string> WriteAll(SectionState& state, const SavePlan& plan, const Undo& undo) {
  for (size_t i = 0; i < plan.writes.size(); ++i) {
    const PlannedWrite& write = plan.writes[i];
    GameFile& file = SlotFile(state, write.slot);
    if (!file.Write(write.offset, write.bytes.data(), static_cast<int64_t>(write.bytes.size()))) {
      PutBack(state, plan, undo, i);
      return StateAfterFailure(state, plan, undo, i);
    }
  }
  return {};
}

void CommitValues(SectionState& state) {
  const int records = std::min(RecordsStored(state), state.LoadedValues.Rows());
  for (int r = 0; r < records; ++r) {
    const int last = std::min(LastStoredField(state, r), state.LoadedValues.Cols() - 1);
    if (last < 0) continue;
    const std::vector<FieldSpecEntry>& formats = state.FieldSpec[state.RecordType[r]];
    for (int f = 0; f <= last; ++f) {
      state.LoadedValues(r, f) = state.FieldValues(r, f);
      const int k = formats[f].edit_kind;
      if (IsTextWidth(formats[f].width) && k >= 0 && k + 1 < static_cast<int>(TextsOf(state, r).size())) {
        state.TextGrid[r][k + 1] = state.TextGrid[r][k];
      }
    }
  }
}

void CommitNames(SectionState& state, const SavePlan& plan) {
  for (int row : plan.name_rows) {
    std::vector<std::string>& texts = state.TextGrid[row];
    if (texts.size() > 1) texts[1] = texts[0];
  }
}

std::string Centred(const std::string& text, size_t width) {
  if (text.size() >= width) return text;
  const size_t before = (width - text.size()) / 2;
  return std::string(before, ' ') + text + std::string(width - text.size() - before, ' ');
}

void ShowTimed(Editor& editor, const std::string& title, const std::string& line, int milliseconds) {
  MessageBox box(title, 1);
  box.SetLine(0, line);
  box.SetDuration(milliseconds);
  box.Show(editor);
}

// A save that cannot be made: the box waits for a key, so the user sees which file it was and
// what state each file is in.
void ShowCouldNotSave(Editor& editor, const std::vector<std::string>& lines) {
  const std::string title = " Couldn't save changes ";
  size_t width = title.size();
  for (const std::string& line : lines) width = std::max(width, line.size());
  MessageBox box(Centred(title, width), static_cast<int>(lines.size()));
  for (size_t i = 0; i < lines.size(); ++i) box.SetLine(static_cast<int>(i), Centred(lines[i], width));
  box.Show(editor);
}

void RefuseOverfullGroup(Editor& editor, int group) {
  SectionState& state = editor.state;
  ShowTimed(editor, " Allowed topic length exceeded ", "         Save aborted          ", 1000);
  if (state.NameBudget.size() > 2) {
    for (size_t r = 0; r < state.RecordColour.size() && r < state.NameGroup.size(); ++r) {
      state.RecordColour[r] = state.NameGroup[r] == group ? kOverfullColour : kPlainColour;
    }
  }
}

int OverfullGroup(const SectionState& state) {
  for (size_t g = 0; g < state.NameBudget.size(); ++g) {
    if (state.NameBudget[g][0] < 0) return static_cast<int>(g);
  }
  return -1;
}

// Writes the plan wholly or not at all; on a refusal the lines of the message that tells why.
std::vector<std::string> Carry(Editor& editor, const SavePlan& plan, int silent) {
  SectionState& state = editor.state;
  if (std::optional<std::string> problem = Unwritable(state, plan)) return {*problem};
  const Undo undo = ReadPrevious(state, plan);
  if (undo.problem) return {*undo.problem};
  if (!silent) ShowTimed(editor, "  Saving Changes  ", "   Please Wait.   ", 600);
  return WriteAll(state, plan, undo);
}

}  // namespace

int SaveChanges(Editor& editor, int silent, SaveInto into) {
  SectionState& state = editor.state;
  if (state.NameMode != 0) {
    const int group = OverfullGroup(state);
    if (group >= 0) {
      if (!silent) RefuseOverfullGroup(editor, group);
      return 0;
    }
  }
  const SavePlan plan = PlanSave(editor, into);
  if (const std::vector<std::string> problem = Carry(editor, plan, silent); !problem.empty()) {
    if (!silent) ShowCouldNotSave(editor, problem);
    return 0;
  }
  CommitValues(state);
  CommitNames(state, plan);
  return 1;
}

bool WriteNames(Editor& editor, int slot, int table, int column) {
  SectionState& state = editor.state;
  if (slot != 0 && slot != 1) return false;
  if (table != kUfoTable && table != kTacTable && table != kNameListTable) return false;
  if (OverfullGroup(state) >= 0) return false;  // the names would run past their block
  SavePlan plan;
  PlanNames(editor, slot, table, column, plan);
  if (!Carry(editor, plan, 1).empty()) return false;
  CommitNames(state, plan);
  return true;
}

bool SectionChanged(const Editor& editor) {
  const SectionState& state = editor.state;
  const int records = std::min(RecordsStored(state), state.LoadedValues.Rows());
  for (int r = 0; r < records; ++r) {
    const int last = std::min(LastStoredField(state, r), state.LoadedValues.Cols() - 1);
    if (last < 0) continue;
    const std::vector<FieldSpecEntry>& formats = state.FieldSpec[state.RecordType[r]];
    const std::vector<std::string>& texts = TextsOf(state, r);
    for (int f = 0; f <= last; ++f) {
      const FieldSpecEntry& format = formats[f];
      if (IsNumericWidth(format.width) && state.FieldValues(r, f) != state.LoadedValues(r, f)) return true;
      const int k = format.edit_kind;
      if (IsTextWidth(format.width) && k >= 0 && k + 1 < static_cast<int>(texts.size()) &&
          texts[k] != texts[k + 1]) {
        return true;
      }
    }
  }
  if (state.NameMode == kNameListMode) {
    return std::any_of(state.TextGrid.begin(), state.TextGrid.end(), NamesDiffer);
  }
  if (state.NameMode != 0) {
    const int rows = std::min(state.LastRecord + 1, static_cast<int>(state.TextGrid.size()));
    return std::any_of(state.TextGrid.begin(), state.TextGrid.begin() + std::max(rows, 0), NamesDiffer);
  }
  return false;
}

int LeaveCheck(Editor& editor) {
  if (!SectionChanged(editor)) return 1;
  MessageBox box(" Save changes before leaving?  ", 3);
  box.SetLine(0, "              Yea              ");
  box.SetLine(1, "              Nay              ");
  box.SetLine(2, "             Abort             ");
  box.SetSelected(1);
  switch (box.Show(editor)) {
    case 1:
      return SaveChanges(editor, 0);  // a refused save keeps the user in the section
    case 3:
      return 0;
    default:
      return 1;  // Nay, and Esc: leave without saving
  }
}

}  // namespace quord
