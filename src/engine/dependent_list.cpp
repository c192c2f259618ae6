/*
 * Turns a stored number into text when the meaning of that number depends on another field of the
 * same record. SelectedCase reads the selector field and picks a case; DependentValueText names
 * the one current value through it, while FillDependentPick walks the whole range of the case and
 * writes each choice into PickList. Both go through the same case fields (low, high, shift,
 * source), so a change to how one reads them must be made in the other too.
 */
#include "engine/dependent_list.h"

#include <algorithm>

#include "engine/readers.h"

namespace quord {

namespace {

// A record or field outside the grid reads as 0, so a selector that cannot be read chooses the
// case for 0.
int64_t ValueOfField(const SectionState& state, int field) {
  const int r = state.CurrentRecord;
  if (r < 0 || r >= state.FieldValues.Rows() || field < 0 || field >= state.FieldValues.Cols()) return 0;
  return state.FieldValues(r, field);
}

// The upper bound is excluded: low 10 and high 20 take 10 to 19.
bool InRange(const DependentCase& chosen, int64_t value) {
  return value >= chosen.low && value < chosen.high;
}

// A missing row or column gives an empty text, never a number.
std::string TextOfRow(const SectionState& state, int64_t row, int column) {
  if (row < 0 || row >= static_cast<int64_t>(state.TextGrid.size())) return {};
  const std::vector<std::string>& texts = state.TextGrid[static_cast<size_t>(row)];
  return column >= 0 && column < static_cast<int>(texts.size()) ? TrimZeros(texts[column]) : std::string();
}

// The name of a building of the saved game: the name of its type, or the type as a number.
std::string BuildingName(const SectionState& state, const DependentCase& chosen, int64_t building) {
  // The building is a row of AuxTable and column 0 of that row holds its type; an index outside
  // the table is shown as the number itself.
  if (building < 0 || building >= static_cast<int64_t>(state.AuxTable.size()))
    return std::to_string(building);
  const std::vector<int64_t>& row = state.AuxTable[static_cast<size_t>(building)];
  if (row.empty()) return {};
  const int64_t type = row[0];
  // Only types below type_names have a name in the list row; a higher one falls through to its
  // number.
  if (type >= 0 && type < chosen.type_names) return state.ValueLists.Get(chosen.row, static_cast<int>(type));
  return std::to_string(type);
}

// The name of value v within the range of a case (as stored, even when empty).
std::string NameInCase(const SectionState& state, const DependentCase& chosen, int64_t v) {
  switch (chosen.source) {
    case DependentSource::ListRow:
      // With shift 20, value 3 is named by entry 23 of the row.
      return state.ValueLists.Get(chosen.row, static_cast<int>(v + chosen.shift));
    case DependentSource::RecordNames:
      return TextOfRow(state, v, 0);
    case DependentSource::TextColumn:
      return TextOfRow(state, v, chosen.row);
    case DependentSource::Buildings:
      return BuildingName(state, chosen, v);
    case DependentSource::Fixed:
      return chosen.text;
    case DependentSource::TypedNumber:
      break;
  }
  return std::to_string(v);
}

// How many values a case that names rows of a table can name at most: the rows that exist.
int64_t RowsNamed(const SectionState& state, const DependentCase& chosen) {
  if (chosen.source == DependentSource::Buildings) return static_cast<int64_t>(state.AuxTable.size());
  if (chosen.source == DependentSource::RecordNames) return state.LastRecord + int64_t{1};
  return static_cast<int64_t>(state.TextGrid.size());
}

// Null means no extra entry has this value; when two have it, the first wins.
const char* ExtraText(const DependentListDef& list, int64_t v) {
  for (const ListEntry& entry : list.extra) {
    if (entry.index == v) return entry.text;
  }
  return nullptr;
}

}  // namespace

// The first match wins, so a kAnySelector case hides every case listed after it.
const DependentCase* SelectedCase(const SectionState& state, const DependentListDef& list) {
  const int64_t selector = ValueOfField(state, list.selector_field);
  for (const DependentCase& chosen : list.cases) {
    if (chosen.selector == kAnySelector || chosen.selector == selector) return &chosen;
  }
  return nullptr;
}

std::string DependentValueText(const SectionState& state, const DependentListDef& list) {
  const int64_t v = ValueOfField(state, list.field);
  const DependentCase* chosen = SelectedCase(state, list);
  if (chosen && chosen->source == DependentSource::Fixed) return chosen->text;
  // A value outside the range of its case can still be named by an extra entry, and is shown as a
  // number when that fails too.
  if (chosen && chosen->source != DependentSource::TypedNumber && InRange(*chosen, v)) {
    return NameInCase(state, *chosen, v);
  }
  if (const char* extra = ExtraText(list, v)) return extra;
  return std::to_string(v);
}

bool FillDependentPick(SectionState& state, const DependentListDef& list) {
  const DependentCase* chosen = SelectedCase(state, list);
  if (!chosen || chosen->source == DependentSource::Fixed || chosen->source == DependentSource::TypedNumber) {
    return false;
  }
  SparseList& pick = state.PickList;
  if (chosen->source == DependentSource::ListRow) {
    const SparseList& row = state.ValueLists.Row(chosen->row);
    // The bounds are moved from values to row entries: low 0, high 5 and shift 20 visit entries 20
    // to 24, which are stored as 0 to 4.
    const int64_t from = chosen->low + chosen->shift;
    const int64_t to = chosen->high + chosen->shift;  // one past the last
    for (auto it = row.LowerBound(static_cast<int>(std::max<int64_t>(from, 0)));
         it != row.Entries().end() && it->index < to; ++it) {
      pick.Set(it->index - chosen->shift, it->text);
    }
  } else {
    // The range of a case may reach past the table, so it is cut to the rows that exist.
    const int64_t last = std::min<int64_t>(chosen->high, RowsNamed(state, *chosen));
    for (int64_t v = std::max<int64_t>(chosen->low, 0); v < last; ++v) {
      pick.Set(static_cast<int>(v), NameInCase(state, *chosen, v));
    }
  }
  for (const ListEntry& entry : list.extra) pick.Set(entry.index, entry.text);
  return true;
}

}  // namespace quord
