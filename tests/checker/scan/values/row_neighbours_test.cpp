// The columns of one row judged against each other: which checks a meta
// file plans, and how a row's values count.

#include "checker/scan/values/row_neighbours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "checker/scan/scan_plan.h"
#include "support/check_texts.h"

namespace mkmta::check {
namespace {

namespace line = meta_line;
using test::MetaEdit;

constexpr double kAbsent = std::numeric_limits<double>::quiet_NaN();

// Year, day, hour; air temperature (C) 4, dew point (C) 5, relative
// humidity (%) 6, depression (K) 7, minimum (C) 8, mean (F) 9, maximum (C)
// 10; the minimum and maximum over 24 h, the mean over one day (code 20).
const std::vector<MetaEdit> kAllColumns = {
    {line::kDataColumns, 10},
    {line::kPressureColumn, -901},
    {line::kAirTemperatureColumn, 4, units::kCelsius},
    {line::kDewpointColumn, 5, units::kCelsius},
    {line::kRelativeHumidityColumn, 6, units::kPercent},
    {line::kDewpointDepressionColumn, 7, units::kKelvin},
    {line::kMinimumAirTemperatureColumn, 8, units::kCelsius},
    {line::kMeanAirTemperatureColumn, 9, units::kFahrenheit},
    {line::kMaximumAirTemperatureColumn, 10, units::kCelsius},
    {line::kAveragingPeriod, 20},
    {line::kMinimumPeriod, 24, units::kHour},
    {line::kMaximumPeriod, 1, units::kDay},
};

ScanPlan plan_for(std::vector<MetaEdit> edits, const std::vector<MetaEdit>& more = {}) {
  edits.insert(edits.end(), more.begin(), more.end());
  FindingList findings;
  return make_scan_plan(decode_declared_met(read_meta_file(test::meta_with(edits))), findings);
}

// Judges the one row `values` (by field, a NaN at index -1) as line `line`,
// without the lanes of eight rows.
void judge_one_row(const NeighbourPlan& plan, const double* values, std::int64_t line, NeighbourCounts& counts) {
  take_neighbour_rows(plan, values, 0, 1, &line, false, counts);
}

// Judges `rows` (by field) from line 1 on, as the scanner hands them: each
// in a slot of its own with a NaN before it. `batch` 0 takes them one at a
// time (judge_one_row); n > 0 n at a time, eight at once where the
// processor can (take_neighbour_rows), the last batch maybe shorter.
NeighbourCounts judge_rows(const NeighbourPlan& plan, const std::vector<std::vector<double>>& rows, int batch = 0) {
  NeighbourCounts counts;
  std::size_t fields = 0;
  for (const std::vector<double>& row : rows) fields = std::max(fields, row.size());
  const std::size_t stride = fields + 9;
  const std::size_t step = batch == 0 ? 1 : static_cast<std::size_t>(batch);
  for (std::size_t first = 0; first < rows.size(); first += step) {
    const std::size_t count = std::min(step, rows.size() - first);
    std::vector<double> slots(count * stride + 1, kAbsent);
    std::vector<std::int64_t> lines;
    for (std::size_t r = 0; r < count; ++r) {
      std::copy(rows[first + r].begin(), rows[first + r].end(), slots.begin() + static_cast<std::ptrdiff_t>(1 + r * stride));
      lines.push_back(static_cast<std::int64_t>(first + r + 1));
    }
    if (batch == 0) {
      judge_one_row(plan, slots.data() + 1, lines[0], counts);
    } else {
      take_neighbour_rows(plan, slots.data() + 1, stride, static_cast<int>(count), lines.data(), true, counts);
    }
  }
  return counts;
}

std::vector<NeighbourCheck> planned_checks(const ScanPlan& plan) {
  std::vector<NeighbourCheck> checks;
  for (const PlannedNeighbours& planned : plan.neighbours.checks) checks.push_back(planned.check);
  return checks;
}

TEST(RowNeighbours, MagnusHumidity) {
  // 100 * e_s(td) / e_s(t), e_s(x) = 6.112 exp(17.62 x / (243.12 + x)),
  // worked out with a calculator.
  struct Case {
    double t, td, humidity;
  } cases[] = {
      {20, 10, 52.56},
      {0, -5, 69.07},
      {30, 30, 100},
      {21.7, 17.1, 75.13},  // the first row of the Greensboro fixture, which holds 79
      {-10, -20, 43.89},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(magnus_humidity(c.t, c.td), c.humidity, 0.01) << c.t << " " << c.td;
  }
}

TEST(RowNeighbours, AveragingCodeMinutes) {
  struct Case {
    std::int64_t code;
    double minutes;
  } cases[] = {{0, 0},  {1, 1.0 / 60}, {7, 1},     {12, 30},  {13, 60},
               {17, 360}, {20, 1440},  {21, 0},    {997, 0},  {998, 0}, {-1, 0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(averaging_code_minutes(c.code), c.minutes) << c.code;
}

// The minimum, mean and maximum are set side by side only over one period.
TEST(RowNeighbours, PlansOnlyPairsOfOnePeriod) {
  struct Case {
    std::string name;
    std::vector<MetaEdit> edits;
    std::vector<NeighbourCheck> checks;
  } cases[] = {
      {"all columns, one period", {},
       {kMinimumAboveMaximum, kMinimumAboveMean, kMeanAboveMaximum, kDewpointAboveTemperature,
        kHumidityAgainstMagnus, kDepressionAgainstDifference}},
      {"one hour in hours, minutes and a code",
       {{line::kMinimumPeriod, 1, units::kHour},
        {line::kMaximumPeriod, 60, units::kMinute},
        {line::kAveragingPeriod, 13}},
       {kMinimumAboveMaximum, kMinimumAboveMean, kMeanAboveMaximum, kDewpointAboveTemperature,
        kHumidityAgainstMagnus, kDepressionAgainstDifference}},
      // 1440.0 does not fit the period's field and is written as asterisks.
      {"maximum period of 1440 minutes", {{line::kMaximumPeriod, 1440, units::kMinute}},
       {kMinimumAboveMean, kDewpointAboveTemperature, kHumidityAgainstMagnus,
        kDepressionAgainstDifference}},
      {"hourly mean", {{line::kAveragingPeriod, 13}},
       {kMinimumAboveMaximum, kDewpointAboveTemperature, kHumidityAgainstMagnus,
        kDepressionAgainstDifference}},
      {"mean period unknown", {{line::kAveragingPeriod, 0}},
       {kMinimumAboveMaximum, kDewpointAboveTemperature, kHumidityAgainstMagnus,
        kDepressionAgainstDifference}},
      {"minimum over 12 h", {{line::kMinimumPeriod, 12, units::kHour}},
       {kMeanAboveMaximum, kDewpointAboveTemperature, kHumidityAgainstMagnus,
        kDepressionAgainstDifference}},
      {"no period for the minimum", {{line::kMinimumPeriod, 0, units::kHour}},
       {kMeanAboveMaximum, kDewpointAboveTemperature, kHumidityAgainstMagnus,
        kDepressionAgainstDifference}},
      {"no dew point", {{line::kDewpointColumn, -901}},
       {kMinimumAboveMaximum, kMinimumAboveMean, kMeanAboveMaximum}},
      {"no humidity nor depression",
       {{line::kRelativeHumidityColumn, -901}, {line::kDewpointDepressionColumn, -901}},
       {kMinimumAboveMaximum, kMinimumAboveMean, kMeanAboveMaximum, kDewpointAboveTemperature}},
      {"no air temperature", {{line::kAirTemperatureColumn, -901}},
       {kMinimumAboveMaximum, kMinimumAboveMean, kMeanAboveMaximum}},
      {"dew point beyond the data columns", {{line::kDewpointColumn, 11}},
       {kMinimumAboveMaximum, kMinimumAboveMean, kMeanAboveMaximum}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(planned_checks(plan_for(kAllColumns, c.edits)), c.checks);
  }
}

TEST(RowNeighbours, NothingToJudgeIsAnEmptyPlan) {
  // The default meta file: air temperature and pressure only.
  EXPECT_TRUE(plan_for({}).neighbours.empty());
}

// One row at a time: which checks compare it and which find it wrong.
TEST(RowNeighbours, JudgesEachRow) {
  const ScanPlan plan = plan_for(kAllColumns);
  struct Case {
    std::string name;
    // Fields 4 to 10: temperature, dew point, humidity, depression,
    // minimum, mean (F), maximum.
    std::vector<double> values;
    std::vector<NeighbourCheck> compared;
    std::vector<NeighbourCheck> wrong;
  } cases[] = {
      // Magnus gives 52.56 % for 20 and 10 C; the mean 59 F is 15 C.
      {"all agree", {20, 10, 53, 10, 10, 59, 20},
       {kMinimumAboveMaximum, kMinimumAboveMean, kMeanAboveMaximum, kDewpointAboveTemperature,
        kHumidityAgainstMagnus, kDepressionAgainstDifference},
       {}},
      {"within the tolerances", {20, 20.5, 100, -0.5, 20.4, 68, 20},
       {kMinimumAboveMaximum, kMinimumAboveMean, kMeanAboveMaximum, kDewpointAboveTemperature,
        kHumidityAgainstMagnus, kDepressionAgainstDifference},
       {}},
      {"minimum and maximum swapped", {20, 10, 53, 10, 20, 59, 10},
       {kMinimumAboveMaximum, kMinimumAboveMean, kMeanAboveMaximum, kDewpointAboveTemperature,
        kHumidityAgainstMagnus, kDepressionAgainstDifference},
       {kMinimumAboveMaximum, kMinimumAboveMean, kMeanAboveMaximum}},
      // 59 read as Celsius would pass; as Fahrenheit it is 15 C, above 12.
      {"mean above maximum", {20, 10, 53, 10, 10, 59, 12},
       {kMinimumAboveMaximum, kMinimumAboveMean, kMeanAboveMaximum, kDewpointAboveTemperature,
        kHumidityAgainstMagnus, kDepressionAgainstDifference},
       {kMeanAboveMaximum}},
      // Magnus gives 100 % for 10 and 10 C, not 53 %; depression -10 K.
      {"temperature and dew point swapped", {10, 20, 53, 10, 10, 59, 20},
       {kMinimumAboveMaximum, kMinimumAboveMean, kMeanAboveMaximum, kDewpointAboveTemperature,
        kHumidityAgainstMagnus, kDepressionAgainstDifference},
       {kDewpointAboveTemperature, kHumidityAgainstMagnus, kDepressionAgainstDifference}},
      {"humidity 11 points off", {20, 10, 63.6, 10, 10, 59, 20},
       {kMinimumAboveMaximum, kMinimumAboveMean, kMeanAboveMaximum, kDewpointAboveTemperature,
        kHumidityAgainstMagnus, kDepressionAgainstDifference},
       {kHumidityAgainstMagnus}},
      {"depression 0.6 K off", {20, 10, 53, 10.6, 10, 59, 20},
       {kMinimumAboveMaximum, kMinimumAboveMean, kMeanAboveMaximum, kDewpointAboveTemperature,
        kHumidityAgainstMagnus, kDepressionAgainstDifference},
       {kDepressionAgainstDifference}},
      // The flag, or a field that is not a number, leaves out every check
      // that needs it.
      {"dew point missing", {20, -999, 53, 10, 10, 59, 20},
       {kMinimumAboveMaximum, kMinimumAboveMean, kMeanAboveMaximum}, {}},
      {"mean not a number", {20, 10, 53, 10, 10, kAbsent, 20},
       {kMinimumAboveMaximum, kDewpointAboveTemperature, kHumidityAgainstMagnus,
        kDepressionAgainstDifference},
       {}},
      {"humidity and depression missing", {20, 30, -999, -999, 10, 59, 20},
       {kMinimumAboveMaximum, kMinimumAboveMean, kMeanAboveMaximum, kDewpointAboveTemperature},
       {kDewpointAboveTemperature}},
      // No air temperature is that cold: not one for Magnus.
      {"temperature of -150 C", {-150, -160, 53, 10, 10, 59, 20},
       {kMinimumAboveMaximum, kMinimumAboveMean, kMeanAboveMaximum, kDewpointAboveTemperature,
        kDepressionAgainstDifference},
       {}},
  };
  // Row by row and eight rows at once: each case alone on line 1, and all
  // of them one after the other, as one batch, where each check counts the
  // cases that compare or disagree and names the first of them.
  std::vector<std::vector<double>> all_rows;
  std::array<std::int64_t, kNeighbourCheckCount> compared_rows{}, wrong_rows{}, first_wrong{};
  for (const Case& c : cases) {
    std::vector<double> row(10, kAbsent);
    std::copy(c.values.begin(), c.values.end(), row.begin() + 3);
    all_rows.push_back(row);
    for (NeighbourCheck check : c.compared) ++compared_rows[check];
    for (NeighbourCheck check : c.wrong) {
      if (wrong_rows[check]++ == 0) first_wrong[check] = static_cast<std::int64_t>(all_rows.size());
    }
    for (int batch : {0, 1}) {
      SCOPED_TRACE(c.name + (batch == 0 ? ", row by row" : ", eight at once"));
      const NeighbourCounts counts = judge_rows(plan.neighbours, {row}, batch);
      for (int check = 0; check < kNeighbourCheckCount; ++check) {
        const NeighbourTally& tally = counts.checks[static_cast<std::size_t>(check)];
        bool compared = std::find(c.compared.begin(), c.compared.end(), check) != c.compared.end();
        bool wrong = std::find(c.wrong.begin(), c.wrong.end(), check) != c.wrong.end();
        EXPECT_EQ(tally.compared, compared ? 1 : 0) << "check " << check;
        EXPECT_EQ(tally.count, wrong ? 1 : 0) << "check " << check;
        EXPECT_EQ(tally.first_line, wrong ? 1 : 0) << "check " << check;
      }
    }
  }
  for (int batch : {0, 32}) {
    SCOPED_TRACE(batch == 0 ? "all cases, row by row" : "all cases, eight at once");
    const NeighbourCounts counts = judge_rows(plan.neighbours, all_rows, batch);
    for (std::size_t check = 0; check < kNeighbourCheckCount; ++check) {
      EXPECT_EQ(counts.checks[check].compared, compared_rows[check]) << "check " << check;
      EXPECT_EQ(counts.checks[check].count, wrong_rows[check]) << "check " << check;
      EXPECT_EQ(counts.checks[check].first_line, first_wrong[check]) << "check " << check;
    }
  }
}

// A humidity column declared as a fraction is read as one; rows that
// would agree on the other scale are counted apart.
TEST(RowNeighbours, HumidityOnItsDeclaredScale) {
  struct Case {
    std::string name;
    std::string_view units;
    double humidity;
    bool wrong, other_scale;
  } cases[] = {
      {"percent as percent", units::kPercent, 53, false, false},
      {"fraction as fraction", units::kUnitless, 0.53, false, false},
      {"fraction declared percent", units::kPercent, 0.53, true, true},
      {"percent declared fraction", units::kUnitless, 53, true, true},
      {"wrong either way", units::kPercent, 20, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScanPlan plan = plan_for(kAllColumns, {{line::kRelativeHumidityColumn, 6, c.units}});
    std::vector<double> storage(12, kAbsent);
    double* values = storage.data() + 1;
    values[3] = 20;
    values[4] = 10;
    values[5] = c.humidity;
    NeighbourCounts counts;
    judge_one_row(plan.neighbours, values, 1, counts);
    const NeighbourTally& tally = counts.checks[kHumidityAgainstMagnus];
    EXPECT_EQ(tally.compared, 1);
    EXPECT_EQ(tally.count, c.wrong ? 1 : 0);
    EXPECT_EQ(tally.other_scale, c.other_scale ? 1 : 0);
  }
}

// The exponential without a call stays within 2e-7 of std::exp, over the
// span it is made for, its ends included.
TEST(RowNeighbours, QuickExpAgreesWithTheLibrary) {
  std::vector<double> xs = {-699.9, -40, -1, -0.3465, 0, 0.3466, 1, 2.5, 40, 699.9};
  for (double x = -60; x <= 60; x += 0.0137) xs.push_back(x);
  for (double x : xs) {
    const double exact = std::exp(x);
    EXPECT_LE(std::abs(quick_exp(x) - exact), 2e-7 * exact) << x;
  }
}

// A humidity exactly at the tolerance from the Magnus value, or a hair
// either side of it, is judged as std::exp judges it: agreeing at the
// tolerance, disagreeing beyond. Both temperatures in Celsius, which the
// scan takes to kelvin and back before the formula.
TEST(RowNeighbours, HumidityAtTheToleranceIsJudgedExactly) {
  const ScanPlan plan = plan_for(kAllColumns, {{line::kRelativeHumidityColumn, 6, units::kPercent}});
  auto through_kelvin = [](double celsius) { return (celsius + kCelsiusZero) - kCelsiusZero; };
  int rows = 0;
  std::vector<std::vector<double>> all_rows;
  std::int64_t wrong_rows = 0, first_wrong = 0;
  for (double t = -30; t <= 40; t += 3.7) {
    for (double td = t - 25; td <= t; td += 2.3) {
      const double magnus = magnus_humidity(through_kelvin(t), through_kelvin(td));
      for (double sign : {-1.0, 1.0}) {
        const double edge = magnus + sign * kMagnusTolerance;
        for (double humidity : {edge, std::nextafter(edge, magnus), std::nextafter(edge, 2 * edge - magnus)}) {
          std::vector<double> storage(12, kAbsent);
          double* values = storage.data() + 1;
          values[3] = t;
          values[4] = td;
          values[5] = humidity;
          NeighbourCounts counts;
          judge_one_row(plan.neighbours, values, 1, counts);
          const bool wrong = !(std::abs(humidity - magnus) <= kMagnusTolerance);
          ASSERT_EQ(counts.checks[kHumidityAgainstMagnus].count, wrong ? 1 : 0)
              << "t " << t << " td " << td << " humidity " << humidity;
          ++rows;
          all_rows.push_back({kAbsent, kAbsent, kAbsent, t, td, humidity});
          if (wrong && wrong_rows++ == 0) first_wrong = rows;
        }
      }
    }
  }
  EXPECT_GT(rows, 1000);
  // Eight rows at once judge them alike: as many wrong, the same first.
  for (int batch : {32, 5}) {
    SCOPED_TRACE(batch);
    const NeighbourTally tally = judge_rows(plan.neighbours, all_rows, batch).checks[kHumidityAgainstMagnus];
    EXPECT_EQ(tally.compared, rows);
    EXPECT_EQ(tally.count, wrong_rows);
    EXPECT_EQ(tally.first_line, first_wrong);
  }
}

// Row by row or eight at once, in batches of any size: the same tallies,
// first values and other-scale counts, on random rows with missing flags,
// NaN, temperatures beyond the Magnus span and humidity on either scale.
TEST(RowNeighbours, SameCountsRowByRowOrEightAtOnce) {
  const ScanPlan plan = plan_for(kAllColumns);
  std::uint64_t state = 2027;
  auto random = [&] {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return state >> 33;
  };
  const double odd[] = {-999, kAbsent, -150, 80, 0.5, -0.0};
  std::vector<std::vector<double>> rows(700, std::vector<double>(10, kAbsent));
  for (std::vector<double>& row : rows) {
    const double t = static_cast<double>(random() % 5001) / 100 - 15;
    const double td = t - static_cast<double>(random() % 2001) / 100;
    const double humidity = magnus_humidity(t, td) + static_cast<double>(random() % 2401) / 100 - 12;
    row[3] = t, row[4] = td, row[5] = random() % 5 == 0 ? humidity / 100 : humidity;
    row[6] = t - td + static_cast<double>(random() % 141) / 100 - 0.7;
    row[7] = t - static_cast<double>(random() % 400) / 100, row[8] = (t * 9 / 5 + 32) + static_cast<double>(random() % 3);
    row[9] = t + static_cast<double>(random() % 400) / 100 - 1;
    for (std::size_t field = 3; field < 10; ++field) {
      if (random() % 12 == 0) row[field] = odd[random() % std::size(odd)];
    }
  }
  const NeighbourCounts row_by_row = judge_rows(plan.neighbours, rows);
  for (int batch : {1, 7, 8, 32}) {
    SCOPED_TRACE(batch);
    const NeighbourCounts batched = judge_rows(plan.neighbours, rows, batch);
    for (std::size_t check = 0; check < kNeighbourCheckCount; ++check) {
      EXPECT_EQ(batched.checks[check], row_by_row.checks[check]) << "check " << check;
    }
  }
  // The rows reach every kind of finding.
  for (std::size_t check = 0; check < kNeighbourCheckCount; ++check) {
    EXPECT_GT(row_by_row.checks[check].count, 0) << "check " << check;
  }
  EXPECT_GT(row_by_row.checks[kHumidityAgainstMagnus].other_scale, 0);
}

// Blocks merge in order: the first disagreement is the earliest block's,
// its line moved by the lines before the block.
TEST(RowNeighbours, TalliesAppendInBlockOrder) {
  NeighbourTally total;
  NeighbourTally empty_block;
  empty_block.compared = 4;
  NeighbourTally second;
  second.compared = 5;
  second.note(3, 12, 10);
  second.note(4, 13, 10);
  NeighbourTally third;
  third.compared = 2;
  third.note(1, 30, 10);
  total.append(empty_block, 0);
  total.append(second, 100);
  total.append(third, 200);
  EXPECT_EQ(total.compared, 11);
  EXPECT_EQ(total.count, 3);
  EXPECT_EQ(total.first_line, 103);
  EXPECT_EQ(total.first_values[0], 12);
}

}  // namespace
}  // namespace mkmta::check
