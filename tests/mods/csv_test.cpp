// The CSV reader and writer: quoting both ways, line ends, blank lines and an unclosed quote.
#include "mods/csv.h"

#include <gtest/gtest.h>

namespace quord {
namespace {

// A comma, a quote or a line break inside a field brings on the quoting, and inner quotes are
// doubled. The space in the second field and the empty third field do not.
TEST(Csv, FieldsAreQuotedOnlyWhereTheyMustBe) {
  EXPECT_EQ(CsvLine({"1", "Megapol Lawpistol", "", "a,b", "say \"hi\"", "two\nlines"}),
            "1,Megapol Lawpistol,,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\"\n");
}

TEST(Csv, ReadsWhatItWritesWhateverTheLineEnds) {
  const std::vector<std::string> fields = {"0", "a,b", "say \"hi\"", "two\nlines", ""};
  for (const std::string& end : {std::string("\n"), std::string("\r\n")}) {
    std::string text = CsvLine(fields);
    // Drops the line feed CsvLine ends with, so that each pass can add its own line end.
    text.pop_back();
    text += end + "\n" + "x,y" + end;  // a blank line between
    const CsvTable table = ParseCsv(text);
    ASSERT_EQ(table.error, "");
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].fields, fields);
    EXPECT_EQ(table.rows[0].line, 1);
    EXPECT_EQ(table.rows[1].fields, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(table.rows[1].line, 4) << "the quoted line break counts as a line of the file";
  }
}

TEST(Csv, AnUnclosedQuoteIsAnErrorOfItsLine) {
  const CsvTable table = ParseCsv("a,b\nc,\"d\ne\n");
  EXPECT_EQ(table.error, "a quoted value is never closed");
  EXPECT_EQ(table.error_line, 2);
}

}  // namespace
}  // namespace quord
