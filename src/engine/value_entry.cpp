// The edit kinds of a field: typing a number, stepping through its values, and the pickers that
// list the names a value can take. The number reading and rounding shared by the pickers and the
// mass edit live here too.
#include "engine/value_entry.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <string>

#include "engine/browse.h"
#include "engine/dependent_list.h"
#include "engine/layout.h"
#include "engine/readers.h"

namespace quord {

namespace {

constexpr int kFieldPage = 25;
constexpr int kHighEntry = 65535;  // the "None" entry of the record picker

// ValueEntry asks this before anything else touches the current field, because SpecOf, TypeOf and
// the Grid access check no bounds themselves.
bool HasCurrentField(const SectionState& state) {
  const int r = state.CurrentRecord;
  const int f = state.CurrentField;
  if (r < 0 || r > state.LastRecord || r >= static_cast<int>(state.RecordType.size())) return false;
  if (r >= state.FieldValues.Rows() || f < 0 || f >= state.FieldValues.Cols()) return false;
  const int type = state.RecordType[r];
  if (type < 0 || type >= static_cast<int>(state.LastField.size()) ||
      type >= static_cast<int>(state.FieldSpec.size())) {
    return false;
  }
  return f <= state.LastField[type] && f < static_cast<int>(state.FieldSpec[type].size());
}

// A type or field without an entry in FieldListCode counts as a plain number. The record and its
// type must already be known to be valid, as neither is tested for being negative.
int ListCodeOf(const SectionState& state, int record, int field) {
  const int type = state.RecordType[record];
  if (type >= static_cast<int>(state.FieldListCode.size())) return kListPlain;
  const std::vector<int32_t>& codes = state.FieldListCode[type];
  return field < static_cast<int>(codes.size()) ? codes[field] : kListPlain;
}

std::string FieldName(const SectionState& state, int type, int field) {
  if (type < 0 || type >= static_cast<int>(state.FieldCatalogue.size())) return {};
  const std::vector<CatalogueEntry>& entries = state.FieldCatalogue[type];
  return field >= 0 && field < static_cast<int>(entries.size()) ? entries[field].name : std::string();
}

std::string TextOf(const SectionState& state, int row, int column) {
  if (row < 0 || row >= static_cast<int>(state.TextGrid.size())) return {};
  const std::vector<std::string>& texts = state.TextGrid[row];
  return column < static_cast<int>(texts.size()) ? TrimZeros(texts[column]) : std::string();
}

// Entries from..to of a value-list row.
void CopyListEntries(SparseList& target, const SparseList& source, int from, int to) {
  for (auto it = source.LowerBound(from); it != source.Entries().end() && it->index <= to; ++it) {
    target.Set(it->index, it->text);
  }
}

// The names a field naming a record can take: the records', or a separate name list's rows.
void ListNameRows(SectionState& state) {
  // The entry index is the number the field will store, so rows keep their own index. Set drops
  // empty texts, and a row without a name simply does not appear in the list.
  for (int row = 0; row <= state.LastNameRow(); ++row) state.PickList.Set(row, TextOf(state, row, 0));
}

// Goes by record, not by row: with a separate name list two records may share a row, and both are
// listed here under the same name, while ListNameRows lists that row once.
void ListRecordNames(SectionState& state) {
  for (int r = 0; r <= state.LastRecord; ++r) state.PickList.Set(r, TrimZeros(state.RecordName(r)));
}

// Fills PickList for a picker kind; false when the kind asks for a typed number instead.
bool FillPickList(const Editor& editor, SectionState& state, int kind) {
  const int f = state.CurrentField;
  SparseList& pick = state.PickList;
  switch (static_cast<EditKind>(kind)) {
    case EditKind::PickFromList: {
      const int code = ListCodeOf(state, state.CurrentRecord, f);
      if (code == kListRecordName) {
        ListNameRows(state);
      } else if (code != kListPlain) {
        CopyListEntries(pick, state.ValueLists.Row(code), 0, state.ValueListMax);
      }
      return true;
    }
    case EditKind::PickDependent: {
      const DependentListDef* list =
          editor.layout ? DependentListOf(*editor.layout, state.TypeOf(state.CurrentRecord), f) : nullptr;
      // A false result, for a field without a dependent list or a list that cannot be filled,
      // makes PickValue fall back to typing a number.
      return list != nullptr && FillDependentPick(state, *list);
    }
    case EditKind::PickRecord:
      ListRecordNames(state);
      pick.Set(kHighEntry, "None");
      return true;
    default:
      return false;
  }
}

// The number input over the value column of the current field.
void TypeNumber(Editor& editor, int column, int length) {
  SectionState& state = editor.state;
  int64_t& value = state.FieldValues(state.CurrentRecord, state.CurrentField);
  const std::string typed = LineInput(editor, std::to_string(value), column,
                                      state.CurrentField % kFieldPage + 2, length, InputMode::Number, 14, 1);
  value = ParseNumber(typed);
}

void PickValue(Editor& editor, int kind) {
  SectionState& state = editor.state;
  const int r = state.CurrentRecord;
  const int f = state.CurrentField;
  const int digits = ValueDigits(state.SpecOf(r, f).width);
  state.PickList.Clear();
  if (!FillPickList(editor, state, kind)) {
    // The input ends at the same column as the one ValueEntry opens for kind 0: there it starts
    // one column earlier and is one longer, so both start and length must change together.
    TypeNumber(editor, 99 - digits, digits);
    RedrawAfterPicker(editor);
    return;
  }
  // The record picker names the field after record type 0, the others after the record's own type.
  const bool record_picker = static_cast<EditKind>(kind) == EditKind::PickRecord;
  std::string title = "Editing " + FieldName(state, record_picker ? 0 : state.TypeOf(r), f);
  // Pads a short title with blanks and cuts a long one, so it covers exactly one screen line.
  title.resize(Screen::kCols, ' ');
  const std::string prompt = "Choice: [" + std::to_string(state.FieldValues(r, f)) + "]";
  const std::string answer = FullPicker(editor, 0, title, prompt, digits + 1);
  // The answer comes back as text and only its leading number counts; an answer that does not
  // start with one stores 0.
  state.FieldValues(r, f) = ParseNumber(answer);
  RedrawAfterPicker(editor);
}

int64_t NextPlainValue(int64_t value, ValueRange range) {
  // The test is >= rather than ==, so a value already beyond the range also returns to its low
  // end. For an unsigned byte 254 gives 255, and 255 gives 0.
  return value >= range.high ? range.low : value + 1;
}
int64_t PreviousPlainValue(int64_t value, ValueRange range) {
  return value <= range.low ? range.high : value - 1;
}

void StepValue(SectionState& state, int direction) {
  const int r = state.CurrentRecord;
  const int f = state.CurrentField;
  int64_t& value = state.FieldValues(r, f);
  if (!IsNumericWidth(state.SpecOf(r, f).width)) return;  // a text, or a field without storage
  const int code = ListCodeOf(state, r, f);
  const bool up = direction > 0;
  if (code == kListRecordName) {
    const ValueRange records{0, state.LastNameRow()};
    value = up ? NextPlainValue(value, records) : PreviousPlainValue(value, records);
  } else if (code >= 1 && code <= kValueListRows) {
    // The range test above keeps this call from throwing, since the writable Row accepts rows
    // 1..17 only.
    const SparseList& list = state.ValueLists.Row(code);
    value = up ? NextNamedValue(list, value, state.ValueListMax)
               : PreviousNamedValue(list, value, state.ValueListMax);
  } else {
    // A plain number, or one another table names (the AuxTable's buildings): the next number.
    const ValueRange range = RangeOfWidth(state.SpecOf(r, f).width);
    value = up ? NextPlainValue(value, range) : PreviousPlainValue(value, range);
  }
}

// The first (last) named entry with an index in lo..hi.
std::optional<int64_t> FirstNamedIn(const SparseList& names, int64_t lo, int64_t hi) {
  // Without an overlap between lo..hi and the int range no index can match. Past this test,
  // clamping lo to INT_MIN is enough to make the cast exact.
  if (hi < lo || hi < INT_MIN || lo > INT_MAX) return std::nullopt;
  auto it = names.LowerBound(static_cast<int>(std::max<int64_t>(lo, INT_MIN)));
  if (it == names.Entries().end() || it->index > hi) return std::nullopt;
  return it->index;
}

std::optional<int64_t> LastNamedIn(const SparseList& names, int64_t lo, int64_t hi) {
  if (hi < lo || hi < INT_MIN || lo > INT_MAX) return std::nullopt;
  // UpperBound points one past the wanted entry, so the step back finds the last one at or below
  // hi. At begin there is nothing to step back to, hence the test before it.
  auto it = names.UpperBound(static_cast<int>(std::min<int64_t>(hi, INT_MAX)));
  if (it == names.Entries().begin()) return std::nullopt;
  --it;
  if (it->index < lo) return std::nullopt;
  return it->index;
}

}  // namespace

// Reads up to the first character that is no hex digit; no digits give 0. The bits are taken as
// they are, so sixteen F digits give -1, and with more than sixteen digits the leading ones are
// shifted out.
int64_t ParseHex(std::string_view text) {
  uint64_t value = 0;
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else {
      break;
    }
    value = (value << 4) | static_cast<uint64_t>(digit);
  }
  return static_cast<int64_t>(value);
}

