// The shape of a met file: header lines, the names line, the data rows; and
// the files no draft can start from.

#include "answers/draft/met_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mkmta::answers {
namespace {

// Gives read_met_layout whole met texts and checks the shape it finds, the column names it takes,
// and the texts it refuses by throwing MetRefusal. In a LayoutCase, header_lines counts every line
// before the first data row, while names_line is the number of one of them, from 1, or 0 when none
// fits the columns. The last two members default to a single group without sub-headers, so that
// only the grouped cases spell them out.
struct LayoutCase {
  std::string what;
  std::string text;
  int header_lines;
  int names_line;
  int observations;
  int data_fields;
  int groups = 1;
  int subheader_lines = 0;
};

TEST(MetLayout, FindsHeaderNamesAndRows) {
  const LayoutCase cases[] = {
      {"no header", "1 2 3\n4 5 6\n", 0, 0, 2, 3},
      {"a names line", "a b c\n1 2 3\n4 5 6\n", 1, 1, 2, 3},
      {"a title above the names", "Site 7, 1989\na b c\n1 2 3\n", 2, 2, 1, 3},
      {"names, then a line of units", "year temp wind\nh C m/s\n1 2 3\n4 5 6\n", 2, 1, 2, 3},
      {"the last of two lines that name nothing", "a b c\nx y z\n1 2 3\n", 2, 2, 1, 3},
      {"more names than fields", "a b c d\n1 2 3\n", 1, 0, 1, 3},
      {"one name fewer, naming a parameter", "year temp\n1 2001 5\n", 1, 1, 1, 3},
      {"one name fewer, naming nothing", "a b\n1 2 3\n", 1, 0, 1, 3},
      // A line of numbers with a field count unlike the rows after it is a
      // header line.
      {"a numeric title", "1989 7\na b c\n1 2 3\n4 5 6\n", 2, 2, 2, 3},
      {"CR LF and blank lines at the end", "a,b\r\n1,2\r\n3,4\r\n\r\n\n", 1, 1, 2, 2},
      {"no line end at the end", "a b\n1 2\n3 4", 1, 1, 2, 2},
      {"one data row", "a b\n1 2\n", 1, 1, 1, 2},
      {"quoted CSV names", "\"Temp (C)\",\"Wind, m/s\"\n1,2\n", 1, 1, 1, 2},
      // Groups of rows, one per position, each after the same number of
      // sub-header lines; the first group's are header lines.
      {"a repeating sub-header line", "Station A\nyear day\n2001 1\n2001 2\nStation B\n2001 1\n2001 2\n"
       "Station C\n2001 1\n2001 2\n", 2, 2, 6, 2, 3, 1},
      {"sub-headers of two lines, the second of numbers", "Station A 35.1\nyear day\n2001 1\n2001 2\n"
       "Station B 35.2\n-97.25\n2001 1\n2001 2\n", 2, 2, 4, 2, 2, 2},
  };
  for (const LayoutCase& c : cases) {
    // The checks below do not stop at a failure, so the trace is what ties each message to its
    // case.
    SCOPED_TRACE(c.what);
    MetLayout layout = read_met_layout(c.text);
    EXPECT_EQ(layout.header_lines, c.header_lines);
    EXPECT_EQ(layout.names_line, c.names_line);
    EXPECT_EQ(layout.observations, c.observations);
    EXPECT_EQ(layout.data_fields, c.data_fields);
    EXPECT_EQ(layout.groups, c.groups);
    EXPECT_EQ(layout.subheader_lines, c.subheader_lines);
  }
}

TEST(MetLayout, RowNamesInFrontHaveNoName) {
  // Two names over three fields: an empty name is put in front so that an index into names still
  // matches the field, with "year" at index 1 for the second field.
  MetLayout layout = read_met_layout("\"year\",\"temp\"\n\"1\",2001,5\n\"2\",2001,6\n");
  EXPECT_EQ(layout.names, (std::vector<std::string>{"", "year", "temp"}));
  EXPECT_TRUE(layout.unnamed_first);
  EXPECT_FALSE(read_met_layout("year temp\n2001 5\n").unnamed_first);
}

TEST(MetLayout, NamesAreTheNamesLineFields) {
  MetLayout layout = read_met_layout("Title\n\"Temp (C)\",\"Wind, m/s\"\n1,2\n");
  EXPECT_EQ(layout.names, (std::vector<std::string>{"Temp (C)", "Wind, m/s"}));
  // Rows count from 0 at the first data row, past the two header lines, and come back as raw text
  // without the line end.
  EXPECT_EQ(layout.data_row(0), "1,2");
}

// The message is only a part of the refusal's text, so a case can pin down the line and field
// without repeating the whole wording.
struct RefusalCase {
  std::string what;
  std::string text;
  std::string message;
};

TEST(MetLayout, RefusesWhatCannotBeDrafted) {
  // The NUL case passes its length, 4 + 4 + 5 = 13 bytes, because a string built from the bare
  // literal would end at the NUL.
  const RefusalCase cases[] = {
      {"empty", "", "the file is empty"},
      {"blank lines only", "\n  \n\t\n", "the file is empty"},
      {"a NUL byte", std::string("a b\n1 2\n3\0 4\n", 13), "line 3 holds a NUL byte"},
      {"no data row", "a b\nc d\n", "no data row"},
      {"text in every row", "a b\n1 x\n2 y\n", "no data row"},
      {"a short row", "a b c\n1 2 3\n4 5 6\n7 8\n", "line 4 has 2 fields where the data rows from line 2 have 3"},
      {"a blank line among the rows", "1 2\n3 4\n\n5 6\n", "line 3 has 0 fields"},
      {"a sign alone in a row", "a b\n1 2\n3 -\n", "line 3, field 2 '-' is not a number"},
      // Bytes of the file are shown escaped, never as they are.
      {"a control byte in a row", "a b\n1 2\n3 4\x1b[2J\n", "line 3, field 2 '4\\x1B[2J' is not a number"},
      {"a control byte in a date's name", "\"d\x07\",t\n2012-01-01,5\n2012-01-02,6\n", "column 1 'd\\x07'"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      read_met_layout(c.text);
      // Reached only when nothing was thrown; without it an accepted text would pass unnoticed.
      ADD_FAILURE() << "not refused";
    } catch (const MetRefusal& refusal) {
      EXPECT_NE(std::string(refusal.what()).find(c.message), std::string::npos) << refusal.what();
      // The refusal must stay on one line, whatever bytes of the file it quotes.
      EXPECT_EQ(std::string(refusal.what()).find('\n'), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace mkmta::answers
