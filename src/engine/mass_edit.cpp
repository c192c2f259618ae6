// Mass edit: one value or one percentage applied to the current field over a range of records, or
// to a range of fields of the current record, chosen in two picker steps.
#include <algorithm>
#include <climits>
#include <string>

#include "engine/readers.h"
#include "engine/value_entry.h"

namespace quord {

namespace {

constexpr int kRangeInputLength = 6;
constexpr int kValueLineWidth = 44;  // name, value and index together, so every line ends alike
const std::string kValuePrompt = "New value ('%' for percentage): ";

// Negating INT64_MIN would overflow, so it becomes INT64_MAX, the one value whose result is off by
// one.
int64_t Magnitude(int64_t value) {
  return value == INT64_MIN ? INT64_MAX : value < 0 ? -value : value;
}

// Vouches for the unchecked indexing that follows in both mass edits: the record must have a row
// of values and a type, and that type must have an entry in each of the three per-type tables.
bool RecordExists(const SectionState& state, int record) {
  if (record < 0 || record > state.LastRecord || record >= state.FieldValues.Rows()) return false;
  if (record >= static_cast<int>(state.RecordType.size())) return false;
  const int type = state.RecordType[record];
  return type >= 0 && type < static_cast<int>(state.LastField.size()) &&
         type < static_cast<int>(state.FieldSpec.size()) &&
         type < static_cast<int>(state.FieldCatalogue.size());
}

std::string RecordName(const SectionState& state, int record) {
  return TrimZeros(state.RecordName(record));
}

// The type must have passed RecordExists, since only the field is checked here; a field past the
// end of the catalogue gets an empty name.
std::string FieldName(const SectionState& state, int type, int field) {
  const std::vector<CatalogueEntry>& entries = state.FieldCatalogue[type];
  return field < static_cast<int>(entries.size()) ? entries[field].name : std::string();
}

// A step-2 line: the name cut or padded so that "[value]" ends in the same column on every line.
std::string ValueLine(std::string name, int64_t value, int index) {
  const std::string number = std::to_string(value);
  // Value 250 at index 12 leaves 44 - (3 + 2) = 39 columns for the name; at index 7 it leaves 40,
  // so the line grows by the column the shorter index gives up.
  const int64_t room = kValueLineWidth - static_cast<int64_t>(number.size() + std::to_string(index).size());
  name.resize(static_cast<size_t>(std::max<int64_t>(room, 0)), ' ');
  return name + "[" + number + "]";
}

// A number sets every value of the range; an answer with "%" scales each by that percentage.
template <typename CellOf>
void ApplyAnswer(const std::string& answer, IndexRange range, CellOf cell_of) {
  // The sign counts wherever it stands in the answer, and decides once for the whole range.
  const bool percentage = answer.find('%') != std::string::npos;
  const int64_t number = ParseNumber(answer);
  for (int i = range.first; i <= range.last; ++i) {
    int64_t& value = cell_of(i);
    value = percentage ? PercentOf(value, number) : number;
  }
}

void MassEditRecords(Editor& editor) {
  SectionState& state = editor.state;
  const int field = state.CurrentField;
  if (!RecordExists(state, state.CurrentRecord) || field < 0 || field >= state.FieldValues.Cols()) return;
  const int type = state.TypeOf(state.CurrentRecord);
  const std::string name = FieldName(state, type, field);
  const int width =
      field < static_cast<int>(state.FieldSpec[type].size()) ? state.FieldSpec[type][field].width : 0;
  // The picker lists and ParseRange are both bounded by this, so each record number they yield has
  // a row in FieldValues.
  const int last = std::min(state.LastRecord, state.FieldValues.Rows() - 1);

  state.PickList.Clear();
  for (int r = 0; r <= last; ++r) state.PickList.Set(r, RecordName(state, r));
  std::string answer = FullPicker(editor, 0, "Mass editing " + name + "  step 1/2",
                                  "Select records (XX - XX): ", kRangeInputLength);
  const IndexRange range = ParseRange(answer, last);

  // Emptied again so that names from step 1 outside the chosen range don't stay in the list; lines
  // keep their record numbers as indexes.
  state.PickList.Clear();
  for (int r = range.first; r <= range.last; ++r) {
    state.PickList.Set(r, ValueLine(RecordName(state, r), state.FieldValues(r, field), r));
  }
  answer = FullPicker(editor, 0, "Mass editing " + name + "  step 2/2", kValuePrompt, ValueDigits(width) + 2);
  // The explicit reference return type lets ApplyAnswer write into the table itself; a plain
  // lambda would return a copy.
  ApplyAnswer(answer, range, [&](int r) -> int64_t& { return state.FieldValues(r, field); });
}

void MassEditFields(Editor& editor) {
  SectionState& state = editor.state;
  const int record = state.CurrentRecord;
  if (!RecordExists(state, record)) return;
  const int type = state.TypeOf(record);
  const int last = std::min(state.LastField[type], state.FieldValues.Cols() - 1);
  // A type without fields leaves nothing to pick.
  if (last < 0) return;
  const std::string name = RecordName(state, record);

  state.PickList.Clear();
  for (int f = 0; f <= last; ++f) state.PickList.Set(f, FieldName(state, type, f));
  std::string answer = FullPicker(editor, 0, "Mass editing " + name + "  step 1/2",
                                  "Select fields (XX - XX): ", kRangeInputLength);
  const IndexRange range = ParseRange(answer, last);

  state.PickList.Clear();
  for (int f = range.first; f <= range.last; ++f) {
    state.PickList.Set(f, ValueLine(FieldName(state, type, f), state.FieldValues(record, f), f));
  }
  answer = FullPicker(editor, 0, "Mass editing " + name + "  step 2/2", kValuePrompt, kRangeInputLength);
  ApplyAnswer(answer, range, [&](int f) -> int64_t& { return state.FieldValues(record, f); });
}

}  // namespace

// With last 20, numbers 5 and 9 give 5..9, a lone 5 gives 5..5, and 5 and 99 give 5..20. Signs are
// dropped, because the dash that separates the numbers can also be read as a minus.
IndexRange ParseRange(std::string_view answer, int last) {
  const int64_t first = Magnitude(ParseNumber(answer));
  const size_t dash = answer.find('-');
  int64_t end = dash == std::string_view::npos ? first : Magnitude(ParseNumber(answer.substr(dash + 1)));
  // A start past the end selects everything. This must precede the clamp, which requires first <=
  // last; a negative last yields an empty range.
  if (first > last) return {0, last};
  // A reversed range shrinks to its start: 9 and 5 give 9..9.
  end = std::clamp<int64_t>(end, first, last);
  return {static_cast<int>(first), static_cast<int>(end)};
}

// The percentage is the share that remains, not a change: 200 at 150 becomes 300. Halves go to the
// even neighbour, so 25 at 10 is 2.5 and becomes 2.
int64_t PercentOf(int64_t value, int64_t percent) {
  // The product is kept in single precision, so 1.4999999999999998 (3 / 100 x 50) becomes 1.5.
  const auto product = static_cast<float>(static_cast<double>(value) / 100.0 * static_cast<double>(percent));
  return RoundHalfEven(product);
}

void MassEdit(Editor& editor, int kind) {
  if (kind == 4096) {
    MassEditRecords(editor);
  } else {
    MassEditFields(editor);
  }
  // Runs after either edit, even one that returned before opening a picker.
  RedrawAfterPicker(editor);
}

}  // namespace quord
