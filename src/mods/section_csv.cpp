/*
 * Writes the editor's loaded section as CSV, one line per field of each record, and sets values
 * and names from such lines. CsvChecker first tests the lines against the unchanged state and
 * collects changes and errors; Apply then sets all the changes, or none if there was an error. The
 * order of calls matters: the rows come first, then CheckNames, which needs the queued values to
 * know which name row a record will select, then CheckRoom, which adds up the renames CheckNames
 * accepted, and Apply last.
 */
#include "mods/section_csv.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <span>

#include "engine/browse.h"
#include "engine/layout.h"
#include "engine/readers.h"
#include "engine/value_entry.h"
#include "mods/csv.h"
#include "platform/cp437.h"

namespace quord {

namespace {

// NameOfRow returns a reference, so a row without texts needs an empty string that outlives the
// call.
const std::string kNoName;

// The catalogue is chosen by the record's type, so one field number can have different names in
// different records. A number past the catalogue's end gives an empty name.
std::string FieldNameOf(const SectionState& state, int record, int field) {
  const std::vector<CatalogueEntry>& entries =
      state.FieldCatalogue[static_cast<size_t>(state.TypeOf(record))];
  return field < static_cast<int>(entries.size()) ? entries[static_cast<size_t>(field)].name : std::string();
}

// Returns the complaint, or nothing when the header is good. Titles must match exactly, letter
// case included, but may stand in any order. A Name column is optional; without it the lines
// rename nothing.
std::optional<std::string> ReadHeader(const CsvRow& header, SectionCsvColumns& columns, bool with_section) {
  for (size_t i = 0; i < header.fields.size(); ++i) {
    const std::string& title = header.fields[i];
    const int at = static_cast<int>(i);
    if (with_section && title == "Section") {
      columns.section = at;
    } else if (with_section && title == "Executable") {
      columns.executable = at;
    } else if (title == "Record") {
      columns.record = at;
    } else if (title == "Name") {
      columns.name = at;
    } else if (title == "Field") {
      columns.field = at;
    } else if (title == "Value") {
      columns.value = at;
    } else if (title != "Field Name" && title != "Shown") {
      // "Field Name" and "Shown" do not end up here: they are accepted and ignored, so editing
      // those cells has no effect. Without with_section, "Section" and "Executable" do end up
      // here.
      return "unknown column \"" + title + "\"";
    }
  }
  if (with_section && columns.section < 0) return std::string("no Section column");
  if (with_section && columns.executable < 0) return std::string("no Executable column");
  if (columns.record < 0) return std::string("no Record column");
  if (columns.field < 0) return std::string("no Field column");
  if (columns.value < 0) return std::string("no Value column");
  return std::nullopt;
}

// Takes the whole text or nothing: "12" and "+12" give 12, while "12a", " 12", "1.5" and a number
// too large for 64 bits give nothing.
std::optional<int64_t> WholeNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // std::from_chars does not accept a plus sign, so it is stepped over.
  size_t start = text[0] == '+' ? 1 : 0;
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, failure] = std::from_chars(text.data() + start, end, value);
  if (failure != std::errc() || stop != end || start == text.size()) return std::nullopt;
  return value;
}

// A line shorter than the header, or a column the header lacks, reads as an empty cell. The empty
// string is static because a reference to it is returned.
const std::string& Cell(const CsvRow& row, int column) {
  static const std::string kEmpty;
  return column >= 0 && column < static_cast<int>(row.fields.size()) ? row.fields[static_cast<size_t>(column)]
                                                                     : kEmpty;
}

// UTF-8 as code page 437, or nothing when a character has no glyph there.
std::optional<std::string> AsCp437(std::string_view utf8) {
  const std::optional<std::u32string> code_points = DecodeUtf8(utf8);
  if (!code_points) return std::nullopt;
  std::string bytes;
  for (char32_t c : *code_points) {
    const int glyph = UnicodeToCp437(c);
    if (glyph < 0) return std::nullopt;
    bytes.push_back(static_cast<char>(glyph));
  }
  return bytes;
}

