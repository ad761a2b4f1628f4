// Rows and names lines as the checker reads them, by the met file's one
// grammar: a quoted field is one field whatever it holds, and text even
// when it holds a number; the names of a CSV file are split at its commas.

#include <gtest/gtest.h>

#include <string>

#include "support/check_texts.h"
#include "support/temp_dir.h"

namespace mkmta::check {
namespace {

namespace ml = meta_line;

const ParameterRow& parameter(const CheckReport& report, std::string_view keyword) {
  for (const ParameterRow& p : report.parameters) {
    if (p.keyword == keyword) return p;
  }
  ADD_FAILURE() << "no parameter " << keyword;
  static const ParameterRow none;
  return none;
}

bool has_code(const CheckReport& report, std::string_view code) {
  for (const Finding& finding : report.findings.entries()) {
    if (finding.code == code) return true;
  }
  return false;
}

// A Campbell Scientific TOA5 logger file cut down: its time stamp is
// quoted and holds a blank. Year, day and hour are in columns 3 to 5.
const char kToa5[] =
    "\"TOA5\",\"CR1000\",\"x\",\"y\",\"z\",\"w\"\n"
    "\"TIMESTAMP\",\"RECORD\",\"YEAR\",\"DAY\",\"HOUR\",\"AirT\"\n"
    "\"2014-04-11 00:00:00\",1,2014,101,0,13.25\n"
    "\"2014-04-11 01:00:00\",2,2014,101,1,13.5\n"
    "\"2014-04-11 02:00:00\",3,2014,101,2,12.75\n";

std::string toa5_meta() {
  return test::MetaText()
      .set(ml::kHeaderLines, 2)
      .set(ml::kDataColumns, 6)
      .set(ml::kFirstYear, 2014)
      .set(ml::kYearColumn, 3)
      .set(ml::kDayColumn, 4)
      .set(ml::kHourColumn, 5)
      .set(ml::kAirTemperatureColumn, 6)
      .set(ml::kPressureColumn, -901)
      .text();
}

TEST(MetRows, AQuotedTimeStampWithABlankIsOneField) {
  for (int lanes : {0, 8}) {
    for (int threads : {1, 2}) {
      SCOPED_TRACE(std::to_string(lanes) + " lanes, " + std::to_string(threads) + " threads");
      CheckReport report = test::check_texts(toa5_meta(), kToa5, ScanOptions{.threads = threads, .wide_lanes = lanes});
      EXPECT_FALSE(has_code(report, "row-too-many-fields"));
      EXPECT_FALSE(has_code(report, "row-too-few-fields"));
      EXPECT_FALSE(has_code(report, "value-not-number"));
      const ParameterRow& temperature = parameter(report, "EDCS_AC_AIR_TEMPERATURE");
      EXPECT_EQ(temperature.count, 3);
      ASSERT_TRUE(temperature.declared_mean);
      EXPECT_DOUBLE_EQ(*temperature.declared_mean, (13.25 + 13.5 + 12.75) / 3);
      // The rows hold commas: the names line is split at them, unquoted.
      EXPECT_EQ(temperature.column_name, "AirT");
      EXPECT_EQ(parameter(report, "EDCS_AC_HOUR_OF_DAY").column_name, "HOUR");
    }
  }
}

TEST(MetRows, AQuotedNumberIsText) {
  const char met[] = "year,day,hour,temp\n2001,1,1,\"5.0\"\n2001,1,2,'6'\n2001,1,3,7.0\n";
  std::string meta = test::MetaText().set(ml::kDataColumns, 4).set(ml::kPressureColumn, -901).text();
  for (int lanes : {0, 8}) {
    CheckReport report = test::check_texts(meta, met, ScanOptions{.wide_lanes = lanes});
    test::expect_findings(report, {{Severity::kError, Source::kMet, 2,
                                    "2 values are not a number, the first '\"5.0\"'", "value-not-number"}});
    EXPECT_EQ(parameter(report, "EDCS_AC_AIR_TEMPERATURE").count, 1);
  }
}

// The README's example: the Greensboro week as CSV, whose names hold
// blanks ("Dry-bulb (C)"). Hourly, 168 rows after two header lines.
TEST(MetRows, TheNamesOfACsvFileHoldBlanks) {
  std::string meta = test::MetaText()
                         .set(ml::kHeaderLines, 2)
                         .set(ml::kObservations, 168)
                         .set(ml::kDataColumns, 13)
                         .set(ml::kFirstYear, 1988)
                         .set(ml::kMinuteColumn, 4)
                         .set(ml::kAirTemperatureColumn, 8)
                         .set(ml::kPressureColumn, 11)
                         .text();
  CheckReport report = test::check_texts(meta, test::fixture("real/greensboro_week.csv"));
  EXPECT_EQ(parameter(report, "EDCS_AC_YEAR_COMMON_ERA").column_name, "year");
  EXPECT_EQ(parameter(report, "EDCS_AC_AIR_TEMPERATURE").column_name, "Dry-bulb (C)");
  EXPECT_EQ(parameter(report, "EDCS_AC_ATMOSPHERIC_PRESSURE").column_name, "Pressure (mbar)");
}

}  // namespace
}  // namespace mkmta::check

namespace mkmta::check {
namespace {

// A typical year, cut down to the turn of two months: January from 1988,
// February from 1981; the check tells it in its header, not as a step
// back. A step back elsewhere is still one.
TEST(MetRows, ATypicalYearIsNoStepBack) {
  std::string meta = test::MetaText()
                         .set(ml::kObservations, 4)
                         .set(ml::kDataColumns, 4)
                         .set(ml::kFirstYear, 1988)
                         .set(ml::kPressureColumn, -901)
                         .text();
  const char typical[] = "year day hour temp\n1988 31 23 1\n1988 31 24 2\n1981 32 1 3\n1981 32 2 4\n";
  CheckReport report = test::check_texts(meta, typical);
  EXPECT_FALSE(has_code(report, "row-step-backward"));
  ASSERT_TRUE(report.met);
  EXPECT_EQ(report.met->year_changes, 1);
  EXPECT_EQ(report.met->backward_steps, 0);

  const char back[] = "year day hour temp\n1988 31 23 1\n1988 31 24 2\n1981 31 1 3\n1981 31 2 4\n";
  report = test::check_texts(meta, back);
  EXPECT_TRUE(has_code(report, "row-step-backward"));
  EXPECT_EQ(report.met->year_changes, 0);
}

}  // namespace
}  // namespace mkmta::check
