#pragma once
// The shared readers of section loading. Each reads from an open game file at a byte position and
// moves the position on. Unlike the game's own routines they never read past the end of the file:
// they throw DataOutsideFile naming the file instead. The list readers return the position after
// the last byte they read.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/editor.h"

namespace quord {

// A position in one of the open files of the section.
struct FileCursor {
  const GameFile* file;
  int64_t pos;
};

std::string ReadZeroTerminated(FileCursor& cursor);        // consumes the zero byte
int64_t ReadValue(FileCursor& cursor, int width);          // little-endian; signed widths sign-extended
std::string ReadBytes(FileCursor& cursor, int64_t count);  // exactly count bytes
// Throws DataOutsideFile when count bytes from offset do not lie inside the file. It, ReadValue,
// ReadValueAt and ReadBytes count with the file's length at the last look (the file may have
// been shortened by another program since it was opened): a caller reading a table with them
// looks at the current length first, once, with GameFile::CurrentLength. The other readers look
// themselves.
void RequireInside(const GameFile& file, int64_t offset, int64_t count);
// A little-endian value of a numeric width at p (widths 1, 2, 4 unsigned, -1, -2, -4 signed).
inline int64_t DecodeValue(const uint8_t* p, int width) {
  switch (width) {
    case 1:
      return p[0];
    case -1:
      return static_cast<int8_t>(p[0]);
    case 2:
      return p[0] | p[1] << 8;
    case -2:
      return static_cast<int16_t>(p[0] | p[1] << 8);
    case 4:
      return static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16 | uint32_t{p[3]} << 24);
    default:
      return static_cast<int32_t>(p[0] | p[1] << 8 | p[2] << 16 | uint32_t{p[3]} << 24);
  }
}

// Calls read(std::integral_constant<int, width>{}) for a numeric width, so that a loop over many
// values of one field decodes them with the width known at compile time instead of choosing it
// again for every value; false for a width that is not a number.
template <typename Read>
bool WithNumericWidth(int width, Read read) {
  switch (width) {
    case 1:
      read(std::integral_constant<int, 1>{});
      return true;
    case -1:
      read(std::integral_constant<int, -1>{});
      return true;
    case 2:
      read(std::integral_constant<int, 2>{});
      return true;
    case -2:
      read(std::integral_constant<int, -2>{});
      return true;
    case 4:
      read(std::integral_constant<int, 4>{});
      return true;
    case -4:
      read(std::integral_constant<int, -4>{});
      return true;
    default:
      return false;
  }
}

// Throws what ReadValueAt throws for a width that is not a number or bytes outside the file.
[[noreturn]] void RefuseValueAt(const GameFile& file, int width);

// The value of a field of this width at offset (widths 1, 2, 4 unsigned, -1, -2, -4 signed). Inline:
// loaders read every field of a section through it.
inline int64_t ReadValueAt(const GameFile& file, int64_t offset, int width) {
  const int count = width < 0 ? -width : width;
  const std::string_view bytes = file.Bytes(offset, count);
  if ((count != 1 && count != 2 && count != 4) || bytes.size() != static_cast<size_t>(count))
    RefuseValueAt(file, width);
  return DecodeValue(reinterpret_cast<const uint8_t*>(bytes.data()), width);
}

// The open file of a slot: 0 SectionFile, 1 CompanionFile, 2 BackupFile.
const GameFile& FileOfSlot(const Editor& editor, int slot);

// ValueLists(row, 0..last) from zero-terminated strings; slot 0 SectionFile, 1 CompanionFile.
int64_t ReadStringList(Editor& editor, int row, int last, int slot, int64_t offset);
// ValueLists(row, 0..33) from UfoOffsets[8] of SectionFile: 0, 1, 16..33 read; 2..15 copy entry 1.
int64_t ReadGappedList(Editor& editor, int row);
// ValueLists(row, 0..214) from UfoOffsets[64]: 64-byte records whose first 38 bytes are the name.
int64_t ReadFixedNameList(Editor& editor, int slot, int row);
// TextGrid(r, 2) for r = first..last from BackupFile at offset.
int64_t ReadBackupNames(Editor& editor, int first, int last, int64_t offset);
// LoadedValues = FieldValues; BackupValues from BackupFile at FieldPositions by width.
void PrepareCompareValues(Editor& editor);

// The same readers filling a list of the caller's instead of ValueLists, so that a describer can
// read every list before it keeps any of them.
int64_t ReadStringListInto(SparseList& list, int last, FileCursor cursor);
int64_t ReadGappedListInto(const Editor& editor, SparseList& list);
int64_t ReadFixedNameListInto(const Editor& editor, int slot, SparseList& list);
// count zero-terminated strings one after the other.
std::vector<std::string> ReadStrings(FileCursor& cursor, int count);

// How far a file may be read now: its length at opening, or less when it has shrunk since. One
// look at its current length, for the blocks that one step (the loader, the describer) reads from
// it with the readers below; the views they return stay valid while the file stays open.
int64_t ReadableEnd(const GameFile& file);
// count zero-terminated strings one after the other that end before `end` (from ReadableEnd), as
// views of the file's bytes.
std::vector<std::string_view> ReadStringViews(FileCursor& cursor, int count, int64_t end);
// ReadStringListInto with the file's readable end looked up by the caller.
int64_t ReadStringListInto(SparseList& list, int last, FileCursor cursor, int64_t end);
// BackupValues as PrepareCompareValues reads them, without changing the section. The records
// marked in `as_loaded` have the same bytes in BackupFile as in SectionFile: their values are
// taken from FieldValues (the values as loaded) instead of being read again.
Grid<int64_t> ReadBackupValues(const Editor& editor, const std::vector<bool>& as_loaded = {});

// The backup text of a text field: TextGrid(record, column) takes text.
struct BackupText {
  int record;
  int column;
  std::string text;
};
// The texts of every text field read from BackupFile at their positions, for TextGrid column
// k + 2 (what R and Ctrl+R restore); none in the saved-game parts, whose backup is the executable.
std::vector<BackupText> ReadBackupTexts(const Editor& editor);
// Stores them.
void StoreBackupTexts(Editor& editor, std::vector<BackupText> texts);

// Every occurrence of find replaced, scanning on after each inserted replacement.
std::string ReplaceAll(std::string_view find, std::string_view replacement, std::string_view text);
// Blanks removed at both ends.
std::string TrimBlanks(std::string_view text);
// Zero bytes removed at both ends.
std::string TrimZeros(std::string_view text);

}  // namespace quord