// What one line asks for, once checked.
struct LineChange {
  int line;
  int record;
  int field;
  // Selects which of the next two members holds the new value: bytes when true, number when false.
  bool text;
  int64_t number = 0;
  std::string bytes;
};

// Errors are collected instead of ending the check at the first one, so that one run can report
// several bad lines.
class CsvChecker {
  struct GivenName {
    int line;
    std::string name;
    int record;  // the record whose line gives it
  };

 public:
  CsvChecker(Editor& editor, std::string_view file) : state_(editor.state), file_(file) {}

  void Fail(int line, const std::string& what) {
    errors_.push_back(file_ + ":" + std::to_string(line) + ": " + what);
  }

  void CheckRow(const CsvRow& row, const SectionCsvColumns& columns) {
    const std::optional<int64_t> record = WholeNumber(Cell(row, columns.record));
    // LastRecord is itself a valid number: if it is 9, "9" passes and "10" fails. The cast to int
    // further down relies on this check.
    if (!record || *record < 0 || *record > state_.LastRecord) {
      return Fail(row.line, "no record \"" + Cell(row, columns.record) + "\" (records are 0 to " +
                                std::to_string(state_.LastRecord) + ")");
    }
    const int r = static_cast<int>(*record);
    // A line that names no field and no value gives the record's name only.
    if (Cell(row, columns.field).empty() && Cell(row, columns.value).empty() && columns.name >= 0) {
      return CheckName(row.line, r, Cell(row, columns.name));
    }
    // The highest field number depends on the record, so the record has to be settled first. A
    // line with a value but an empty Field cell fails here.
    const std::optional<int64_t> field = WholeNumber(Cell(row, columns.field));
    if (!field || *field < 0 || *field > state_.LastFieldOf(r)) {
      return Fail(row.line, "record " + std::to_string(r) + " has no field \"" + Cell(row, columns.field) +
                                "\" (fields are 0 to " + std::to_string(state_.LastFieldOf(r)) + ")");
    }
    const int f = static_cast<int>(*field);
    CheckValue(row.line, r, f, Cell(row, columns.value));
    if (columns.name >= 0) CheckName(row.line, r, Cell(row, columns.name));
  }

  void CheckValue(int line, int r, int f, const std::string& value) {
    const int width = state_.SpecOf(r, f).width;
    if (IsTextWidth(width)) return CheckText(line, r, f, value, width);
    const std::optional<int64_t> number = WholeNumber(value);
    if (!number) return Fail(line, "\"" + value + "\" is not a whole number");
    // A field without storage of its own shows a value it cannot be given: it takes only that one.
    if (width == 0) {
      // An exported line for such a field passes as long as its value is untouched, and queues
      // nothing.
      const int64_t shown = state_.FieldValues(r, f);
      if (*number != shown) {
        return Fail(line, "field " + std::to_string(f) + " of record " + std::to_string(r) +
                              " has no storage of its own: it can only hold " + std::to_string(shown));
      }
      return;
    }
    const ValueRange range = RangeOfWidth(width);
    if (*number < range.low || *number > range.high) {
      return Fail(line, std::to_string(*number) + " does not fit the field (" + std::to_string(range.low) +
                            " to " + std::to_string(range.high) + ")");
    }
    // Queued even when it equals the present value, so that of two lines for the same number field
    // the later one decides: Apply sets them in this order.
    changes_.push_back({line, r, f, false, *number, {}});
  }

  // A text is set as given, padded with zero bytes; a text the field shows already (up to its first
  // zero byte, as the export writes it) keeps every byte it has.
  void CheckText(int line, int r, int f, const std::string& value, int width) {
    const std::optional<std::string> bytes = AsCp437(value);
    if (!bytes) return Fail(line, "\"" + value + "\" holds a character the game cannot show");
    // The length is counted in code page 437 bytes, one for each character, and not in the UTF-8
    // bytes of the file, where an accented letter takes more than one.
    if (static_cast<int>(bytes->size()) > width) {
      return Fail(line,
                  "\"" + value + "\" is longer than the field's " + std::to_string(width) + " characters");
    }
    const std::string& now = TextOf(r, f);
    // Suppose the width is 6 and the field holds AB, a zero byte and XYZ. Then "AB" queues nothing
    // and XYZ stays, while "ABC" is stored as ABC and three zero bytes.
    if (*bytes == std::string_view(now).substr(0, now.find('\0'))) return;
    std::string padded = *bytes;
    padded.resize(static_cast<size_t>(width), '\0');
    changes_.push_back({line, r, f, true, 0, std::move(padded)});
  }