int64_t ParseNumber(std::string_view text) {
  if (text.size() >= 2 && text[0] == '&' && (text[1] == 'H' || text[1] == 'h'))
    return ParseHex(text.substr(2));
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // The negative side reaches one further than the positive: 2^63 against 2^63 - 1.
  const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  uint64_t magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const uint64_t digit = static_cast<uint64_t>(text[i] - '0');
    // Tested before multiplying, since the product itself could wrap around. Once the limit is
    // reached, each further digit keeps it there, so an overlong number saturates.
    magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
  }
  if (!negative) return static_cast<int64_t>(magnitude);
  // A magnitude of 2^63 does not fit in int64_t and could not be negated after the cast, so the
  // minimum is returned by name.
  return magnitude == limit ? INT64_MIN : -static_cast<int64_t>(magnitude);
}

int ValueDigits(int width) {
  const int bytes = width < 0 ? -width : width;
  // Fields are at most 4 bytes; a text width only needs room for a 64-bit value.
  const int digits = bytes >= 8 ? 20 : static_cast<int>(std::to_string(uint64_t{1} << (8 * bytes)).size());
  return width < 0 ? digits + 1 : digits;
}

ValueRange RangeOfWidth(int width) {
  // Text widths can be far larger than 8, and capping them keeps the shifts below within 64 bits.
  // Width -1 gives -128..127, width 2 gives 0..65535.
  const int bytes = std::min(width < 0 ? -width : width, 8);
  if (bytes == 0) return {0, 0};
  if (width < 0) {
    if (bytes == 8) return {INT64_MIN, INT64_MAX};
    const int64_t half = int64_t{1} << (8 * bytes - 1);
    return {-half, half - 1};
  }
  if (bytes == 8) return {0, INT64_MAX};
  return {0, (int64_t{1} << (8 * bytes)) - 1};
}

