/*
 * Turns comma-separated text into rows and fields back into text. ParseCsv makes one pass over the
 * characters, with a flag for being inside quotes that decides whether commas and line ends
 * separate or belong to the field. CsvLine joins what CsvField returns and adds the LF.
 */
#include "mods/csv.h"

namespace quord {

namespace {

// A line holding only a pair of quotes also parses to one empty field and counts as blank.
bool IsBlank(const std::vector<std::string>& fields) {
  return fields.size() == 1 && fields[0].empty();
}

}  // namespace

CsvTable ParseCsv(std::string_view text) {
  CsvTable table;
  int line = 1;
  size_t i = 0;
  while (i < text.size()) {
    CsvRow row{line, {}};
    std::string field;
    bool quoted = false;
    bool row_done = false;
    while (!row_done) {
      if (i >= text.size()) {
        // The error names the line the row starts on; rows finished before it stay in the table.
        if (quoted) {
          table.error = "a quoted value is never closed";
          table.error_line = row.line;
          return table;
        }
        row_done = true;
        break;
      }
      const char c = text[i++];
      if (quoted) {
        if (c == '"' && i < text.size() && text[i] == '"') {
          field.push_back('"');
          ++i;
        } else if (c == '"') {
          quoted = false;
        } else {
          // Counting only LF here makes a CRLF inside quotes one line.
          if (c == '\n') ++line;
          field.push_back(c);
        }
      } else if (c == '"' && field.empty()) {
        // A quote opens only an empty field, so 5" keeps its quote as text.
        quoted = true;
      } else if (c == ',') {
        row.fields.push_back(std::move(field));
        field.clear();
      } else if (c == '\n' || c == '\r') {
        if (c == '\r' && i < text.size() && text[i] == '\n') ++i;
        ++line;
        row_done = true;
      } else {
        field.push_back(c);
      }
    }
    row.fields.push_back(std::move(field));
    if (!IsBlank(row.fields)) table.rows.push_back(std::move(row));
  }
  return table;
}

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted.push_back('"');
    quoted.push_back(c);
  }
  quoted.push_back('"');
  return quoted;
}

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line.push_back(',');
    line += CsvField(fields[i]);
  }
  line.push_back('\n');
  return line;
}

}  // namespace quord
