#pragma once
// A section as a spreadsheet: one line for every field of every record, in record order then field
// order, with the stored value and what the browse screen shows for it; and the reverse, a file of
// such lines checked against the section and set into it.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/editor.h"
#include "mods/csv.h"

namespace quord {

// The header line of the long form.
inline constexpr const char* kSectionCsvHeader = "Record,Name,Field,Field Name,Value,Shown";

// The open section (loaded and described, editor.layout set) as CSV, header first.
std::string SectionCsv(Editor& editor);

struct CsvChanges {
  int values = 0;                   // fields whose value changes
  int names = 0;                    // records renamed
  std::vector<std::string> errors;  // "FILE:LINE: what is wrong"; nothing was set when any
};

// The columns of the long form (and of a text mod, which adds Section and Executable), by their
// header; -1 where the file has none.
struct SectionCsvColumns {
  int section = -1;
  int executable = -1;
  int record = -1;
  int name = -1;
  int field = -1;
  int value = -1;
};

// Reads the header line: an unknown column, or a missing Record, Field or Value (or Section and
// Executable for a text mod), is what it returns.
std::optional<std::string> ReadSectionCsvHeader(const CsvRow& header, SectionCsvColumns& columns,
                                                bool with_section);

// Checks the lines of one section against the open section, then sets what changes; nothing is set
// when any line is wrong. A line whose Field and Value are empty gives the record's name only.
CsvChanges ApplySectionRows(Editor& editor, std::span<const CsvRow* const> rows,
                            const SectionCsvColumns& columns, std::string_view file);

// Checks every line of a CSV file in the long form against the open section (record, field,
// value range, name room, the CSV itself), then sets the values and names that change. When any
// line is wrong nothing is set. `file` names the file in the errors.
CsvChanges ApplySectionCsv(Editor& editor, std::string_view csv, std::string_view file);

// The stored value of a field as a CSV cell: the number, or the text of a text field (code page 437
// as UTF-8, up to its first zero byte).
std::string CsvValueOf(const Editor& editor, int record, int field);

}  // namespace quord
