/*
 * Runs the checker on meta files made from the valid one and compares its findings with the
 * severity, line and piece of message expected. The table holds one edited file per row, with rows
 * that must give no finding placed beside the faults to pin down the limits. A second test breaks
 * three lines at once to check the order of the findings.
 */
#include "checker/rules/meta_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/check_texts.h"

namespace mkmta::check {
namespace {

using test::MetaText;
namespace line = meta_line;

using test::MetaEdit;

// The source is left out because it is kMeta for every row; the loop below fills it in.
struct Expected {
  Severity severity;
  int line;
  std::string part;  // a piece of the message
};

struct Case {
  std::string name;
  std::vector<MetaEdit> edits;
  std::vector<Expected> findings;  // exactly these, in this order
};

// One meta file per fault, made from the valid one by the edits.
TEST(MetaChecks, OneFindingPerFault) {
  const Case cases[] = {
      {"valid", {}, {}},
      {"negative header lines", {{line::kHeaderLines, -1}},
       {{Severity::kError, 1, "NHRD_LINES is -1; it must be 0 to 99"}}},
      {"negative sub-header lines", {{line::kSubHeaderLines, -5}},
       {{Severity::kError, 2, "NSUBHRD_LINES is -5; it must be 0 to 99"}}},
      {"99 header lines", {{line::kHeaderLines, 99}}, {}},
      {"latitude beyond the pole", {{line::kLatitude, 95}},
       {{Severity::kError, 3, "is 95.00; it must be -90 to 90 degrees"}}},
      {"latitude at the pole", {{line::kLatitude, -90}}, {}},
      {"longitude beyond the date line", {{line::kLongitude, -190}},
       {{Severity::kError, 4, "is -190.00; it must be -180 to 180 degrees"}}},
      {"longitude at the date line", {{line::kLongitude, 180}}, {}},
      {"time step 0", {{line::kTimeStep, 0}},
       {{Severity::kError, 7, "TIME_STEP is 0.0; it must be greater than 0"}}},
      {"negative time step", {{line::kTimeStep, -1}}, {{Severity::kError, 7, "TIME_STEP is -1.0"}}},
      {"no data columns", {{line::kDataColumns, 0}},
       {{Severity::kError, 10, "NO_DATA_COLUMNS is 0; it must be at least 1"}}},
      {"column beyond the data columns", {{line::kAirTemperatureColumn, 6}},
       {{Severity::kError, 20, "column 6 is beyond the 5 data columns of line 10"}}},
      {"-91 for -901", {{line::kAirTemperatureColumn, -91}},
       {{Severity::kError, 20, "column -91 is not a column; -901 declares a parameter absent"}}},
      {"-5 for -901", {{line::kHourColumn, -5}}, {{Severity::kError, 17, "column -5 is not a column"}}},
      {"column 0", {{line::kPressureColumn, 0}},
       {{Severity::kError, 19, "column 0 is not a column; columns count from 1"}}},
      {"parameter absent", {{line::kPressureColumn, -901}}, {}},
      {"one column for two parameters", {{line::kMeanAirTemperatureColumn, 4}},
       {{Severity::kError, 21, "column 4 is also assigned to EDCS_AC_AIR_TEMPERATURE on line 20"}}},
      {"averaging code not listed, mean in use",
       {{line::kDataColumns, 6}, {line::kMeanAirTemperatureColumn, 6}, {line::kAveragingPeriod, 25}},
       {{Severity::kError, 22, "EDCS_AC_AVERAGING_PERIOD is 25, not one of its codes (0-20, 997-998)"}}},
      {"averaging code not listed, mean absent", {{line::kAveragingPeriod, 25}},
       {{Severity::kWarning, 22, "EDCS_AC_AVERAGING_PERIOD is 25"}}},
      {"averaging code data withheld", {{line::kAveragingPeriod, 997}}, {}},
      {"value lost to asterisks", {{line::kInstrumentHeight, 100}},
       {{Severity::kWarning, 12, "value lost"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<test::ExpectedFinding> expected;
    for (const Expected& finding : c.findings) {
      expected.push_back({finding.severity, Source::kMeta, finding.line, finding.part});
    }
    test::expect_findings(test::check_texts(test::meta_with(c.edits)), expected);
  }
}

TEST(MetaChecks, FindingsComeInLineOrder) {
  MetaText meta;
  // The edits are made in the order 61, 1, 7, so the sorted result expected below cannot simply
  // follow the order of the calls.
  meta.set(line::kVisibilityTypeColumn, -9).set(line::kHeaderLines, -2).set(line::kTimeStep, 0);
  CheckReport report = test::check_texts(meta.text());
  std::vector<std::int64_t> lines;
  for (const Finding& finding : report.findings.entries()) lines.push_back(finding.line);
  // The whole list is compared, so an extra finding on another line, or a second one on the same
  // line, fails as well.
  EXPECT_EQ(lines, (std::vector<std::int64_t>{1, 7, 61}));
  EXPECT_EQ(report.findings.errors(), 3);
}

}  // namespace
}  // namespace mkmta::check
