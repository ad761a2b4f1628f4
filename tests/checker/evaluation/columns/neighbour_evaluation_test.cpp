// The columns of a row judged against each other, end to end: faults seeded
// into the Greensboro fixture (air temperature, dew point and relative
// humidity of June 1989) and into a small file of daily minimum, mean and
// maximum temperatures. Expected counts and lines are worked out from the
// fixture's rows.

#include "checker/evaluation/columns/neighbour_evaluation.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/check_texts.h"
#include "support/temp_dir.h"

namespace mkmta::check {
namespace {

namespace line = meta_line;

constexpr Severity kError = Severity::kError;
constexpr Severity kWarning = Severity::kWarning;

TEST(NeighbourEvaluation, CertaintyFromTheShareOfRows) {
  struct Case {
    NeighbourCheck check;
    std::int64_t disagree, compared;
    bool reported;
    Severity severity;
    Cause cause;
  } cases[] = {
      // A real hourly year: about a dozen rows beyond 10 points of Magnus.
      {kHumidityAgainstMagnus, 11, 8760, false, kWarning, Cause::kData},
      // The same share over many years stays weather.
      {kHumidityAgainstMagnus, 2700, 2000000, false, kWarning, Cause::kData},
      {kHumidityAgainstMagnus, 19, 1000, false, kWarning, Cause::kData},  // under 20 rows
      {kHumidityAgainstMagnus, 20, 2001, false, kWarning, Cause::kData},  // under 1 %
      {kHumidityAgainstMagnus, 20, 2000, true, kWarning, Cause::kData},
      {kHumidityAgainstMagnus, 500, 1000, true, kWarning, Cause::kData},  // half is not most
      {kHumidityAgainstMagnus, 501, 1000, true, kWarning, Cause::kDescription},
      {kHumidityAgainstMagnus, 899, 1000, true, kWarning, Cause::kDescription},
      {kHumidityAgainstMagnus, 900, 1000, true, kError, Cause::kDescription},
      // Out of order beyond the tolerance is no weather: fewer rows count.
      {kMinimumAboveMaximum, 2, 720, false, kWarning, Cause::kData},
      {kMinimumAboveMaximum, 3, 720, true, kWarning, Cause::kData},
      {kDewpointAboveTemperature, 3, 3001, false, kWarning, Cause::kData},  // under 0.1 %
      {kDewpointAboveTemperature, 3, 3000, true, kWarning, Cause::kData},
      {kDepressionAgainstDifference, 9, 10, true, kWarning, Cause::kData},  // too few to tell
      {kDepressionAgainstDifference, 10, 10, true, kError, Cause::kDescription},
      {kMinimumAboveMean, 0, 0, false, kWarning, Cause::kData},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.check) + ": " + std::to_string(c.disagree) + " of " +
                 std::to_string(c.compared));
    std::optional<NeighbourCertainty> sure = neighbour_certainty(c.check, c.disagree, c.compared);
    ASSERT_EQ(sure.has_value(), c.reported);
    if (!sure) continue;
    EXPECT_EQ(sure->severity, c.severity);
    EXPECT_EQ(sure->cause, c.cause);
  }
}

const std::set<std::string_view> kNeighbourCodes = {
    "row-min-mean-max", "row-dewpoint-above-temperature", "row-humidity-magnus", "row-depression"};

struct Expected {
  std::string_view code;
  Severity severity;
  Cause cause;
  std::int64_t first_line;
  std::int64_t count;
  std::string part;  // a piece of the message
};

// The neighbour findings of `report` are exactly `expected`, in order.
void expect_neighbour_findings(const CheckReport& report, const std::vector<Expected>& expected) {
  std::vector<const Finding*> found;
  std::string all;
  for (const Finding& finding : report.findings.entries()) {
    all += test::describe(finding) + "\n";
    if (kNeighbourCodes.count(finding.code)) found.push_back(&finding);
  }
  ASSERT_EQ(found.size(), expected.size()) << all;
  for (std::size_t i = 0; i < found.size(); ++i) {
    const Finding& finding = *found[i];
    const Expected& want = expected[i];
    EXPECT_EQ(finding.code, want.code) << test::describe(finding);
    EXPECT_EQ(finding.severity, want.severity) << test::describe(finding);
    EXPECT_EQ(finding.cause, want.cause) << test::describe(finding);
    EXPECT_EQ(finding.source, Source::kMet) << test::describe(finding);
    EXPECT_EQ(finding.line, want.first_line) << test::describe(finding);
    EXPECT_EQ(finding.first_line, want.first_line) << test::describe(finding);
    EXPECT_EQ(finding.count, want.count) << test::describe(finding);
    EXPECT_NE(finding.message.find(want.part), std::string::npos) << test::describe(finding);
  }
}

// --- Greensboro: temperature (column 7), dew point (8), humidity (9) -------

