#pragma once
// Comma-separated values as spreadsheets write them: fields separated by commas, double quotes
// around a field that holds a comma, a quote or a line break (a quote doubled inside), lines ending
// in LF or CRLF.
#include <string>
#include <string_view>
#include <vector>

namespace quord {

struct CsvRow {
  int line;  // the line of the file the row starts on, from 1
  std::vector<std::string> fields;
};

struct CsvTable {
  std::vector<CsvRow> rows;
  std::string error;  // "" when the whole text was read
  int error_line = 0;
};

// Every row of the text; blank lines are skipped. A quote left open is an error of its line.
CsvTable ParseCsv(std::string_view text);

// One field as it goes into a line: quoted only where it must be.
std::string CsvField(std::string_view text);
// The fields joined by commas, with the line's LF.
std::string CsvLine(const std::vector<std::string>& fields);

}  // namespace quord
