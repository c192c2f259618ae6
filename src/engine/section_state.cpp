// The value lists of a section stay sparse: a row may span 65,536 values of which only a few dozen
// have names, so only the named entries are stored.
#include "engine/section_state.h"

#include <string>

#include "platform/program_end.h"

namespace quord {

namespace {
const std::string kNoName;
const SparseList kEmptyList;
}  // namespace

const std::string& SparseList::Get(int index) const {
  auto found = entries_.find(index);
  return found == entries_.end() ? kNoName : found->second;
}

void SparseList::Set(int index, std::string text) {
  if (text.empty()) {
    entries_.erase(index);
  } else {
    entries_[index] = std::move(text);
  }
}

const SparseList& ValueListTable::Row(int row) const {
  if (row < 1 || row > kValueListRows) return kEmptyList;
  return rows_[row];
}

SparseList& ValueListTable::Row(int row) {
  if (row < 1 || row > kValueListRows) {
    throw RuntimeFault(9, "value list row " + std::to_string(row) + " does not exist");
  }
  return rows_[row];
}

void ValueListTable::Clear() {
  for (SparseList& row : rows_) row.Clear();
}

bool SectionState::HasField(int record, int field) const {
  if (record < 0 || record > LastRecord || record >= static_cast<int>(RecordType.size())) return false;
  int type = RecordType[record];
  if (type < 0 || type >= static_cast<int>(LastField.size()) || type >= static_cast<int>(FieldSpec.size())) {
    return false;
  }
  return field >= 0 && field <= LastField[type] && field < static_cast<int>(FieldSpec[type].size()) &&
         record < FieldValues.Rows() && field < FieldValues.Cols();
}

}  // namespace quord