  // The text fields use edit_kind as the column in the record's TextGrid row, so IsTextWidth has
  // to be checked before this is called. The reference leads into the live state: writing through
  // it before Apply would break the all-or-nothing rule.
  std::string& TextOf(int r, int f) {
    return state_.TextGrid[static_cast<size_t>(r)][static_cast<size_t>(state_.SpecOf(r, f).edit_kind)];
  }

  // A name is taken as given once every line is read: with a name list of its own, the name
  // belongs to the row the record selects after its lines are set.
  void CheckName(int line, int r, const std::string& name) {
    // An empty Name cell asks for no rename.
    if (name.empty()) return;
    const auto given = given_names_.find(r);
    // The export repeats the name on each line of a record, so the same name again is fine. To
    // rename a record, the name must be changed on all its lines that give one.
    if (given != given_names_.end()) {
      if (given->second.name != name) Fail(line, "record " + std::to_string(r) + " is given two names");
      return;
    }
    given_names_[r] = {line, name, r};
  }

  void CheckNames() {
    std::map<int, GivenName> claimed;  // by TextGrid row: the name the first line for it gives
    for (const auto& [r, given] : given_names_) {
      const int row = NameRowAfter(r);
      const std::optional<std::string> name = NameAsStored(given, row);
      if (!name) continue;
      // A row is claimed even by the name it already has. If records 3 and 7 both select row 2,
      // and 3 keeps the name while 7 gives a new one, the conflict is reported instead of 3 being
      // renamed silently.
      const auto [first, fresh] = claimed.insert({row, {given.line, *name, r}});
      if (!fresh && first->second.name != *name) {
        Fail(given.line, "records " + std::to_string(first->second.record) + " and " + std::to_string(r) +
                             " share one name and are given two");
        continue;
      }
      // This comes before the Renamable test so that a file repeating the present names also
      // passes in a section whose names are fixed.
      if (*name == NameOfRow(row)) continue;
      if (!Renamable(row)) {
        Fail(given.line, "the names of this section cannot be changed");
        continue;
      }
      names_[row] = {given.line, *name, r};
    }
  }

  // The name a line gives as the row would hold it: the row's own name where the line gives it as
  // the export writes it (blanks of the block's spare room, zero bytes as blanks), else the name
  // in code page 437 without its blanks. Nothing, and the line fails, when it names no row.
  std::optional<std::string> NameAsStored(const GivenName& given, int row) {
    if (row < 0) {
      Fail(given.line, state_.NameMode == kSeparateNameList ? "record " + std::to_string(given.record) +
                                                                  " selects no name of the list to rename"
                                                            : "the names of this section cannot be changed");
      return std::nullopt;
    }
    const std::string& now = NameOfRow(row);
    // Handing back the stored bytes themselves, padding included, lets CheckNames see that nothing
    // is renamed.
    if (given.name == Cp437ToUtf8(now)) return now;
    const std::optional<std::string> bytes = AsCp437(given.name);
    if (!bytes) {
      Fail(given.line, "the name \"" + given.name + "\" holds a character the game cannot show");
      return std::nullopt;
    }
    const std::string renamed = TrimBlanks(std::string_view(*bytes).substr(0, bytes->find('\0')));
    // If the row holds "LAB" followed by two blanks and the line gives "LAB", the five stored
    // bytes are returned and no rename is queued.
    return renamed == TrimBlanks(TrimZeros(now)) ? now : renamed;
  }