// The meta line beginning with `keyword` with its column (columns 52-55)
// and, when given, its units keyword.
std::string with_column(std::string meta, std::string_view keyword, int column,
                        std::string_view units = {}) {
  std::size_t at = meta.find("\n" + std::string(keyword) + " ");
  EXPECT_NE(at, std::string::npos) << keyword;
  std::string value = std::to_string(column);
  meta.replace(at + 1 + 55 - value.size(), value.size(), value);
  std::size_t units_at = at + 1 + 60;
  if (!units.empty()) {
    std::size_t end = meta.find_first_of("\r\n", units_at);
    meta.replace(units_at, end - units_at, units);
  }
  return meta;
}

struct FieldEdit {
  int first_line, last_line;  // of the met file
  int field;                  // from 1
  std::string value;
};

// The met file with the fields of some rows changed (fields joined by one
// blank afterwards).
std::string with_fields(const std::string& met, const std::vector<FieldEdit>& edits) {
  std::istringstream in(met);
  std::string out, text;
  for (int number = 1; std::getline(in, text); ++number) {
    for (const FieldEdit& edit : edits) {
      if (number < edit.first_line || number > edit.last_line) continue;
      std::istringstream fields(text);
      std::vector<std::string> parts;
      for (std::string part; fields >> part;) parts.push_back(part);
      parts[static_cast<std::size_t>(edit.field - 1)] = edit.value;
      text.clear();
      for (const std::string& part : parts) text += (text.empty() ? "" : " ") + part;
    }
    out += text + "\n";
  }
  return out;
}

