// The shared readers. Game files are memory-mapped, so each read takes a view of the bytes it
// needs after checking that they lie inside the file. Another program may have shortened the file
// since it was opened, and the map must never be read past the file's end: each block (a list of
// strings, the backup's values or texts, the fixed-width names) looks at the file's current
// length once before it reads (the loader and the describer look once for all the blocks they
// read from a file, ReadableEnd), and the checks of single values count with that length.
#include "engine/readers.h"

#include <algorithm>
#include <cstring>

#include "platform/program_end.h"

namespace quord {

namespace {

constexpr int kGappedLast = 33;
constexpr int kGappedCopiesLast = 15;
constexpr int kFixedNameLast = 214;
constexpr int kFixedNameRecordSize = 64;
constexpr int kFixedNameLength = 38;

[[noreturn]] void ThrowOutside(const GameFile& file) {
  std::string name = file.DisplayName();
  if (name.empty()) name = file.Path().filename().string();
  throw DataOutsideFile{name};
}

int ByteCount(int width) {
  return width < 0 ? -width : width;
}

bool IsSavedGamePart(int part_code) {
  return part_code >= 3 && part_code <= 22;
}

// Whether a record type has a text field among its fields 0..last.
bool HasTextField(const std::vector<FieldSpecEntry>& fields, int last) {
  for (int f = 0; f <= last && f < static_cast<int>(fields.size()); ++f) {
    if (IsTextWidth(fields[f].width)) return true;
  }
  return false;
}

// A string that ends before `end`, the readable end of the file looked up by the caller: a view
// of the mapped bytes, without its zero.
std::string_view ZeroTerminatedBefore(FileCursor& cursor, int64_t end) {
  const GameFile& file = *cursor.file;
  if (!file.Contains(cursor.pos, 0) || cursor.pos > end) ThrowOutside(file);
  std::string_view rest = file.Bytes(cursor.pos, end - cursor.pos);
  const void* zero = rest.empty() ? nullptr : std::memchr(rest.data(), 0, rest.size());
  if (zero == nullptr) ThrowOutside(file);
  size_t length = static_cast<const char*>(zero) - rest.data();
  cursor.pos += static_cast<int64_t>(length) + 1;
  return rest.substr(0, length);
}

}  // namespace

int64_t ReadableEnd(const GameFile& file) {
  if (!file.IsOpen()) ThrowOutside(file);
  return std::min(file.Length(), file.CurrentLength());
}

void RequireInside(const GameFile& file, int64_t offset, int64_t count) {
  if (!file.IsOpen() || !file.Contains(offset, count)) ThrowOutside(file);
}

std::string ReadZeroTerminated(FileCursor& cursor) {
  return std::string(ZeroTerminatedBefore(cursor, ReadableEnd(*cursor.file)));
}

void RefuseValueAt(const GameFile& file, int width) {
  const int count = ByteCount(width);
  if (count != 1 && count != 2 && count != 4) {
    throw RuntimeFault(5, "a field of width " + std::to_string(width) + " is not a number", "ReadValueAt");
  }
  ThrowOutside(file);
}

int64_t ReadValue(FileCursor& cursor, int width) {
  int64_t value = ReadValueAt(*cursor.file, cursor.pos, width);
  cursor.pos += ByteCount(width);
  return value;
}

std::string ReadBytes(FileCursor& cursor, int64_t count) {
  RequireInside(*cursor.file, cursor.pos, count);
  std::string bytes(cursor.file->Bytes(cursor.pos, count));
  cursor.pos += count;
  return bytes;
}

const GameFile& FileOfSlot(const Editor& editor, int slot) {
  switch (slot) {
    case 0:
      return editor.state.SectionFile;
    case 1:
      return editor.state.CompanionFile;
    case 2:
      return editor.state.BackupFile;
    default:
      throw RuntimeFault(52, "file slot " + std::to_string(slot) + " does not exist");
  }
}

std::vector<std::string> ReadStrings(FileCursor& cursor, int count) {
  std::vector<std::string> strings;
  strings.reserve(count > 0 ? count : 0);
  const int64_t end = ReadableEnd(*cursor.file);
  for (int i = 0; i < count; ++i) strings.emplace_back(ZeroTerminatedBefore(cursor, end));
  return strings;
}

std::vector<std::string_view> ReadStringViews(FileCursor& cursor, int count, int64_t end) {
  std::vector<std::string_view> strings;
  strings.reserve(count > 0 ? count : 0);
  for (int i = 0; i < count; ++i) strings.push_back(ZeroTerminatedBefore(cursor, end));
  return strings;
}

int64_t ReadStringListInto(SparseList& list, int last, FileCursor cursor) {
  return ReadStringListInto(list, last, cursor, ReadableEnd(*cursor.file));
}

int64_t ReadStringListInto(SparseList& list, int last, FileCursor cursor, int64_t end) {
  list.Reserve(list.Entries().size() + static_cast<size_t>(std::max(last + 1, 0)));
  for (int i = 0; i <= last; ++i) list.Assign(i, ZeroTerminatedBefore(cursor, end));
  return cursor.pos;
}

int64_t ReadGappedListInto(const Editor& editor, SparseList& list) {
  FileCursor cursor{&editor.state.SectionFile, editor.UfoOffset(8)};
  const std::vector<std::string_view> strings =
      ReadStringViews(cursor, 2 + kGappedLast - kGappedCopiesLast, ReadableEnd(*cursor.file));
  list.Reserve(list.Entries().size() + kGappedLast + 1);
  list.Assign(0, strings[0]);
  for (int i = 1; i <= kGappedCopiesLast; ++i) list.Assign(i, strings[1]);
  for (int i = kGappedCopiesLast + 1; i <= kGappedLast; ++i)
    list.Assign(i, strings[i - kGappedCopiesLast + 1]);
  return cursor.pos;
}

int64_t ReadFixedNameListInto(const Editor& editor, int slot, SparseList& list) {
  const GameFile& file = FileOfSlot(editor, slot);
  int64_t start = editor.UfoOffset(64);
  file.CurrentLength();
  RequireInside(file, start, int64_t{kFixedNameLast} * kFixedNameRecordSize + kFixedNameLength);
  list.Reserve(list.Entries().size() + kFixedNameLast + 1);
  for (int i = 0; i <= kFixedNameLast; ++i) {
    std::string_view name = file.Bytes(start + int64_t{i} * kFixedNameRecordSize, kFixedNameLength);
    size_t end = name.find_last_not_of(' ');
    list.Assign(i, name.substr(0, end == std::string_view::npos ? 0 : end + 1));
  }
  return start + int64_t{kFixedNameLast + 1} * kFixedNameRecordSize;
}

int64_t ReadStringList(Editor& editor, int row, int last, int slot, int64_t offset) {
  SparseList& list = editor.state.ValueLists.Row(row);
  return ReadStringListInto(list, last, FileCursor{&FileOfSlot(editor, slot), offset});
}

int64_t ReadGappedList(Editor& editor, int row) {
  return ReadGappedListInto(editor, editor.state.ValueLists.Row(row));
}

int64_t ReadFixedNameList(Editor& editor, int slot, int row) {
  return ReadFixedNameListInto(editor, slot, editor.state.ValueLists.Row(row));
}

int64_t ReadBackupNames(Editor& editor, int first, int last, int64_t offset) {
  SectionState& state = editor.state;
  if (first < 0 || last >= static_cast<int>(state.TextGrid.size())) {
    throw RuntimeFault(9, "backup names of records outside the section");
  }
  FileCursor cursor{&state.BackupFile, offset};
  std::vector<std::string> names = ReadStrings(cursor, last - first + 1);
  for (int r = first; r <= last; ++r) {
    std::vector<std::string>& row = state.TextGrid[r];
    if (row.size() < 3) row.resize(3);
    row[2] = std::move(names[r - first]);
  }
  return cursor.pos;
}

// In the saved-game parts the backup is the executable that supplies the names, not the saved
// game, so the field positions do not belong to it: the values found there are never restored
// (keys R and Ctrl+R skip them), and a position past its end reads as 0 instead of refusing the
// section.
Grid<int64_t> ReadBackupValues(const Editor& editor, const std::vector<bool>& as_loaded) {
  const SectionState& state = editor.state;
  const bool saved_game = IsSavedGamePart(state.PartCode);
  Grid<int64_t> backup;
  backup.Reset(state.FieldValues.Rows(), state.FieldValues.Cols());
  const int rows = std::min({state.LastRecord + 1, backup.Rows(), state.FieldPositions.Rows()});
  const int columns = std::min(backup.Cols(), state.FieldPositions.Cols());
  if (columns <= 0) return backup;
  // The numeric fields of each record type, found once instead of in every record.
  struct NumericField {
    int field;
    int width;
    size_t stored;
  };
  std::vector<std::vector<NumericField>> numeric(std::min(state.FieldSpec.size(), state.LastField.size()));
  for (size_t t = 0; t < numeric.size(); ++t) {
    const int last =
        std::min({state.LastField[t], columns - 1, static_cast<int>(state.FieldSpec[t].size()) - 1});
    for (int f = 0; f <= last; ++f) {
      const int width = state.FieldSpec[t][f].width;
      if (IsNumericWidth(width)) numeric[t].push_back({f, width, static_cast<size_t>(ByteCount(width))});
    }
  }
  // The whole file at once, as long as it is now: each value then costs one bounds check.
  const std::string_view file = state.BackupFile.Bytes(0, ReadableEnd(state.BackupFile));
  const auto* bytes = reinterpret_cast<const uint8_t*>(file.data());
  for (int r = 0; r < rows; ++r) {
    const size_t type = static_cast<size_t>(state.TypeOf(r));
    if (type >= numeric.size()) continue;
    if (static_cast<size_t>(r) < as_loaded.size() && as_loaded[static_cast<size_t>(r)]) {
      std::copy_n(&state.FieldValues(r, 0), columns, &backup(r, 0));
      continue;
    }
    const uint32_t* positions = &state.FieldPositions(r, 0);
    int64_t* values = &backup(r, 0);
    for (const NumericField& field : numeric[type]) {
      const uint32_t position = positions[field.field];
      if (position > file.size() || field.stored > file.size() - position) {
        if (saved_game) continue;
        ThrowOutside(state.BackupFile);
      }
      values[field.field] = DecodeValue(bytes + position, field.width);
    }
  }
  return backup;
}

std::vector<BackupText> ReadBackupTexts(const Editor& editor) {
  const SectionState& state = editor.state;
  std::vector<BackupText> texts;
  if (IsSavedGamePart(state.PartCode)) return texts;
  state.BackupFile.CurrentLength();
  std::vector<bool> types_with_texts;
  for (size_t t = 0; t < state.FieldSpec.size() && t < state.LastField.size(); ++t)
    types_with_texts.push_back(HasTextField(state.FieldSpec[t], state.LastField[t]));
  for (int r = 0; r <= state.LastRecord && r < state.FieldPositions.Rows(); ++r) {
    const size_t type = static_cast<size_t>(state.TypeOf(r));
    if (type >= types_with_texts.size() || !types_with_texts[type]) continue;
    int last = std::min(state.LastFieldOf(r), state.FieldPositions.Cols() - 1);
    for (int f = 0; f <= last; ++f) {
      const FieldSpecEntry& field_spec = state.SpecOf(r, f);
      if (!IsTextWidth(field_spec.width)) continue;
      FileCursor cursor{&state.BackupFile, state.FieldPositions(r, f)};
      texts.push_back({r, field_spec.edit_kind + 2, ReadBytes(cursor, field_spec.width)});
    }
  }
  return texts;
}

void StoreBackupTexts(Editor& editor, std::vector<BackupText> texts) {
  std::vector<std::vector<std::string>>& grid = editor.state.TextGrid;
  for (BackupText& text : texts) {
    if (text.record < 0 || text.record >= static_cast<int>(grid.size())) continue;
    std::vector<std::string>& row = grid[text.record];
    if (static_cast<int>(row.size()) <= text.column) row.resize(text.column + 1);
    row[text.column] = std::move(text.text);
  }
}

void PrepareCompareValues(Editor& editor) {
  Grid<int64_t> backup = ReadBackupValues(editor);
  SectionState& state = editor.state;
  state.LoadedValues = state.FieldValues;
  state.BackupValues = std::move(backup);
}

std::string ReplaceAll(std::string_view find, std::string_view replacement, std::string_view text) {
  if (find.empty()) return std::string(text);
  std::string result;
  result.reserve(text.size());
  size_t from = 0;
  for (size_t at = text.find(find); at != std::string_view::npos; at = text.find(find, from)) {
    result.append(text.substr(from, at - from));
    result.append(replacement);
    from = at + find.size();
  }
  result.append(text.substr(from));
  return result;
}

std::string TrimBlanks(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string TrimZeros(std::string_view text) {
  size_t first = text.find_first_not_of('\0');
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of('\0');
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace quord