int64_t RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  // As a double this constant rounds up to 2^63, so >= catches the values that would overflow the
  // cast below.
  if (value >= 9223372036854775807.0) return INT64_MAX;
  if (value <= -9223372036854775808.0) return INT64_MIN;
  // In the default rounding mode nearbyint sends ties to the even neighbour: 2.5 becomes 2 and 3.5
  // becomes 4.
  return static_cast<int64_t>(std::nearbyint(value));
}

int64_t NextNamedValue(const SparseList& list, int64_t value, int last) {
  const int64_t first = value >= last ? 0 : value + 1;  // the value after the first step
  if (first <= 0) {
    // All last + 1 steps lie in first .. first + last, before any wrap back to 0.
    return FirstNamedIn(list, first, first + last).value_or(first + last);
  }
  // Looks above the value first, then wraps. With names at 3 and 10 and last = 15, value 10 finds
  // none in 11..15 and gets 3 from 0..10. With no names at all the result is first - 1, the value
  // it started from.
  if (auto named = FirstNamedIn(list, first, last)) return *named;
  return FirstNamedIn(list, 0, first - 1).value_or(first - 1);
}

int64_t PreviousNamedValue(const SparseList& list, int64_t value, int last) {
  const int64_t first = value <= 0 ? last : value - 1;
  if (first >= last) {
    // All last + 1 steps lie in first down to first - last, before any wrap to `last`.
    return LastNamedIn(list, first - last, first).value_or(first - last);
  }
  // The mirror of NextNamedValue: with names at 3 and 10 and last = 15, value 3 finds none in 0..2
  // and gets 10 from 3..15. A list without names returns the starting value.
  if (auto named = LastNamedIn(list, 0, first)) return *named;
  return LastNamedIn(list, first + 1, last).value_or(first + 1);
}

int64_t CurrentFieldValue(const SectionState& state) {
  const int r = state.CurrentRecord;
  const int f = state.CurrentField;
  // Checks the grid only, not whether the record's type has the field; outside the grid the answer
  // is 0.
  if (r < 0 || r >= state.FieldValues.Rows() || f < 0 || f >= state.FieldValues.Cols()) return 0;
  return state.FieldValues(r, f);
}

void RedrawAfterPicker(Editor& editor) {
  editor.state.PickList.Clear();
  DrawBrowseScreen(editor);
}

void ValueEntry(Editor& editor, int kind) {
  SectionState& state = editor.state;
  // Passed on before the check of the current field, so a mass edit also starts when the current
  // record has no such field.
  if (kind == 4095 || kind == 4096) {
    MassEdit(editor, kind);
    return;
  }
  if (!HasCurrentField(state)) return;
  const int digits = ValueDigits(state.SpecOf(state.CurrentRecord, state.CurrentField).width);
  switch (kind) {
    case 0:
      TypeNumber(editor, 98 - digits, digits + 1);
      break;
    case 1:
      StepValue(state, +1);
      break;
    case 2:
      StepValue(state, -1);
      break;
    default:
      // Any other kind leaves the value as it is.
      if (kind >= 3 && kind <= 5) PickValue(editor, kind);
      break;
  }
}

}  // namespace quord