TEST(NeighbourEvaluation, GreensboroWithFaultsSeeded) {
  const std::string meta = test::fixture("real/greensboro.mta");
  const std::string met = test::fixture("real/greensboro.met");
  struct Case {
    std::string name;
    std::string meta;
    std::vector<FieldEdit> met_edits;
    std::vector<Expected> findings;
  } cases[] = {
      // No row is more than 6.3 points from Magnus, and no dew point is
      // above its temperature.
      {"as it is", meta, {}, {}},
      // The temperature is at least 0.5 K above the dew point in 686 of
      // the 720 rows (more than nine in ten), from the first row on.
      // Magnus and the depression follow from the swap and are left out.
      {"temperature and dew point swapped",
       with_column(with_column(meta, "EDCS_AC_AIR_TEMPERATURE", 8), "EDCS_AC_DEWPOINT_TEMPERATURE", 7),
       {},
       {{"row-dewpoint-above-temperature", kError, Cause::kDescription, 3, 686,
         "EDCS_AC_DEWPOINT_TEMPERATURE (column 7) is above EDCS_AC_AIR_TEMPERATURE (column 8) by "
         "more than 0.5 K in 686 of 720 rows, the first on line 3 (21.7 against 17.1 "
         "EDCS_UNITS_DEGREE_CELSIUS): the two columns are most likely swapped"}}},
      // The dew point read as humidity: 17.1 where Magnus gives 75.1, and
      // far off in every row.
      {"humidity one column to the left", with_column(meta, "EDCS_AC_RELATIVE_HUMIDITY", 8), {},
       {{"row-humidity-magnus", kError, Cause::kDescription, 3, 720,
         "(17.1 against 75.1 EDCS_UNITS_PERCENT from 21.7 and 17.1 EDCS_UNITS_DEGREE_CELSIUS): the "
         "humidity column is most likely mis-assigned"}}},
      {"humidity declared a fraction",
       with_column(meta, "EDCS_AC_RELATIVE_HUMIDITY", 9, units::kUnitless), {},
       {{"row-humidity-magnus", kError, Cause::kDescription, 3, 720,
         "the humidity looks like percent, not a fraction as declared"}}},
      // Rows 100 to 104 hold 19.4 to 20.0 C: a dew point of 30 is above
      // each. Magnus is off in the same five rows, too few to say so.
      {"five dew points above the temperature", meta, {{100, 104, 8, "30"}},
       {{"row-dewpoint-above-temperature", kWarning, Cause::kData, 100, 5, "in 5 of 720 rows"}}},
      {"two dew points above the temperature", meta, {{100, 101, 8, "30"}}, {}},
      // Magnus gives at least 56 % on rows 200 to 229: 20 % is off in each.
      {"thirty rows of 20 % humidity", meta, {{200, 229, 9, "20"}},
       {{"row-humidity-magnus", kWarning, Cause::kData, 200, 30, "in 30 of 720 rows"}}},
      {"fifteen rows of 20 % humidity", meta, {{200, 214, 9, "20"}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string met_text = c.met_edits.empty() ? met : with_fields(met, c.met_edits);
    expect_neighbour_findings(test::check_texts(c.meta, met_text), c.findings);
  }
}

// --- Daily minimum (column 4), mean (5) and maximum (6) ----------------------

// Thirty days: on day d the minimum is 10 + d % 5, the mean 4 and the
// maximum 8 above it; data rows on lines 2 to 31.
std::string daily_met(const std::vector<std::pair<int, int>>& means = {}) {
  std::string met = "year day hour tmin tmean tmax\n";
  for (int day = 1; day <= 30; ++day) {
    int minimum = 10 + day % 5;
    int mean = minimum + 4;
    for (auto [line_number, value] : means) {
      if (line_number == day + 1) mean = value;
    }
    met += "2001 " + std::to_string(day) + " 12 " + std::to_string(minimum) + " " +
           std::to_string(mean) + " " + std::to_string(minimum + 8) + "\n";
  }
  return met;
}

std::string daily_meta(const std::vector<test::MetaEdit>& edits) {
  std::vector<test::MetaEdit> all = {
      {line::kTimeStep, 24, units::kHour},
      {line::kObservations, 30},
      {line::kDataColumns, 6},
      {line::kAirTemperatureColumn, -901},
      {line::kPressureColumn, -901},
      {line::kMinimumAirTemperatureColumn, 4, units::kCelsius},
      {line::kMeanAirTemperatureColumn, 5, units::kCelsius},
      {line::kMaximumAirTemperatureColumn, 6, units::kCelsius},
      {line::kAveragingPeriod, 20},  // 24 hours
      {line::kMinimumPeriod, 24, units::kHour},
      {line::kMaximumPeriod, 24, units::kHour},
  };
  all.insert(all.end(), edits.begin(), edits.end());
  return test::meta_with(all);
}

TEST(NeighbourEvaluation, DailyMinimumMeanAndMaximum) {
  const std::vector<test::MetaEdit> swapped = {
      {line::kMinimumAirTemperatureColumn, 6, units::kCelsius},
      {line::kMaximumAirTemperatureColumn, 4, units::kCelsius}};
  auto and_then = [](std::vector<test::MetaEdit> edits, const std::vector<test::MetaEdit>& more) {
    edits.insert(edits.end(), more.begin(), more.end());
    return edits;
  };
  // Means above the maximum (min + 8) on days 9, 10 and 19.
  const std::vector<std::pair<int, int>> three_high_means = {{10, 30}, {11, 30}, {20, 30}};
  struct Case {
    std::string name;
    std::vector<test::MetaEdit> edits;
    std::vector<std::pair<int, int>> means;
    std::vector<Expected> findings;
  } cases[] = {
      {"as it is", {}, {}, {}},
      // Day 1: minimum 11, maximum 19. The mean's pairs follow from the
      // swap and are left out.
      {"minimum and maximum swapped", swapped, {},
       {{"row-min-mean-max", kError, Cause::kDescription, 2, 30,
         "EDCS_AC_AIR_TEMPERATURE_MINIMUM (column 6) is above EDCS_AC_AIR_TEMPERATURE_MAXIMUM "
         "(column 4) by more than 0.5 K in 30 of 30 rows, the first on line 2 (19 against 11 "
         "EDCS_UNITS_DEGREE_CELSIUS): the two columns are most likely swapped"}}},
      {"swapped, with an hourly mean", and_then(swapped, {{line::kAveragingPeriod, 13}}), {},
       {{"row-min-mean-max", kError, Cause::kDescription, 2, 30, "most likely swapped"}}},
      // Periods that differ, or are not known, set nothing side by side.
      {"swapped, over periods that differ",
       and_then(swapped, {{line::kMinimumPeriod, 12, units::kHour}, {line::kAveragingPeriod, 998}}),
       {}, {}},
      // The maximum's 18 to 22 read as Fahrenheit are -8 to -6 C.
      {"maximum declared Fahrenheit", {{line::kMaximumAirTemperatureColumn, 6, units::kFahrenheit}},
       {},
       {{"row-min-mean-max", kError, Cause::kDescription, 2, 30,
         "(11 EDCS_UNITS_DEGREE_CELSIUS against 19 EDCS_UNITS_DEGREE_FAHRENHEIT): the two columns "
         "are most likely swapped, or the units of one of them are wrong"}}},
      {"three means above the maximum", {}, three_high_means,
       {{"row-min-mean-max", kWarning, Cause::kData, 10, 3,
         "EDCS_AC_AIR_TEMPERATURE_MEAN (column 5) is above EDCS_AC_AIR_TEMPERATURE_MAXIMUM "
         "(column 6) by more than 0.5 K in 3 of 30 rows, the first on line 10 (30 against 22"}}},
      {"three means above the maximum, the mean hourly", {{line::kAveragingPeriod, 13}},
       three_high_means, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expect_neighbour_findings(test::check_texts(daily_meta(c.edits), daily_met(c.means)), c.findings);
  }
}

}  // namespace
}  // namespace mkmta::check
