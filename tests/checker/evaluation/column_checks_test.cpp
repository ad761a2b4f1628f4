// Column checks on the Greensboro fixture (2 header lines, 13 data columns,
// all assigned), each case with one fault seeded into its meta or met text.

#include "checker/evaluation/column_checks.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/check_texts.h"
#include "support/temp_dir.h"

namespace mkmta::check {
namespace {

using test::ExpectedFinding;

constexpr Severity kWarning = Severity::kWarning;
constexpr Source kMet = Source::kMet;

// `text` with line `number` (from 1) appended `tail`.
std::string with_line_tail(std::string text, int number, const std::string& tail) {
  // Each pass steps over one newline, so `at` ends on the first character of the line: for number
  // 5 four newlines are passed. The tail goes in before the line's own newline, so later line
  // numbers stay as they were and calls can be nested in either order.
  std::size_t at = 0;
  for (int line = 1; line < number; ++line) at = text.find('\n', at) + 1;
  text.insert(text.find('\n', at), tail);
  return text;
}

// `text` with the record beginning `keyword` set to column -901.
std::string unassigned(std::string text, const std::string& keyword, const std::string& column) {
  // The newline before the keyword and the blank after it keep a longer keyword with the same
  // beginning or ending from matching.
  std::size_t at = text.find("\n" + keyword + " ") + 1;
  std::size_t value = text.find(" " + column + " ", at) + 1;
  // The column number is right-aligned and -901 is four wide, so the blanks before the number are
  // overwritten too. For "13" the replacement starts 4 - 2 = 2 characters before it, and the
  // record keeps its length. The number may have at most four digits.
  text.replace(value - (4 - column.size()), 4, "-901");
  return text;
}

struct Case {
  std::string name;
  std::string meta;
  std::string met;
  std::vector<ExpectedFinding> findings;
  std::string unused;  // the text report's list, "" when none
};

TEST(ColumnChecks, ExtraFieldsAndUnusedColumns) {
  const std::string meta = test::fixture("real/greensboro.mta");
  const std::string met = test::fixture("real/greensboro.met");
  const std::vector<Case> cases = {
      {"as it is", meta, met, {}, ""},
      {"two rows with extra fields", meta,
       with_line_tail(with_line_tail(met, 5, " 7 8"), 9, " 1"),
       {{kWarning, kMet, 5,
         "2 rows have more fields than the 13 data columns the meta file declares; the first "
         "has 15 fields"}},
       ""},
      {"one row ending in an empty CSV field", meta, with_line_tail(met, 4, ", ,"),
       {{kWarning, kMet, 4,
         "1 row has more fields than the 13 data columns the meta file declares; the first "
         "has 14 fields"}},
       ""},
      {"a trailing comma is no field", meta, with_line_tail(met, 4, ","), {}, ""},
      {"wind direction and visibility not assigned",
       unassigned(unassigned(meta, "VISIBILITY_DISTANCE", "13"), "EDCS_AC_WIND_DIRECTION", "11"),
       met, {}, "unused columns: 11, 13\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckReport report = test::check_texts(c.meta, c.met);
    test::expect_findings(report, c.findings);
    std::ostringstream text, json;
    write_text_report(report, text);
    write_json_report(report, json);
    if (c.unused.empty()) {
      EXPECT_EQ(text.str().find("unused columns"), std::string::npos);
      // The key itself must be missing, so an empty list would fail as well.
      EXPECT_EQ(json.str().find("unused_columns"), std::string::npos);
    } else {
      EXPECT_NE(text.str().find(c.unused), std::string::npos) << text.str();
      // The JSON list is written out here and not taken from c.unused, so a case with other unused
      // columns needs its own text.
      EXPECT_NE(json.str().find("\"unused_columns\": [11, 13]"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace mkmta::check