  // The row of TextGrid that names a record once the lines are set: its own, or the row the
  // record's NameField selects.
  int NameRowAfter(int r) const {
    if (state_.NameMode != kSeparateNameList) return r;
    int64_t selected = state_.FieldValues(r, state_.NameField);
    // The last matching change wins, as it will in Apply. If record 5 selects row 2 and a line
    // sets its NameField to 9, the name given for record 5 goes to row 9.
    for (const LineChange& change : changes_) {
      if (change.record == r && change.field == state_.NameField && !change.text) selected = change.number;
    }
    // A selection outside TextGrid gives -1, which NameAsStored turns into an error.
    return selected >= 0 && selected < static_cast<int64_t>(state_.TextGrid.size())
               ? static_cast<int>(selected)
               : -1;
  }

  // The first text of a row is its name. The row number must already be within TextGrid; only a
  // row without texts is handled here.
  const std::string& NameOfRow(int row) const {
    const std::vector<std::string>& texts = state_.TextGrid[static_cast<size_t>(row)];
    return texts.empty() ? kNoName : texts[0];
  }

  // CheckRoom and Apply use the row's group as an index into NameBudget without testing it again,
  // so a row must pass here before it enters names_.
  bool Renamable(int row) const {
    return row >= 0 && row < static_cast<int>(state_.NameGroup.size()) &&
           (state_.NameMode == 1 || state_.NameMode == 2 || state_.NameMode == kSeparateNameList) &&
           state_.NameGroup[static_cast<size_t>(row)] != kFixedNameGroup;
  }

  // The name blocks' room once every rename is made.
  void CheckRoom() {
    std::map<int, int64_t> spare;
    std::map<int, int> last_line;
    for (const auto& [row, given] : names_) {
      const int group = state_.NameGroup[static_cast<size_t>(row)];
      if (!spare.count(group)) spare[group] = state_.NameBudget[static_cast<size_t>(group)][0];
      // The old length is given back and the new one taken. With 3 spare, renaming TANK to
      // HOVERTANK leaves 3 + 4 - 9 = -2, reported as 2 characters too long. A second rename in the
      // same block that saves 2 would make both fit, since only the total counts.
      spare[group] += static_cast<int64_t>(NameOfRow(row).size()) - static_cast<int64_t>(given.name.size());
      last_line[group] = std::max(last_line[group], given.line);
    }
    for (const auto& [group, room] : spare) {
      if (room < 0) {
        // The shortage belongs to the block as a whole, so it is reported at the last line that
        // renames something in it.
        Fail(last_line[group],
             "the new names are " + std::to_string(-room) + " characters too long for their block");
      }
    }
  }

  CsvChanges Apply() {
    CsvChanges result;
    result.errors = errors_;
    // No state has been touched up to this point, so returning here leaves the section as it was.
    if (!errors_.empty()) return result;
    for (const LineChange& change : changes_) {
      if (change.text) {
        std::string& text = TextOf(change.record, change.field);
        // Only real differences are counted, so the totals can be lower than the number of queued
        // changes.
        if (text != change.bytes) {
          text = change.bytes;
          ++result.values;
        }
      } else if (state_.FieldValues(change.record, change.field) != change.number) {
        state_.FieldValues(change.record, change.field) = change.number;
        ++result.values;
      }
    }
    for (const auto& [row, given] : names_) {
      const int group = state_.NameGroup[static_cast<size_t>(row)];
      std::string& name = state_.TextGrid[static_cast<size_t>(row)][0];
      // Must run before the name is overwritten, because it needs the old length. Since names_
      // holds one entry per row, a name shared by several records is charged to the block once.
      state_.NameBudget[static_cast<size_t>(group)][0] +=
          static_cast<int32_t>(name.size()) - static_cast<int32_t>(given.name.size());
      name = given.name;
      ++result.names;
    }
    return result;
  }

  // Limits when checking stops, not how long the list gets: one row can add two errors, for its
  // value and its name, and CheckNames goes through all the given names once started.
  bool TooManyErrors() const { return errors_.size() >= kErrorsShown; }

 private:
  static constexpr size_t kErrorsShown = 20;
  SectionState& state_;
  std::string file_;
  std::vector<std::string> errors_;
  std::vector<LineChange> changes_;
  std::map<int, GivenName> given_names_;  // by record, as the lines give them
  std::map<int, GivenName> names_;        // by TextGrid row, the renames
};

}  // namespace

