/*
 * Runs the whole check of a meta file and its met file on texts made up here, and compares the
 * findings, statistics and report lines with the expected ones. Most tests change single lines of
 * one valid meta file by edits and set a met text beside it. The last tests read one large faulty
 * met file with other thread counts, block sizes, readers and sources, and compare the JSON
 * reports as text, so that the way a file is read cannot change what is said about it. Edits and
 * rows belong together: a test that adds rows must also declare them, or a finding about the count
 * joins the expected ones.
 */
#include "checker/scan/scan_engine.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <charconv>
#include <thread>
#include <sstream>
#include <string>
#include <vector>

#include "support/check_texts.h"
#include "support/temp_dir.h"

namespace mkmta::check {
namespace {

namespace line = meta_line;

using test::ExpectedFinding;
using test::expect_findings;
using test::MetaEdit;

// A met text and the edits that turn the valid meta file into the one it is checked against. The
// default initializers let a test that reads the report itself leave out the findings.
struct Case {
  std::string name = {};
  std::vector<MetaEdit> edits = {};
  std::string met = {};
  std::vector<ExpectedFinding> findings = {};  // exactly these, in report order
};

constexpr Severity kError = Severity::kError;
constexpr Severity kWarning = Severity::kWarning;
constexpr Source kMeta = Source::kMeta;
constexpr Source kMet = Source::kMet;

// The valid met file of the valid meta file: one header line, then three
// hourly rows of year, day, hour, air temperature (C), pressure (mbar).
const std::string kHeader = "year day hour temp pres\n";
const std::string kRow1 = "2001 1 0 12.5 1013.2\n";
const std::string kRow2 = "2001 1 1 12.0 1013.0\n";
const std::string kRow3 = "2001 1 2 11.5 1012.8\n";
const std::string kRow4 = "2001 1 3 11.0 1012.5\n";
const std::string kRow5 = "2001 1 4 10.5 1012.3\n";
// Has to stay below the strings it joins, since they are built in the order of their definitions.
const std::string kValid = kHeader + kRow1 + kRow2 + kRow3;

CheckReport check(const Case& c, const ScanOptions& options = {}) {
  return test::check_texts(test::meta_with(c.edits), c.met, options);
}

// A met file per fault, against the valid meta file changed by the edits.
TEST(CheckEndToEnd, OneFixturePerFault) {
  // The edits also keep the meta file in step with the rows, so that only the fault under test is
  // found: the gap case has four rows and declares four. Its rows stand at hours 0, 1, 2 and 5;
  // the last step is 3 h, which leaves 3 - 1 = 2 hourly rows missing. In an hour column read as
  // hhmm, 100 is 01:00 and 170 fails for its 70 minutes. The NUL case gives std::string the length
  // 20, since a bare literal would end at the zero byte.
  const Case cases[] = {
      {"valid", {}, kValid, {}},
      {"CR LF, tabs and commas", {},
       "year,day\r\n2001,1,0,12.5,1013.2\r\n2001\t1\t1\t12.0\t1013.0\r\n2001 , 1 , 2 , 11.5 , 1012.8\r\n",
       {}},
      {"leading plus and missing flags", {},
       kHeader + "2001 1 0 +12.5 1013.2\n2001 1 1 -999 1013.0\n2001 1 2 11.5 -999.0\n", {}},
      {"more fields than declared", {}, kHeader + "2001 1 0 12.5 1013.2 7 8\n" + kRow2 + kRow3,
       {{kWarning, kMet, 2,
         "1 row has more fields than the 5 data columns the meta file declares; the first has 7 fields"}}},
      {"too few fields", {}, kHeader + kRow1 + "2001 1 1 12.0\n" + kRow3,
       {{kError, kMet, 3, "4 fields; the meta file declares 5 data columns"}}},
      {"field not a number", {}, kHeader + kRow1 + "2001 1 1 abc 1013.0\n" + kRow3,
       {{kError, kMet, 3, "column 4 (EDCS_AC_AIR_TEMPERATURE): 1 value is not a number, the first 'abc'"}}},
      {"nan is not a number", {}, kHeader + kRow1 + "2001 1 1 nan 1013.0\n" + kRow3,
       {{kError, kMet, 3, "1 value is not a number, the first 'nan'"},
        {kWarning, kMet, 3, "1 value is 'NaN', which looks like a missing-data flag"}}},
      {"sign after plus", {}, kHeader + kRow1 + "2001 1 1 +-12 1013.0\n" + kRow3,
       {{kError, kMet, 3, "the first '+-12'"}}},
      {"NUL byte in a field", {}, kHeader + kRow1 + std::string("2001 1 1 12\0 1013.0\n", 20) + kRow3,
       {{kError, kMet, 3, "the first '12\\x00'"}}},
      {"empty field between commas", {}, kHeader + kRow1 + "2001,1,1,,1013.0\n" + kRow3,
       {{kError, kMet, 3, "the first is an empty field"},
        {kWarning, kMet, 3, "1 value is an empty field, which looks like a missing-data flag"}}},
      {"blank line", {}, kHeader + kRow1 + "  \n" + kRow2 + kRow3,
       {{kWarning, kMet, 3, "blank line among the data rows"}}},
      {"header declared one line too long", {{line::kHeaderLines, 2}}, kValid,
       {{kError, kMeta, 9, "NO_OBSERVATIONS is 3, but the met file has 2 data rows"},
        {kWarning, kMet, 2, "the last of the 2 header lines looks like a data row"}}},
      {"met file shorter than its header", {{line::kHeaderLines, 3}}, "title\nunits\n",
       {{kError, kMet, 0, "the met file ends after 2 lines, within its 3 header lines"}}},
      {"empty met file", {}, "", {{kError, kMet, 0, "the met file is empty"}}},
      {"header only", {}, kHeader, {{kError, kMet, 0, "the met file has no data rows"}}},
      {"observations differ", {{line::kObservations, 4}}, kValid,
       {{kError, kMeta, 9, "NO_OBSERVATIONS is 4, but the met file has 3 data rows"}}},
      {"gap", {{line::kObservations, 4}}, kValid + "2001 1 5 11.0 1012.5\n",
       {{kWarning, kMet, 5,
         "gap of 3 h after line 4 (2001-001 02:00 to 2001-001 05:00): 2 time steps missing"}}},
      {"repeated time stamp", {{line::kObservations, 4}}, kHeader + kRow1 + kRow2 + kRow2 + kRow3,
       {{kWarning, kMet, 4, "time stamp 2001-001 01:00 repeats that of line 3"}}},
      {"step back in time", {{line::kObservations, 4}}, kValid + kRow2,
       {{kError, kMet, 5, "time goes back 1 h to 2001-001 01:00 after line 4 (2001-001 02:00)"}}},
      {"step off the declared step", {{line::kTimeStep, 2, units::kHour}, {line::kObservations, 4}},
       kHeader + "2001 1 0 1 1000\n2001 1 2 1 1000\n2001 1 4 1 1000\n2001 1 5 1 1000\n",
       {{kWarning, kMet, 5, "step of 1 h after line 4; the declared time step is 2 h"}}},
      {"declared step differs from the data", {{line::kTimeStep, 2, units::kHour}}, kValid,
       {{kError, kMeta, 7, "TIME_STEP is 2.0 EDCS_UNITS_HOUR, but most steps in the met file are 1 h"},
        {kWarning, kMet, 3, "step of 1 h after line 2; the declared time step is 2 h"},
        {kWarning, kMet, 4, "step of 1 h after line 3"}}},
      {"first year differs", {{line::kFirstYear, 2000}}, kValid,
       {{kError, kMeta, 13, "EDCS_AC_YEAR_COMMON_ERA is 2000, but the met file begins in 2001 (line 2)"}}},
      {"day not in the year", {{line::kObservations, 5}},
       kHeader + kRow1 + "2001 366 1 12.0 1013.0\n" + kRow3 + kRow4 + kRow5,
       {{kError, kMet, 3, "time stamp not valid: column 2, declared day of year, holds 366, not a day of 2001 "
                             "(1 to 365)"},
        {kWarning, kMet, 4, "gap of 2 h after line 2"}}},
      {"year and day of year swapped", {},
       kHeader + "1 2001 0 12.5 1013.2\n1 2001 1 12.0 1013.0\n1 2001 2 11.5 1012.8\n",
       {{kError, kMet, 2,
         "time stamp not valid: column 2, declared day of year, holds 2001: is it the year? "
         "(column 1, declared year, holds 1)"},
        {kError, kMet, 3, "column 2, declared day of year, holds 2001: is it the year?"},
        {kError, kMet, 4, "column 2, declared day of year, holds 2001: is it the year?"}}},
      {"hour not in the day", {{line::kObservations, 5}},
       kHeader + kRow1 + "2001 1 25 12.0 1013.0\n" + kRow3 + kRow4 + kRow5,
       {{kError, kMet, 3, "time stamp not valid: column 3, declared hour, holds 25, not an hour of the day "
                             "(0 to 24)"},
        {kWarning, kMet, 4, "gap of 2 h after line 2"}}},
      {"time column missing", {{line::kObservations, 5}},
       kHeader + kRow1 + "2001 1 -999 12.0 1013.0\n" + kRow3 + kRow4 + kRow5,
       {{kWarning, kMet, 3,
         "no time stamp: column 3, declared hour, holds the missing-data flag or no number"},
        {kWarning, kMet, 4, "gap of 2 h after line 2"}}},
      {"hour column as hhmm", {},
       kHeader + "2001 1 0 1 1000\n2001 1 100 1 1000\n2001 1 200 1 1000\n", {}},
      {"hhmm by a step of 30 minutes", {{line::kTimeStep, 30, units::kMinute}},
       kHeader + "2001 1 0 1 1000\n2001 1 30 1 1000\n2001 1 100 1 1000\n", {}},
      {"hhmm with minutes past 59", {},
       kHeader + "2001 1 0 1 1000\n2001 1 100 1 1000\n2001 1 170 1 1000\n",
       {{kError, kMet, 4, "time stamp not valid: column 3, declared hour, holds 170, not a time of day as "
                             "hhmm"}}},
      {"hours 1 to 24", {},
       kHeader + "2001 1 23 1 1000\n2001 1 24 1 1000\n2001 2 1 1 1000\n", {}},
      {"turn of the year without a year column", {{line::kYearColumn, -901}},
       kHeader + "2001 365 22 1 1000\n2001 365 23 1 1000\n2002 1 0 1 1000\n", {}},
      {"turn of the year", {},
       kHeader + "2001 365 22 1 1000\n2001 365 23 1 1000\n2002 1 0 1 1000\n", {}},
      {"two groups, observations per group",
       {{line::kPositions, 2}, {line::kSubHeaderLines, 1}, {line::kObservations, 2}},
       kHeader + kRow1 + kRow2 + "station B\n" + kRow1 + kRow2, {}},
      {"two groups, observations in all",
       {{line::kPositions, 2}, {line::kSubHeaderLines, 2}, {line::kObservations, 4}},
       kHeader + kRow1 + kRow2 + "station B\nyear day hour temp pres\n" + kRow1 + kRow2, {}},
      {"fewer groups than positions",
       {{line::kPositions, 3}, {line::kSubHeaderLines, 1}, {line::kObservations, 2}},
       kHeader + kRow1 + kRow2 + "station B\n" + kRow1 + kRow2,
       {{kError, kMeta, 11,
         "NO_POSITIONS is 3, but the met file has 2 groups of data rows (separated by sub-header lines)"}}},
      {"groups of different sizes",
       {{line::kPositions, 2}, {line::kSubHeaderLines, 1}, {line::kObservations, 2}},
       kHeader + kRow1 + kRow2 + "station B\n" + kRow1 + kRow2 + kRow3,
       {{kError, kMeta, 9, "NO_OBSERVATIONS is 2, but the met file has 5 data rows in 2 groups, 2 in the first"},
        {kWarning, kMet, 5, "group 2 has 3 data rows; the first group has 2"}}},
      {"groups told apart by the time stamps",
       {{line::kPositions, 2}, {line::kObservations, 2}}, kHeader + kRow1 + kRow2 + kRow1 + kRow2, {}},
      {"sub-header before the first group",
       {{line::kPositions, 2}, {line::kSubHeaderLines, 1}, {line::kObservations, 2}},
       kHeader + "station A\n" + kRow1 + kRow2 + "station B\n" + kRow1 + kRow2,
       {{kWarning, kMet, 2, "sub-header lines follow no data rows"}}},
      {"outside the hard span", {}, kHeader + kRow1 + "2001 1 1 99 1013.0\n" + kRow3,
       {{kError, kMet, 3,
         "column 4 (EDCS_AC_AIR_TEMPERATURE): 1 value outside the hard span 183 to 335 K, the first 99 "
         "EDCS_UNITS_DEGREE_CELSIUS (372.15 K)"}}},
      {"outside the suspect span", {}, kHeader + kRow1 + "2001 1 1 -85 1013.0\n" + kRow3,
       {{kWarning, kMet, 3, "1 value outside the suspect span 193.15 to 333.15 K, the first -85"}}},
      {"Fahrenheit declared Celsius", {},
       kHeader + "2001 1 0 50 1013\n2001 1 1 55 1013\n2001 1 2 58 1013\n",
       {{kWarning, kMeta, 20,
         "EDCS_AC_AIR_TEMPERATURE declares EDCS_UNITS_DEGREE_CELSIUS, but the mean value is 54.3333: "
         "the values look like Fahrenheit, not Celsius"}}},
      {"humidity fraction declared percent",
       {{line::kDataColumns, 6}, {line::kRelativeHumidityColumn, 6, units::kPercent}},
       kHeader + "2001 1 0 1 1000 0.5\n2001 1 1 1 1000 0.6\n2001 1 2 1 1000 0.7\n",
       {{kWarning, kMeta, 27, "all values lie within 0 to 1: they look like a fraction, not percent"}}},
      {"pascals declared millibars", {},
       kHeader + "2001 1 0 1 101325\n2001 1 1 1 101300\n2001 1 2 1 101280\n",
       {{kWarning, kMeta, 19, "the values look like pascals, not millibars"},
        {kError, kMet, 2, "3 values outside the hard span 30000 to 110000 Pa, the first 101325"}}},
      {"code not in its list",
       {{line::kDataColumns, 6}, {line::kPrecipitationTypeColumn, 6}},
       kHeader + "2001 1 0 1 1000 2\n2001 1 1 1 1000 12\n2001 1 2 1 1000 99\n",
       {{kError, kMet, 3,
         "column 6 (EDCS_AC_PRECIPITATION_TYPE): 1 value is not in the code list (0-7, 99), the first 12"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The findings must agree in number and order, while a message may be given by its telling
    // part, such as "the first '+-12'" without its column.
    expect_findings(check(c), c.findings);
  }
}

// Cases a modeller met: the lines of the text report that say what is wrong,
// each as a whole line.
TEST(CheckEndToEnd, TheTextReportSaysWhatIsWrong) {
  // Daily rows whose day column holds the day of the month, declared as
  // the day of the year: time goes back at the turn of each month.
  std::string by_month = "year day hour temp pres\n";
  for (int month = 0; month < 3; ++month) {
    for (int day = 1; day <= (month == 1 ? 28 : 31); ++day) {
      by_month += "2001 " + std::to_string(day) + " 0 1 1000\n";
    }
  }
  // Only the lines given here are looked for; a report may hold others. In the first case 730.0
  // needs five characters and the field has four, 54 to 57, so the checker finds asterisks there.
  const struct {
    std::string name;
    std::vector<MetaEdit> edits;
    std::string met;
    std::vector<std::string> lines;
  } cases[] = {
      {"a monthly step of 730 hours",
       {{line::kTimeStep, 730, units::kHour}},
       kValid,
       {"site.mta:7: warning: value lost: TIME_STEP's field, characters 54-57, holds asterisks, "
        "written when the value did not fit in it: a time step over 99.9 hours cannot be "
        "described by a meta file [meta-value-lost, description]"}},
      {"a met file longer than declared",
       {},
       kValid + kRow4 + kRow5,
       {"observations: declared 3, but the met file has 5 data rows",
        "site.mta:9: error: NO_OBSERVATIONS is 3, but the met file has 5 data rows "
        "[met-observations, description]"}},
      {"a day-of-month column declared as day of year",
       {{line::kTimeStep, 24, units::kHour}, {line::kObservations, 90}},
       by_month,
       {"time stamps:  2001-001 00:00 to 2001-031 00:00 as read; time goes back 2 times, the "
        "first at line 33",
        "site.dat:33: error: time goes back 30 d to 2001-001 00:00 after line 32 "
        "(2001-031 00:00) [row-step-backward, description]"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream out;
    write_text_report(test::check_texts(test::meta_with(c.edits), c.met), out);
    for (const std::string& expected : c.lines) {
      // With a line break put before the report and around the expected text, a match must be a
      // whole line, the report's first line included.
      EXPECT_NE(("\n" + out.str()).find("\n" + expected + "\n"), std::string::npos) << out.str();
    }
  }
}

// Finds a row by the meta file line of its column, not by its place in the table. Throws when
// there is none, so that a test stops instead of reading a row that does not exist. The reference
// points into the report, which the caller must keep alive.
const ParameterRow& row_of(const CheckReport& report, int meta_line) {
  for (const ParameterRow& row : report.parameters) {
    if (row.line == meta_line) return row;
  }
  throw std::logic_error("no row for line " + std::to_string(meta_line));
}

TEST(CheckEndToEnd, StatisticsInSi) {
  // Drops the pressure column, leaving four. The temperatures 10, 20 and 30 C become 283.15,
  // 293.15 and 303.15 K; -999 is counted as missing and left out, as it would otherwise pull the
  // mean to -234.75 C.
  Case c{"", {{line::kPressureColumn, -901}, {line::kDataColumns, 4}},
         kHeader + "2001 1 0 10\n2001 1 1 -999\n2001 1 2 20\n2001 1 3 30\n"};
  c.edits.push_back({line::kObservations, 4});
  CheckReport report = check(c);
  const ParameterRow& temperature = row_of(report, line::kAirTemperatureColumn);
  EXPECT_EQ(temperature.count, 3);
  EXPECT_EQ(temperature.missing, 1);
  EXPECT_DOUBLE_EQ(*temperature.min, 283.15);
  EXPECT_DOUBLE_EQ(*temperature.mean, 293.15);
  EXPECT_DOUBLE_EQ(*temperature.max, 303.15);
  EXPECT_EQ(temperature.si_unit, "K");
  EXPECT_EQ(temperature.status, "ok");
  EXPECT_EQ(report.met->rows, 4);
  EXPECT_EQ(report.met->first_time, "2001-001 00:00");
  EXPECT_EQ(report.met->last_time, "2001-001 03:00");
  EXPECT_EQ(report.met->observed_step_seconds, 3600);
  EXPECT_EQ(report.met->observations_match, "all rows");
}

// Numbers read in place give exactly the double std::from_chars gives.
TEST(CheckEndToEnd, NumbersReadAsFromChars) {
  // 9007199254740993 is 2^53 + 1, which no double holds, so it must be rounded just as from_chars
  // rounds it. Other texts have 15 or 16 digits, an exponent, or no digit on one side of the
  // point.
  const std::string texts[] = {"0.1", "1013.25", "-0.0", "0.3", "2.675", "123456789012345",
                               "1234567890123456", "9007199254740993", "0.000000000000001",
                               "3.14159265358979", "99999.99999", "1e3", ".5", "5.", "-12.75"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    // The other two rows hold the missing-data flag, so the minimum of the column is the one
    // number under test.
    Case c{"", {{line::kDataColumns, 6}, {line::kEmittedInfraredColumn, 6}},
           kHeader + "2001 1 0 1 1000 " + text + "\n2001 1 1 1 1000 -999\n2001 1 2 1 1000 -999\n"};
    double expected = 0;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    CheckReport report = check(c);
    const ParameterRow& row = row_of(report, line::kEmittedInfraredColumn);
    ASSERT_EQ(row.count, 1);
    EXPECT_EQ(*row.min, expected);
  }
}

// The last field of a file that does not end with a line end is read as
// any other, in blocks of any size; one that runs into the cut of a too
// long line is not.
TEST(CheckEndToEnd, LastFieldWithoutLineEnd) {
  const std::string texts[] = {"1013", "-12.75", "0.000000000000001", "1234567890123456", "1e3", "+5."};
  for (const std::string& text : texts) {
    // Blocks of 41 and 57 bytes end at different places in the rows, yet none of the lines is too
    // long for them: the longest has 16 characters before the number and 17 in it, 33 in all.
    for (std::size_t block_size : {std::size_t{41}, std::size_t{57}, kBlockSize}) {
      SCOPED_TRACE(text + " in blocks of " + std::to_string(block_size));
      Case c{"", {{line::kDataColumns, 6}, {line::kEmittedInfraredColumn, 6}},
             kHeader + "2001 1 0 1 1000 -999\r\n2001 1 1 1 1000 -999\n2001 1 2 1 1000 " + text};
      double expected = 0;
      // std::from_chars takes no leading plus, so the pointer steps over it; the checker must read
      // '+5.' as 5.
      std::from_chars(text.data() + (text[0] == '+'), text.data() + text.size(), expected);
      ScanOptions options;
      options.block_size = block_size;
      CheckReport report = check(c, options);
      const ParameterRow& row = row_of(report, line::kEmittedInfraredColumn);
      ASSERT_EQ(row.count, 1);
      EXPECT_EQ(*row.min, expected);
      EXPECT_EQ(report.met->rows, 3);
    }
  }
  // The last line has 14 characters before the 40 ones, 54 in all against a block of 32. The cut
  // falls inside the ones, and although only digits are left of the field, they must not count as
  // a number, since the true value is longer.
  Case cut{"", {{line::kObservations, 2}}, kHeader + kRow1 + "2001 1 1 12.0 " + std::string(40, '1')};
  ScanOptions options;
  options.block_size = 32;
  expect_findings(check(cut, options),
                  {{kError, kMet, 3, "line too long: only its beginning was read"},
                   {kError, kMet, 3, "column 5 (EDCS_AC_ATMOSPHERIC_PRESSURE): 1 value is not a number"}});
}

// "Not evaluated" never reads as a pass.
TEST(CheckEndToEnd, StatusSaysWhatWasNotEvaluated) {
  // Three outcomes side by side: temperature holds nothing but the missing-data flag, the infrared
  // column has values but no limits to judge them by, and pressure has both.
  Case c{"",
         {{line::kDataColumns, 6}, {line::kEmittedInfraredColumn, 6}},
         kHeader + "2001 1 0 -999 1000 300\n2001 1 1 -999 1000 310\n2001 1 2 -999 1000 320\n"};
  CheckReport report = check(c);
  EXPECT_EQ(row_of(report, line::kAirTemperatureColumn).status, "no data");
  EXPECT_FALSE(row_of(report, line::kAirTemperatureColumn).mean);
  EXPECT_EQ(row_of(report, line::kEmittedInfraredColumn).status, "no limits");
  EXPECT_EQ(row_of(report, line::kPressureColumn).status, "ok");
}

TEST(CheckEndToEnd, ObservationsMayCountEachGroup) {
  // Two groups of two rows make four rows, but the meta file declares 2. The count is accepted for
  // each group, and the report says which reading matched.
  Case c{"", {{line::kPositions, 2}, {line::kSubHeaderLines, 1}, {line::kObservations, 2}},
         kHeader + kRow1 + kRow2 + "station B\n" + kRow1 + kRow2};
  CheckReport report = check(c);
  EXPECT_EQ(report.met->groups, 2);
  EXPECT_EQ(report.met->observations_match, "each group");
}

// At most a few findings of a kind are listed; the rest are counted.
TEST(CheckEndToEnd, FirstFewOfEachKindThenACount) {
  // 12 short rows, then 13 whole ones: short rows in fewer than half of
  // the rows are faults of their own, not a wrong column count.
  std::string met = kHeader;
  // Hours 0 to 11 with four of the five declared fields. The time stamps run on into the next
  // loop, where i = 24 becomes day 2, hour 0, so that no gap adds a finding of another kind.
  for (int i = 0; i < 12; ++i) met += "2001 1 " + std::to_string(i) + " 1\n";
  for (int i = 12; i < 25; ++i) met += "2001 " + std::to_string(1 + i / 24) + " " + std::to_string(i % 24) + " 1 1000\n";
  Case c{"", {{line::kPressureColumn, -901}, {line::kObservations, 25}}, met};
  CheckReport report = check(c);
  const std::vector<Finding>& found = report.findings.entries();
  ASSERT_EQ(found.size(), kListedPerKind + 1);
  for (std::size_t i = 0; i < kListedPerKind; ++i) EXPECT_EQ(found[i].line, static_cast<std::int64_t>(i) + 2);
  EXPECT_EQ(found.back().line, 0);
  EXPECT_EQ(found.back().message, "rows with too few fields: 7 more not listed");
  EXPECT_EQ(found.back().count, 7);
  EXPECT_EQ(report.findings.errors(), 12);
}

// A line longer than a block is cut at the block's end, its rest skipped,
// and the lines after it read as usual.
TEST(CheckEndToEnd, LineLongerThanABlock) {
  // The long line has 1012 characters and runs through several blocks of 256. It still counts as
  // one row and one line, giving 4 rows and, with the header, 5 lines; both would come out higher
  // if a later piece of it were read as a line.
  Case c{"", {{line::kObservations, 4}},
         kHeader + kRow1 + "2001 1 1 12 " + std::string(1000, '7') + "\n" + kRow3 + "2001 1 3 11 1012\n"};
  ScanOptions options;
  options.block_size = 256;
  CheckReport report = check(c, options);
  expect_findings(report, {{kError, kMet, 3, "line too long: only its beginning was read"},
                           {kError, kMet, 3, "column 5 (EDCS_AC_ATMOSPHERIC_PRESSURE): 1 value is not a number"}});
  EXPECT_EQ(report.met->rows, 4);
  EXPECT_EQ(report.met->lines, 5);
}

// A met file with faults of every kind, sub-headers and groups, in blocks
// small enough that lines, sub-headers and groups straddle them.
std::string faulty_met_file() {
  // Three groups of 700 rows, with two sub-header lines before the second and the third. The tests
  // that use this text declare the same numbers in their edits, so the two must change together.
  std::string met = kHeader;
  for (int group = 0; group < 3; ++group) {
    if (group > 0) met += "station " + std::to_string(group) + "\nunits\n";
    for (int row = 0; row < 700; ++row) {
      // Every 97th row is 3 hours late: row 5 says 8 instead of 5, and row 6, at hour 6, then goes
      // back 2 hours. The faults below have other periods, so they drift against each other and
      // against the blocks.
      int hour = row % 24 + (row % 97 == 5 ? 3 : 0);
      int day = row / 24 + 1;
      std::string temperature = row % 53 == 7 ? "x" : std::to_string(10 + row % 17) + ".25";
      // The later assignment wins where two periods meet. 75.5 C is 348.65 K, above the hard span
      // of 183 to 335 K, while the usual 10.25 to 26.25 C lie within it.
      if (row % 61 == 3) temperature = "-999";
      if (row % 89 == 1) temperature = "75.5";
      met += "2001 " + std::to_string(day) + " " + std::to_string(hour) + " " + temperature +
             (row % 71 == 9 ? "\n" : " 1013.25\n");
      if (row % 113 == 4) met += "\n";
    }
  }
  return met;
}

TEST(CheckEndToEnd, SameResultInAnyNumberOfThreads) {
  Case c{"", {{line::kPositions, 3}, {line::kSubHeaderLines, 2}, {line::kObservations, 700}},
         faulty_met_file()};
  std::string reports[4];
  // The first run is the reference. The next two change only the threads and must match it byte
  // for byte, means included, since the blocks are cut alike; the last changes the block size as
  // well.
  const int threads[] = {1, 2, 3, 2};
  const std::size_t blocks[] = {1000, 1000, 1000, 333};
  for (int i = 0; i < 4; ++i) {
    ScanOptions options;
    options.threads = threads[i];
    options.block_size = blocks[i];
    std::ostringstream json;
    write_json_report(check(c, options), json);
    reports[i] = json.str();
  }
  EXPECT_EQ(reports[1], reports[0]);
  EXPECT_EQ(reports[2], reports[0]);
  // Other blocks may sum in another order; everything but the means agrees.
  auto without_means = [](std::string text) {
    // Cuts each mean out up to the comma after it. Sums of doubles depend on the order of adding,
    // so with blocks of 333 the last digits of a mean may differ.
    for (std::size_t at = text.find("\"mean\": "); at != std::string::npos; at = text.find("\"mean\": ", at + 1)) {
      text.erase(at, text.find(',', at) - at);
    }
    return text;
  };
  EXPECT_EQ(without_means(reports[3]), without_means(reports[0]));
  // Reports could also agree by being equally empty, so the reference must show its 3 groups and 3
  // * 700 = 2100 rows.
  EXPECT_NE(reports[0].find("\"groups\": 3"), std::string::npos);
  EXPECT_NE(reports[0].find("\"rows\": 2100"), std::string::npos) << reports[0];
}

// The wide reading of rows (eight or four fields at a time, where the
// processor can) gives what the reading one field at a time gives, faults
// and all.
TEST(CheckEndToEnd, SameResultWithOrWithoutTheWideReader) {
  Case c{"", {{line::kPositions, 3}, {line::kSubHeaderLines, 2}, {line::kObservations, 700}},
         faulty_met_file()};
  std::string reports[3];
  // Zero lanes stands for one field at a time and is the reference. The block size is the same in
  // all three runs, so a difference can only come from the reader.
  const int lanes[] = {0, 4, 8};
  for (int i = 0; i < 3; ++i) {
    ScanOptions options;
    options.wide_lanes = lanes[i];
    options.block_size = 1000;
    std::ostringstream json;
    write_json_report(check(c, options), json);
    reports[i] = json.str();
  }
  EXPECT_EQ(reports[1], reports[0]);
  EXPECT_EQ(reports[2], reports[0]);
}

// A met file on disk and one that comes through a pipe are read block by
// block; bytes in memory are cut into blocks where they lie. The three give
// the same report, in small blocks and with one thread or two.
TEST(CheckEndToEnd, SameResultFromAFileAPipeOrMemory) {
  const std::string meta = test::meta_with({{line::kPositions, 3}, {line::kSubHeaderLines, 2},
                                            {line::kObservations, 700}});
  const std::string met = faulty_met_file();
  test::TempDir dir;
  test::write_file(dir.file("site.dat"), met);
  for (int threads : {1, 2}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    ScanOptions options;
    options.threads = threads;
    options.block_size = 1000;
    std::string reports[3];
    // Way 0 takes the bytes from memory, way 1 from the file and way 2 from a pipe; the report of
    // way 0 is the reference.
    for (int way = 0; way < 3; ++way) {
      CheckReport report;
      if (way == 0) {
        report = test::check_texts(meta, met, options);
      } else {
        int fd = -1, ends[2] = {-1, -1};
        std::thread writer;
        if (way == 1) {
          fd = ::open(dir.file("site.dat").c_str(), O_RDONLY);
        } else {
          ASSERT_EQ(::pipe(ends), 0);
          fd = ends[0];
          // A pipe holds a limited amount, so a second thread writes while this one reads. write
          // may take fewer bytes than offered, and the loop goes on where the last call stopped.
          // The thread closes the write end when done, since a reader sees the end of the data
          // only once no write end is open.
          writer = std::thread([&] {
            for (std::size_t at = 0; at < met.size();) {
              ssize_t wrote = ::write(ends[1], met.data() + at, met.size() - at);
              if (wrote <= 0) break;
              at += static_cast<std::size_t>(wrote);
            }
            ::close(ends[1]);
          });
        }
        ASSERT_GE(fd, 0);
        // The scan is handed over as a function because it needs the plan made from the meta file.
        // The names are the ones check_texts reports, as the reports are compared in full. The
        // function refers to fd and options, which must outlive the check.
        MetSource source{"site.dat", [&](const ScanPlan& plan) { return scan_met_file(fd, "site.dat", plan, options); }};
        report = check_meta_bytes("site.mta", meta, &source);
        // Joined before the read end is closed, because a write to a pipe without a reader raises
        // SIGPIPE. For the file no thread was started, and there is nothing to join.
        if (writer.joinable()) writer.join();
        ::close(fd);
      }
      std::ostringstream json;
      write_json_report(report, json);
      reports[way] = json.str();
    }
    EXPECT_EQ(reports[1], reports[0]) << "a file";
    EXPECT_EQ(reports[2], reports[0]) << "a pipe";
  }
}

}  // namespace
}  // namespace mkmta::check
