// Column checks on the Greensboro fixture (2 header lines, 13 data columns,
// all assigned), each case with one fault seeded into its meta or met text.

#include "checker/evaluation/columns/column_checks.h"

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
  // The loop leaves `at` at the start of the wanted line, having passed number - 1 newlines. The
  // tail must hold no newline itself, or the numbers of the lines after it would shift.
  std::size_t at = 0;
  for (int line = 1; line < number; ++line) at = text.find('\n', at) + 1;
  text.insert(text.find('\n', at), tail);
  return text;
}

// `text` with the record beginning `keyword` set to column -901.
std::string unassigned(std::string text, const std::string& keyword, const std::string& column) {
  // The match takes in the newline before the keyword; adding 1 moves to the record itself, and
  // the search for the column number starts from there, not from the top of the file.
  std::size_t at = text.find("\n" + keyword + " ") + 1;
  std::size_t value = text.find(" " + column + " ", at) + 1;
  // Four characters are replaced whatever the length of the number, so that its last digit and the
  // 1 of -901 share a position: "11" is replaced together with the two blanks before it, and what
  // follows in the record does not move.
  text.replace(value - (4 - column.size()), 4, "-901");
  return text;
}

// `text` with line `number` replaced by `row`.
std::string with_line(std::string text, int number, const std::string& row) {
  // Only the characters between two newlines are exchanged; the newline stays, so calls for
  // different lines do not disturb each other. The row has to bring all its fields, 13 for this
  // fixture, as nothing of the old line is kept.
  std::size_t at = 0;
  for (int line = 1; line < number; ++line) at = text.find('\n', at) + 1;
  text.replace(at, text.find('\n', at) - at, row);
  return text;
}

// Both tests below share this type, but only the first reads `unused`.
struct Case {
  std::string name;
  std::string meta;
  std::string met;
  std::vector<ExpectedFinding> findings;
  std::string unused;  // the text report's list, "" when none
};

// The comma cases fix how a row's end is counted. In ", ," the first comma closes field 13 and the
// second closes an empty field 14, hence "14 fields"; a lone comma closes field 13 and opens
// nothing.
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
      // Without unused columns the JSON leaves the key out altogether instead of giving an empty
      // list.
      EXPECT_EQ(json.str().find("unused_columns"), std::string::npos);
    } else {
      EXPECT_NE(text.str().find(c.unused), std::string::npos) << text.str();
      // Both columns are fixed in this text, so it fits just the one case that has an unused list.
      EXPECT_NE(json.str().find("\"unused_columns\": [11, 13]"), std::string::npos);
    }
  }
}

// Each case expects two findings on the same line: one for the values as such and one that names
// the likely flag beside the declared -999.0. The numeric flags are softened to warnings by their
// small share, 2 of 720 being under one in a hundred, while text that is not a number stays an
// error at the same share. "NA" and "na" count together as 2 values. The empty field is written in
// a CSV row, where two commas side by side hold its place as column 8 and keep the later columns
// from moving left.
TEST(ColumnChecks, OtherMissingFlags) {
  const std::string meta = test::fixture("real/greensboro.mta");
  const std::string met = test::fixture("real/greensboro.met");
  // Line 3: 1 June 01:00; line 4: 02:00; line 5: 03:00. A value or two
  // beyond the hard span in 720 is a warning about the data.
  const std::vector<Case> cases = {
      {"air temperature -9999 twice", meta,
       with_line(with_line(met, 4, "1989 152 2 0 0 0 -9999 17.0 80 990 240 1.0 11.3"), 5,
                 "1989 152 3 0 0 0 -9999 16.9 81 990 240 1.0 11.3"),
       {{kWarning, kMet, 4, "2 values"},
        {kWarning, kMet, 4,
         "column 7 (EDCS_AC_AIR_TEMPERATURE): 2 values are -9999, which looks like a "
         "missing-data flag; the meta file declares -999.0"}},
       ""},
      {"pressure -99", meta, with_line(met, 5, "1989 152 3 0 0 0 21.0 16.9 81 -99 240 1.0 11.3"),
       {{kWarning, kMet, 5, "1 value"},
        {kWarning, kMet, 5,
         "column 10 (EDCS_AC_ATMOSPHERIC_PRESSURE): 1 value is -99, which looks like a "
         "missing-data flag; the meta file declares -999.0"}},
       ""},
      {"wind speed NA, any case", meta,
       with_line(with_line(met, 4, "1989 152 2 0 0 0 21.0 17.0 80 990 240 NA 11.3"), 5,
                 "1989 152 3 0 0 0 21.0 16.9 81 990 240 na 11.3"),
       {{Severity::kError, kMet, 4, "2 values are not a number, the first 'NA'"},
        {kWarning, kMet, 4,
         "column 12 (EDCS_AC_WIND_SPEED): 2 values are 'NA', which looks like a missing-data "
         "flag; the meta file declares -999.0"}},
       ""},
      {"empty CSV field", meta, with_line(met, 5, "1989,152,3,0,0,0,21.0,,81,990,240,1.0,11.3"),
       {{Severity::kError, kMet, 5, "1 value is not a number, the first is an empty field"},
        {kWarning, kMet, 5,
         "column 8 (EDCS_AC_DEWPOINT_TEMPERATURE): 1 value is an empty field, which looks like "
         "a missing-data flag; the meta file declares -999.0"}},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // c.unused is not looked at here; the cases set it to "" just to fill the struct.
    test::expect_findings(test::check_texts(c.meta, c.met), c.findings);
  }
}

}  // namespace
}  // namespace mkmta::check
