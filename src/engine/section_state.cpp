// The value lists of a section stay sparse: a row may span 65,536 values of which only a few dozen
// have names, so only the named entries are stored.
#include "engine/section_state.h"

#include <algorithm>
#include <string>

#include "platform/program_end.h"

namespace quord {

namespace {
// Get and RecordName return references, so a miss needs an object that outlives the call; a
// temporary string would leave the caller with a dangling reference.
const std::string kNoName;
const SparseList kEmptyList;
}  // namespace

SparseList::const_iterator SparseList::LowerBound(int index) const {
  return std::lower_bound(entries_.begin(), entries_.end(), index,
                          [](const NamedEntry& entry, int wanted) { return entry.index < wanted; });
}

SparseList::const_iterator SparseList::UpperBound(int index) const {
  return std::upper_bound(entries_.begin(), entries_.end(), index,
                          [](int wanted, const NamedEntry& entry) { return wanted < entry.index; });
}

const std::string& SparseList::Get(int index) const {
  auto found = LowerBound(index);
  return found == entries_.end() || found->index != index ? kNoName : found->text;
}

void SparseList::Set(int index, std::string text) {
  // An index past the last entry needs no search: it is appended, which keeps the ascending order
  // the binary searches rely on. An empty text there has nothing to remove.
  if (entries_.empty() || entries_.back().index < index) {
    if (!text.empty()) entries_.push_back({index, std::move(text)});
    return;
  }
  auto at = entries_.begin() + (LowerBound(index) - entries_.cbegin());
  if (at != entries_.end() && at->index == index) {
    if (text.empty()) {
      entries_.erase(at);
    } else {
      at->text = std::move(text);
    }
  } else if (!text.empty()) {
    entries_.insert(at, {index, std::move(text)});
  }
}

void SparseList::Assign(int index, std::string_view text) {
  if (!entries_.empty() && entries_.back().index >= index) {
    Set(index, std::string(text));
    return;
  }
  if (text.empty()) return;
  NamedEntry& entry = entries_.emplace_back();
  entry.index = index;
  // A spare text is moved in for its memory alone; the assign below overwrites its old content.
  if (!spare_texts_.empty()) {
    entry.text = std::move(spare_texts_.back());
    spare_texts_.pop_back();
  }
  entry.text.assign(text);
}

// At most as many texts are kept as the list ever held at once: a list whose entries are set
// from texts of their own (Set) does not pile up spares.
void SparseList::Clear() {
  // Fixed before any text is moved, as spare_texts_ grows in the loop: with 2 spares and 5 entries
  // the limit stays 5, so at most 3 texts join.
  const size_t kept = std::max(spare_texts_.size(), entries_.size());
  for (NamedEntry& entry : entries_) {
    if (spare_texts_.size() >= kept) break;
    // A short text lives inside the string object itself and has no heap memory worth keeping.
    if (entry.text.capacity() > std::string().capacity()) spare_texts_.push_back(std::move(entry.text));
  }
  entries_.clear();
}

const SparseList& ValueListTable::Row(int row) const {
  if (row < 1 || row > kValueListRows) return kEmptyList;
  return rows_[row];
}

SparseList& ValueListTable::Row(int row) {
  if (row < 1 || row > kValueListRows) {
    // A writable reference to the shared empty list would let one caller fill it for all, so this
    // overload throws where the const one returns it.
    throw RuntimeFault(9, "value list row " + std::to_string(row) + " does not exist");
  }
  return rows_[row];
}

void ValueListTable::Clear() {
  for (SparseList& row : rows_) row.Clear();
}

bool SectionState::HasField(int record, int field) const {
  // Each test guards the index the next one uses, so RecordType[record] is read only once record
  // is known to lie inside it.
  if (record < 0 || record > LastRecord || record >= static_cast<int>(RecordType.size())) return false;
  int type = RecordType[record];
  if (type < 0 || type >= static_cast<int>(LastField.size()) || type >= static_cast<int>(FieldSpec.size())) {
    return false;
  }
  return field >= 0 && field <= LastField[type] && field < static_cast<int>(FieldSpec[type].size()) &&
         record < FieldValues.Rows() && field < FieldValues.Cols();
}

int SectionState::NameRowOf(int record) const {
  if (NameMode != kSeparateNameList) {
    return record >= 0 && record < static_cast<int>(TextGrid.size()) ? record : -1;
  }
  if (record < 0 || record >= FieldValues.Rows() || NameField < 0 || NameField >= FieldValues.Cols())
    return -1;
  const int64_t row = FieldValues(record, NameField);
  // Compared in 64 bits before narrowing: a field value of 4294967296 cut to int first would pass
  // as row 0.
  return row >= 0 && row < static_cast<int64_t>(TextGrid.size()) ? static_cast<int>(row) : -1;
}

const std::string& SectionState::RecordName(int record) const {
  const int row = NameRowOf(record);
  if (row < 0 || TextGrid[row].empty()) return kNoName;
  return TextGrid[row][0];
}

int SectionState::LastNameRow() const {
  // Inclusive, so an empty separate list gives -1 and a loop from 0 up to it runs no times.
  return NameMode == kSeparateNameList ? static_cast<int>(TextGrid.size()) - 1 : LastRecord;
}

}  // namespace quord
