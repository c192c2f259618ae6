#pragma once
// The model every table of the game is loaded into: records by fields, each field with a width, an
// edit kind, a display code, a file position and three values (current, as loaded or last saved,
// as in the untouched backup). Exactly one section is loaded at a time; its loader re-creates all
// of it. Menus borrow TextGrid, LastRecord and CurrentRecord for their entry lists.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/game_folder.h"

namespace quord {

// Field widths: 1, 2, 4 unsigned little-endian; -1, -2, -4 signed; 0 shown but never stored;
// 3 or more than 4 a text of exactly that many bytes.
inline bool IsNumericWidth(int width) {
  return width == 1 || width == 2 || width == 4 || width == -1 || width == -2 || width == -4;
}
inline bool IsTextWidth(int width) {
  return width == 3 || width > 4;
}

// FieldListCode values besides the value-list rows 1..17.
constexpr int kListPlain = 0;
constexpr int kListAuxTable = 4094;
constexpr int kListText = 4095;
constexpr int kListRecordName = 4096;

constexpr int kNoCopySource = 32767;
constexpr int kFixedNameGroup = 255;
constexpr int kValueListRows = 17;
// NameMode of a section whose names are a list of their own (the building types): TextGrid holds
// the list's rows, and field NameField of each record says which row names it.
constexpr int kSeparateNameList = 127;

struct FieldSpecEntry {
  int32_t width = 0;
  int32_t edit_kind = 0;  // for a text field: the TextGrid column that holds its current text
};

struct CatalogueEntry {
  std::string name;     // code page 437
  std::string comment;  // code page 437
};

// A table of values indexed by record and field, all rows equally long.
template <typename T>
class Grid {
 public:
  void Reset(int rows, int cols) {
    rows_ = rows;
    cols_ = cols;
    cells_.assign(static_cast<size_t>(rows) * cols, T{});
  }
  // The same for a caller that writes every cell: the cells kept from before hold what they held.
  void Resize(int rows, int cols) {
    rows_ = rows;
    cols_ = cols;
    cells_.resize(static_cast<size_t>(rows) * cols);
  }
  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  T& operator()(int r, int c) { return cells_[static_cast<size_t>(r) * cols_ + c]; }
  const T& operator()(int r, int c) const { return cells_[static_cast<size_t>(r) * cols_ + c]; }

 private:
  int rows_ = 0, cols_ = 0;
  std::vector<T> cells_;
};

// One row of ValueLists (or the PickList): entries 0..ValueListMax, most of them empty. Only the
// named entries are stored, in index order; an empty entry means the value has no name and shows
// as a number. Lists are filled in index order, so appending is the common case.
struct NamedEntry {
  int index;
  std::string text;
};

class SparseList {
 public:
  using const_iterator = std::vector<NamedEntry>::const_iterator;
  SparseList() = default;
  // A copy has the named entries only; the texts kept for reuse stay with the list they came from.
  SparseList(const SparseList& other) : entries_(other.entries_) {}
  SparseList& operator=(const SparseList& other) {
    entries_ = other.entries_;
    return *this;
  }
  SparseList(SparseList&&) noexcept = default;
  SparseList& operator=(SparseList&&) noexcept = default;

  const std::string& Get(int index) const;        // the empty string for an entry without a name
  void Set(int index, std::string text);          // an empty text removes the entry
  void Assign(int index, std::string_view text);  // the same from a view, copied in place
  // Removes every entry. Their texts are kept with their memory, and the entries Assign appends
  // afterwards take them: a list filled again at every open of a section asks for no new memory.
  void Clear();
  void Reserve(size_t count) { entries_.reserve(count); }  // room for this many named entries
  bool Empty() const { return entries_.empty(); }
  // The named entries in index order.
  const std::vector<NamedEntry>& Entries() const { return entries_; }
  const_iterator LowerBound(int index) const;  // the first named entry at index or after
  const_iterator UpperBound(int index) const;  // the first named entry after index

 private:
  std::vector<NamedEntry> entries_;
  std::vector<std::string> spare_texts_;
};

class ValueListTable {
 public:
  // Row 1..17; any other row reads as an empty list.
  const SparseList& Row(int row) const;
  SparseList& Row(int row);
  const std::string& Get(int row, int index) const { return Row(row).Get(index); }
  void Set(int row, int index, std::string text) { Row(row).Set(index, std::move(text)); }
  void Clear();

 private:
  std::array<SparseList, kValueListRows + 1> rows_;  // row 0 unused
};

struct SectionState {
  // Per record and field.
  Grid<int64_t> FieldValues;
  Grid<int64_t> LoadedValues;
  Grid<int64_t> BackupValues;
  Grid<uint32_t> FieldPositions;  // 0-based byte offsets in the section's file

  // Per record type and field.
  std::vector<std::vector<FieldSpecEntry>> FieldSpec;
  std::vector<std::vector<CatalogueEntry>> FieldCatalogue;
  std::vector<std::vector<int32_t>> FieldListCode;
  std::vector<int32_t> LastField;  // per record type

  // Per record.
  std::vector<int32_t> RecordType;
  std::vector<std::vector<std::string>> TextGrid;  // [record][column], code page 437 bytes
  std::vector<int32_t> NameGroup;
  std::vector<int32_t> RecordColour;

  // Per name group: spare bytes, offset-table index of the block in the first and second
  // executable written.
  std::vector<std::array<int32_t, 3>> NameBudget;

  ValueListTable ValueLists;
  SparseList PickList;
  std::vector<std::vector<int64_t>> AuxTable;

  int LastRecord = 0;
  int CurrentRecord = 0;
  int CurrentField = 0;
  int Focus = 0;  // 0 record list, 1 field list
  int CopySource = kNoCopySource;
  int64_t Clipboard = 0;
  int ValueListMax = 65535;
  int ViewKind = 0;
  int NameMode = 0;
  int NameField = 0;  // with a separate name list: the field whose value is the record's row
  int PartCode = 0;
  int MirrorPass = 0;
  int MirrorSkipFields = 0;
  int MirrorDelta = 0;

  GameFile SectionFile;
  GameFile CompanionFile;
  GameFile BackupFile;

  // The record type, last field and FieldSpec entry of a record (and one of its fields).
  int TypeOf(int record) const { return RecordType[record]; }
  int LastFieldOf(int record) const { return LastField[RecordType[record]]; }
  const FieldSpecEntry& SpecOf(int record, int field) const { return FieldSpec[RecordType[record]][field]; }
  // True when the record exists and its type has this field (CurrentField may lie beyond the
  // fields of the current record's type after moving from a longer record).
  bool HasField(int record, int field) const;

  // The TextGrid row that holds a record's name: its own row, or with a separate name list the
  // row its NameField names; -1 when that row does not exist.
  int NameRowOf(int record) const;
  // The name a record is listed under ("" when it has none).
  const std::string& RecordName(int record) const;
  // The last value a field naming a record (FieldListCode 4096) can take with a name: the last
  // record, or with a separate name list its last row.
  int LastNameRow() const;

  void CloseAllFiles() {
    SectionFile.Close();
    CompanionFile.Close();
    BackupFile.Close();
  }
};

}  // namespace quord