// Text is cut at its first zero byte, the same cut CheckText makes, so exported text that comes
// back untouched counts as unchanged.
std::string CsvValueOf(const Editor& editor, int record, int field) {
  const SectionState& state = editor.state;
  const FieldSpecEntry& field_spec = state.SpecOf(record, field);
  if (!IsTextWidth(field_spec.width)) return std::to_string(state.FieldValues(record, field));
  const std::string& text =
      state.TextGrid[static_cast<size_t>(record)][static_cast<size_t>(field_spec.edit_kind)];
  return Cp437ToUtf8(std::string_view(text).substr(0, text.find('\0')));
}

std::string SectionCsv(Editor& editor) {
  SectionState& state = editor.state;
  std::string csv = std::string(kSectionCsvHeader) + "\n";
  const int current = state.CurrentRecord;
  for (int r = 0; r <= state.LastRecord; ++r) {
    // SectionValueText is given a field but no record, so each record is made the current one in
    // turn. The user's own is put back after the loop.
    state.CurrentRecord = r;
    const std::string name = Cp437ToUtf8(state.RecordName(r));
    for (int f = 0; f <= state.LastFieldOf(r); ++f) {
      // The cells must follow the column order of kSectionCsvHeader. The fifth is the value the
      // import reads back; the sixth is the text as shown, which the import ignores.
      csv += CsvLine({std::to_string(r), name, std::to_string(f), Cp437ToUtf8(FieldNameOf(state, r, f)),
                      CsvValueOf(editor, r, f), Cp437ToUtf8(TrimZeros(SectionValueText(editor, f)))});
    }
  }
  state.CurrentRecord = current;
  return csv;
}

// With with_section set, the Section and Executable columns are required too. ApplySectionRows
// does not look at them, so picking the rows that belong to the loaded section is up to the
// caller.
std::optional<std::string> ReadSectionCsvHeader(const CsvRow& header, SectionCsvColumns& columns,
                                                bool with_section) {
  return ReadHeader(header, columns, with_section);
}

// The rows are borrowed and must stay alive during the call. The file name only serves as the
// start of each error message.
CsvChanges ApplySectionRows(Editor& editor, std::span<const CsvRow* const> rows,
                            const SectionCsvColumns& columns, std::string_view file) {
  CsvChecker checker(editor, file);
  for (const CsvRow* row : rows) {
    // Stopping early cannot let unchecked lines through: with this many errors Apply sets nothing.
    if (checker.TooManyErrors()) break;
    checker.CheckRow(*row, columns);
  }
  if (!checker.TooManyErrors()) checker.CheckNames();
  if (!checker.TooManyErrors()) checker.CheckRoom();
  CsvChanges changes = checker.Apply();
  // What the browse screen keeps in step after every key (an agent's inventory link) is kept in
  // step after the lines are set, so the save writes what the same edits by hand would.
  if (changes.errors.empty() && editor.layout != nullptr && editor.layout->after_key != nullptr)
    editor.layout->after_key(editor);
  return changes;
}

CsvChanges ApplySectionCsv(Editor& editor, std::string_view csv, std::string_view file) {
  const CsvTable table = ParseCsv(csv);
  const auto failed = [&](int line, const std::string& what) {
    CsvChanges changes;
    changes.errors.push_back(std::string(file) + ":" + std::to_string(line) + ": " + what);
    return changes;
  };
  // A parse error or a bad header ends the import with that single error, before any row is
  // checked.
  if (!table.error.empty()) return failed(table.error_line, table.error);
  if (table.rows.empty()) return failed(1, "no header line");
  SectionCsvColumns columns;
  if (std::optional<std::string> wrong = ReadHeader(table.rows.front(), columns, false)) {
    return failed(table.rows.front().line, *wrong);
  }
  // These point into table.rows, which must not change while they are in use. The loop starts at 1
  // to leave out the header.
  std::vector<const CsvRow*> rows;
  for (size_t i = 1; i < table.rows.size(); ++i) rows.push_back(&table.rows[i]);
  return ApplySectionRows(editor, rows, columns, file);
}

}  // namespace quord
