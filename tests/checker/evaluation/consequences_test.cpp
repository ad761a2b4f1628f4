// A wrong count in the meta file leads the findings, and the findings that
// follow from it are counted in one entry, on the Greensboro fixture (2
// header lines, 720 hourly rows, 13 data columns, all assigned).

#include "checker/evaluation/consequences.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/check_texts.h"
#include "support/temp_dir.h"

namespace mkmta::check {
namespace {

using test::ExpectedFinding;

constexpr Severity kError = Severity::kError;
constexpr Source kMet = Source::kMet;

// `met` with field `field` (from 1) taken out of the data rows `first` to
// `last` (lines from 1).
std::string without_field(const std::string& met, int field, int first, int last) {
  std::istringstream in(met);
  std::string out;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (number >= first && number <= last) {
      std::istringstream fields(line);
      std::string rebuilt;
      int index = 0;
      for (std::string value; fields >> value;) {
        if (++index != field) rebuilt += (rebuilt.empty() ? "" : " ") + value;
      }
      line = rebuilt;
    }
    out += line + "\n";
  }
  return out;
}

struct Case {
  std::string name;
  std::string met;
  std::vector<ExpectedFinding> findings;
  std::vector<std::string_view> codes;
  std::int64_t errors, warnings;
};

TEST(Consequences, AWrongCountLeadsAndWhatFollowsIsCounted) {
  const std::string meta = test::fixture("real/greensboro.mta");
  const std::string met = test::fixture("real/greensboro.met");
  const std::vector<Case> cases = {
      // Every row lacks GHI: the later columns are read one to the left.
      {"a column missing from every row",
       without_field(met, 4, 3, 722),
       {{kError, kMet, 3,
         "720 of 720 data rows have fewer fields than the 13 data columns the meta file "
         "declares (the first has 12 fields): is NO_DATA_COLUMNS wrong, or a column missing "
         "from the met file?"},
        {kError, kMet, 0, "more that follow from the column count"}},
       {"row-too-few-fields", "met-follows"},
       2, 0},
      // A title line above the two header lines: the names line is read as
      // the first data row. Its 13 texts and the 721 rows for 720 follow:
      // 12 texts besides the one that leads, the row without a time stamp,
      // and the number of observations.
      {"a header line more than declared",
       "Station 723170\n" + met,
       {{kError, kMet, 3,
         "the first data row holds text where numbers belong ('YEAR', 'DAY', 'HOUR'): it looks "
         "like a header line; NHRD_LINES is 2: is it 3?"},
        {kError, kMet, 0, "and 14 more that follow from the header line count"}},
       {"met-header-lines", "met-follows"},
       2, 0},
      // Two short rows in 720 are faults of their own, listed as such.
      {"two short rows",
       without_field(met, 13, 5, 6),
       {{kError, kMet, 5, "12 fields; the meta file declares 13 data columns"},
        {kError, kMet, 6, "12 fields; the meta file declares 13 data columns"}},
       {"row-too-few-fields", "row-too-few-fields"},
       2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckReport report = test::check_texts(meta, c.met);
    test::expect_findings(report, c.findings);
    const std::vector<Finding>& found = report.findings.entries();
    for (std::size_t i = 0; i < c.codes.size() && i < found.size(); ++i) {
      EXPECT_EQ(found[i].code, c.codes[i]) << test::describe(found[i]);
    }
    EXPECT_EQ(report.findings.errors(), c.errors);
    EXPECT_EQ(report.findings.warnings(), c.warnings);
  }
}

// `met` with a row number in front of each data row from line `first` on,
// as a data frame is written with its row names.
std::string with_row_names(const std::string& met, int first) {
  std::istringstream in(met);
  std::string out;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    out += (number >= first ? "\"" + std::to_string(number - first + 1) + "\" " : "") + line + "\n";
  }
  return out;
}

// Every column one to the right: the cause leads, before what the meta
// file's lines are found to disagree with, and the rest stay listed, as
// they may be faults of their own. With the names line as R writes it (no
// name for the row names) the names tell the cause; without a names line,
// the one field too many.
TEST(Consequences, AColumnInFrontLeads) {
  const std::string meta = test::fixture("real/greensboro.mta");
  const std::string met = test::fixture("real/greensboro.met");
  const std::size_t names_at = met.find('\n') + 1;  // the second header line
  const std::string names_line = met.substr(names_at, met.find('\n', names_at) + 1 - names_at);
  std::string unnamed = with_row_names(met, 3);
  unnamed.replace(unnamed.find(names_line), names_line.size(), "columns follow\n");
  // The data columns counted from the rows, the row names among them.
  const std::string counted = test::replaced_in(meta, "NO_DATA_COLUMNS", " 13 ", " 14 ");
  const struct {
    std::string name;
    std::string meta;
    std::string met;
    std::string_view code;
    std::int64_t line;
    std::string message;
  } cases[] = {
      {"row names, as R writes a data frame", meta, with_row_names(met, 3), "met-row-names", 2,
       "the data rows have 14 fields and the header line names 13 columns: each row begins "
       "with a row name, and every column is one to the right of its name; the meta file "
       "assigns the columns of the names (EDCS_AC_YEAR_COMMON_ERA column 1, named 'YEAR', is "
       "column 2 of the rows): add 1 to each column number"},
      {"row names counted in the data columns", counted, with_row_names(met, 3), "met-row-names",
       2,
       "the data rows have 14 fields and the header line names 13 columns: each row begins "
       "with a row name, and every column is one to the right of its name; the meta file "
       "assigns the columns of the names (EDCS_AC_YEAR_COMMON_ERA column 1, named 'YEAR', is "
       "column 2 of the rows): add 1 to each column number"},
      {"a column in front, no names line", meta, unnamed, "row-too-many-fields", 3,
       "720 of 720 data rows have 14 fields, one more than the 13 data columns the meta file "
       "declares: is there a column in front, such as row names, that puts every column one "
       "to the right?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CheckReport report = test::check_texts(c.meta, c.met);
    const std::vector<Finding>& found = report.findings.entries();
    ASSERT_GT(found.size(), 1u);
    EXPECT_EQ(found[0].code, c.code) << test::describe(found[0]);
    EXPECT_EQ(found[0].line, c.line);
    EXPECT_EQ(found[0].severity, kError);
    EXPECT_EQ(found[0].message, c.message);
    EXPECT_NE(found[1].code, "met-follows");
    for (std::size_t i = 1; i < found.size(); ++i) EXPECT_FALSE(found[i].leads) << i;
  }
  // One row wider in 720 is no cause of the rest.
  const std::size_t first_row = met.find('\n', met.find('\n') + 1) + 1;
  CheckReport one = test::check_texts(meta, met.substr(0, first_row) + "1 " + met.substr(first_row));
  for (const Finding& finding : one.findings.entries()) EXPECT_FALSE(finding.leads);
}

}  // namespace
}  // namespace mkmta::check
