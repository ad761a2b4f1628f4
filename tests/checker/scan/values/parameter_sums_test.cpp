#include "checker/scan/values/parameter_sums.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace mkmta::check {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A parameter reading met-file column `column`; judged when given a
// conversion.
ParameterPlan parameter_at(int column, std::optional<Conversion> conversion = std::nullopt,
                           std::optional<Span> hard = std::nullopt,
                           std::optional<Span> suspect = std::nullopt) {
  ParameterPlan parameter;
  parameter.column = column;
  parameter.conversion = conversion;
  parameter.hard = hard;
  parameter.suspect = suspect;
  return parameter;
}

// The plan over `parameters`, chained by column, with the missing-data
// flag -999.
ScanPlan plan_of(std::vector<ParameterPlan> parameters, int fields) {
  ScanPlan plan;
  plan.parameters = std::move(parameters);
  plan.fields_needed = fields;
  chain_by_column(plan);
  plan.has_missing_flag = true;
  plan.missing_flag = -999;
  return plan;
}

// Takes `rows` (by field; the scanner hands values with a NaN before them)
// from line 1 on and folds the sums into the parameters. `lanes` 8 takes
// eight values at once where the processor can (AVX-512), 0 four. `batch`
// 0 takes the rows one at a time (take_row), n > 0 n at a time (take_rows,
// as the scanner does; the last batch may be shorter), the rows in slots
// of their own with a NaN before each and a few odd values between.
std::vector<ParameterStats> take(const ScanPlan& plan, const std::vector<std::vector<double>>& rows,
                                 int lanes = 8, int batch = 0) {
  ScanPlan with_lanes = plan;
  with_lanes.wide_lanes = lanes;
  ParameterSums sums(with_lanes);
  std::vector<ParameterStats> parameters(plan.parameters.size());
  std::int64_t line = 0;
  if (batch == 0) {
    for (const std::vector<double>& row : rows) {
      std::vector<double> values{kNaN};
      values.insert(values.end(), row.begin(), row.end());
      sums.take_row(values.data() + 1, ++line, parameters);
    }
  } else {
    const std::size_t stride = static_cast<std::size_t>(plan.fields_needed) + 11;
    for (std::size_t first = 0; first < rows.size(); first += static_cast<std::size_t>(batch)) {
      const std::size_t count = std::min(rows.size() - first, static_cast<std::size_t>(batch));
      std::vector<double> slots(1 + count * stride, 77.5);  // 77.5: past a row's fields, never read
      std::vector<std::int64_t> lines;
      for (std::size_t r = 0; r < count; ++r) {
        slots[r * stride] = kNaN;
        std::copy(rows[first + r].begin(), rows[first + r].end(), slots.begin() + static_cast<std::ptrdiff_t>(r * stride + 1));
        lines.push_back(++line);
      }
      sums.take_rows(slots.data() + 1, stride, static_cast<int>(count), lines.data(), parameters);
    }
  }
  sums.fold_into(parameters);
  return parameters;
}

// Counts, sums and spans per parameter, over more parameters than the sums
// take at once (four): the last group is only partly filled, and a column is
// read by two parameters, the last of one group and the first of the next;
// not-a-number values (NaN) and missing ones count apart.
TEST(ParameterSums, CountsSumsAndSpans) {
  ScanPlan plan = plan_of({parameter_at(1), parameter_at(2), parameter_at(3), parameter_at(4),
                           parameter_at(4), parameter_at(5)},
                          5);
  std::vector<ParameterStats> stats = take(plan, {{1.5, 7, 2, 10, 3},
                                                  {-999, 7, -4, -999, kNaN},
                                                  {kNaN, 7, 10, 2.5, 1},
                                                  {0.5, 7, kNaN, -1, -999}});
  struct Expected {
    std::int64_t count, missing;
    double sum, min, max;
  };
  const Expected expected[] = {{2, 1, 2.0, 0.5, 1.5},  {4, 0, 28.0, 7, 7},    {3, 0, 8.0, -4, 10},
                               {3, 1, 11.5, -1, 10}, {3, 1, 11.5, -1, 10}, {2, 1, 4.0, 1, 3}};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(stats[i].count, expected[i].count);
    EXPECT_EQ(stats[i].missing, expected[i].missing);
    EXPECT_EQ(stats[i].sum, expected[i].sum);
    EXPECT_EQ(stats[i].min, expected[i].min);
    EXPECT_EQ(stats[i].max, expected[i].max);
  }
}

// Rows that lack a parameter's value, or hold the missing flag there, leave
// its sums as they were; a parameter that takes no value keeps empty spans.
TEST(ParameterSums, RowsWithoutTheValue) {
  ScanPlan plan = plan_of({parameter_at(1), parameter_at(2)}, 2);
  std::vector<ParameterStats> stats =
      take(plan, {{0.1, kNaN}, {kNaN, -999}, {0.2, kNaN}, {-999, kNaN}});
  EXPECT_EQ(stats[0].count, 2);
  EXPECT_EQ(stats[0].missing, 1);
  EXPECT_EQ(stats[0].sum, 0.1 + 0.2);
  EXPECT_EQ(stats[1].count, 0);
  EXPECT_EQ(stats[1].missing, 1);
  EXPECT_EQ(stats[1].sum, 0);
  EXPECT_EQ(stats[1].min, kUnbounded);
  EXPECT_EQ(stats[1].max, -kUnbounded);
}

// Values judged in SI against both spans: the first line and value outside
// each, and how many; a parameter without a conversion is not judged.
TEST(ParameterSums, ValuesOutsideTheirSpans) {
  Conversion celsius{1, 273.15, "K"};
  ScanPlan plan =
      plan_of({parameter_at(1, celsius, Span{183, 335}, Span{193.15, 333.15}), parameter_at(2)}, 2);
  std::vector<ParameterStats> stats =
      take(plan, {{20, 1e300}, {-85, 5}, {99, 5}, {-85, 5}, {-999, 5}, {-95, 5}, {-89, 5}});
  EXPECT_EQ(stats[0].hard.count, 2);  // 99 (372.15 K) and -95 (178.15 K)
  EXPECT_EQ(stats[0].hard.first_line, 3);
  EXPECT_EQ(stats[0].hard.first_value, 99);
  EXPECT_EQ(stats[0].suspect.count, 3);  // -85 twice (188.15 K), -89 (184.15 K)
  EXPECT_EQ(stats[0].suspect.first_line, 2);
  EXPECT_EQ(stats[0].suspect.first_value, -85);
  EXPECT_EQ(stats[1].hard.count + stats[1].suspect.count, 0);
}

// A plan without parameters takes rows with either width, and sums nothing.
TEST(ParameterSums, NoParameters) {
  for (int lanes : {8, 0}) {
    EXPECT_TRUE(take(plan_of({}, 0), {{}, {}}, lanes).empty());
  }
}

// Of equal values, the first is the least and the greatest: 0 before -0
// gives 0, -0 before 0 gives -0, with either width.
TEST(ParameterSums, TheFirstOfEqualValuesIsKept) {
  ScanPlan plan = plan_of({parameter_at(1), parameter_at(2)}, 2);
  for (int lanes : {8, 0}) {
    SCOPED_TRACE(std::to_string(lanes) + " lanes");
    std::vector<ParameterStats> stats = take(plan, {{0.0, -0.0}, {-0.0, 0.0}}, lanes);
    EXPECT_FALSE(std::signbit(stats[0].min));
    EXPECT_FALSE(std::signbit(stats[0].max));
    EXPECT_TRUE(std::signbit(stats[1].min));
    EXPECT_TRUE(std::signbit(stats[1].max));
  }
}

// Four values at once or eight, row by row or many rows at once, give the
// same counts, sums, spans and findings, to the bit: on random rows over 16
// parameters on consecutive fields (read with one load) and 3 more that are
// not (one column read twice, one coded), with missing flags, NaN, zeros of
// both signs, values beyond the spans, a flag lookalike and codes listed
// and not.
TEST(ParameterSums, SameSumsFourOrEightAtOnce) {
  Conversion celsius{1, 273.15, "K"};
  std::vector<ParameterPlan> parameters;
  for (int column = 1; column <= 16; ++column) {
    parameters.push_back(parameter_at(column, celsius, Span{183, 335}, Span{193.15, 333.15}));
  }
  const CodeList codes{0, 2, 63, 64, 997};
  parameters.push_back(parameter_at(18));
  parameters.back().codes = &codes;
  parameters.push_back(parameter_at(20, celsius, Span{183, 335}, Span{193.15, 333.15}));
  parameters.push_back(parameter_at(20));
  const ScanPlan plan = plan_of(parameters, 20);
  std::uint64_t state = 12345;
  auto random = [&] {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return state >> 33;
  };
  const double kinds[] = {-999, kNaN, 0.0, -0.0, 99, -95, 1e300, -9999, 2, 64, 997};
  std::vector<std::vector<double>> rows(500, std::vector<double>(20));
  for (std::vector<double>& row : rows) {
    for (double& value : row) {
      value = random() % 4 == 0 ? kinds[random() % std::size(kinds)]
                                : static_cast<double>(random() % 20001) / 100 - 100;
    }
  }
  const std::vector<ParameterStats> four = take(plan, rows, 0);
  // Row by row, and many rows at once as the scanner takes them: a batch of
  // one, an odd one that leaves a short last batch, and the largest.
  struct Way {
    int lanes, batch;
  };
  for (Way way : {Way{8, 0}, Way{8, 1}, Way{8, 7}, Way{8, ParameterSums::kMaxRows}, Way{0, 7}}) {
    SCOPED_TRACE("lanes " + std::to_string(way.lanes) + ", batch " + std::to_string(way.batch));
    const std::vector<ParameterStats> other = take(plan, rows, way.lanes, way.batch);
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(other[i].count, four[i].count);
      EXPECT_EQ(other[i].missing, four[i].missing);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(other[i].sum), std::bit_cast<std::uint64_t>(four[i].sum));
      EXPECT_EQ(std::bit_cast<std::uint64_t>(other[i].min), std::bit_cast<std::uint64_t>(four[i].min));
      EXPECT_EQ(std::bit_cast<std::uint64_t>(other[i].max), std::bit_cast<std::uint64_t>(four[i].max));
      EXPECT_EQ(other[i].hard.count, four[i].hard.count);
      EXPECT_EQ(other[i].hard.first_line, four[i].hard.first_line);
      EXPECT_EQ(other[i].suspect.count, four[i].suspect.count);
      EXPECT_EQ(other[i].suspect.first_line, four[i].suspect.first_line);
      EXPECT_EQ(other[i].suspect.first_value, four[i].suspect.first_value);
      EXPECT_EQ(other[i].bad_code.count, four[i].bad_code.count);
      EXPECT_EQ(other[i].bad_code.first_line, four[i].bad_code.first_line);
      EXPECT_EQ(other[i].lookalikes.count, four[i].lookalikes.count);
      EXPECT_EQ(other[i].lookalikes.first_line, four[i].lookalikes.first_line);
    }
  }
  EXPECT_GT(four[16].bad_code.count, 0);
  EXPECT_GT(four[0].lookalikes.count[kMinus9999], 0);
  EXPECT_GT(four[0].hard.count, 0);
  EXPECT_GT(four[0].suspect.count, 0);
}

// Codes not in their list are counted; the time parts of a row are those
// of its numbers other than the missing flag.
TEST(ParameterSums, CodesAndTimeParts) {
  CodeList codes;
  codes.add(0);
  codes.add(2);
  ParameterPlan coded = parameter_at(2);
  coded.codes = &codes;
  ParameterPlan day = parameter_at(1), hour = parameter_at(3);
  day.time = TimePart::kDay;
  hour.time = TimePart::kHour;
  ScanPlan plan = plan_of({day, coded, hour}, 3);
  ParameterSums sums(plan);
  std::vector<ParameterStats> stats(3);
  struct Case {
    std::vector<double> row;
    bool day_present, hour_present;
    double day, hour;
  };
  const Case cases[] = {{{kNaN, 32, 2, 13}, true, true, 32, 13},
                        {{kNaN, 32, 1.5, -999}, true, false, 32, 0},
                        {{kNaN, kNaN, 7, 14}, false, true, 0, 14}};
  std::int64_t line = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(line + 1);
    TimeParts parts = sums.take_row(c.row.data() + 1, ++line, stats);
    EXPECT_EQ(parts.day_present, c.day_present);
    EXPECT_EQ(parts.hour_present, c.hour_present);
    if (c.day_present) {
      EXPECT_EQ(parts.day, c.day);
    }
    if (c.hour_present) {
      EXPECT_EQ(parts.hour, c.hour);
    }
    EXPECT_FALSE(parts.year_present || parts.minute_present);
  }
  EXPECT_EQ(stats[1].bad_code.count, 2);
  EXPECT_EQ(stats[1].bad_code.first_line, 2);
  EXPECT_EQ(stats[1].bad_code.first_value, 1.5);
}

// A code is judged by its list whichever way the lanes take it: eight at
// once look up whole codes below 64 by a bit and leave the rest to the
// list. Nine coded columns, so that each value is judged in every place of
// a block of eight and in the next block; each row holds one value in all.
TEST(ParameterSums, CodesJudgedAlikeByFourAndEightLanes) {
  const CodeList codes{0, 2, 63, 64, 997};
  std::vector<ParameterPlan> coded;
  for (int column = 1; column <= 9; ++column) {
    coded.push_back(parameter_at(column));
    coded.back().codes = &codes;
  }
  const ScanPlan plan = plan_of(coded, 9);
  // Not listed: 1, 1.5, 65, 1023, 1024, -1, 1e300 and infinity, the first
  // on line 4. The flag and NaN are not judged.
  const double kInfinity = std::numeric_limits<double>::infinity();
  const std::vector<double> row_values = {0, -0.0, 2, 1, 1.5, 63, 64, 65, 997, 1023, 1024, -1,
                                          1e300, kInfinity, -999, kNaN};
  std::vector<std::vector<double>> rows;
  for (double value : row_values) rows.push_back(std::vector<double>(9, value));
  for (int batch : {0, 5, ParameterSums::kMaxRows}) {
    for (int lanes : {0, 8}) {
      SCOPED_TRACE("lanes " + std::to_string(lanes) + ", batch " + std::to_string(batch));
      const std::vector<ParameterStats> stats = take(plan, rows, lanes, batch);
      for (std::size_t i = 0; i < stats.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stats[i].bad_code.count, 8);
        EXPECT_EQ(stats[i].bad_code.first_line, 4);
        EXPECT_EQ(stats[i].bad_code.first_value, 1);
      }
    }
  }
}

// Each part of the time stamp comes from its own column, whatever the
// order of the columns; when two parameters read one part, the later one
// that holds a number other than the missing flag counts.
TEST(ParameterSums, TimePartsByColumn) {
  auto with_time = [](int column, TimePart part) {
    ParameterPlan parameter = parameter_at(column);
    parameter.time = part;
    return parameter;
  };
  struct Case {
    std::string name;
    std::vector<ParameterPlan> parameters;
    std::vector<double> row;  // by field
    bool year_present, day_present, hour_present, minute_present;
    double year, day, hour, minute;
  };
  const std::vector<ParameterPlan> all = {with_time(4, TimePart::kYear), with_time(3, TimePart::kDay),
                                          with_time(2, TimePart::kHour), with_time(1, TimePart::kMinute)};
  const std::vector<ParameterPlan> two_hours = {with_time(1, TimePart::kHour), with_time(2, TimePart::kHour)};
  const Case cases[] = {
      {"all four, columns reversed", all, {30, 13, 32, 2001}, true, true, true, true, 2001, 32, 13, 30},
      {"a negative zero minute", all, {-0.0, 13, 32, 2001}, true, true, true, true, 2001, 32, 13, -0.0},
      {"missing year, no minute", all, {kNaN, 13, 32, -999}, false, true, true, false, 0, 32, 13, 0},
      {"two hours: the later", two_hours, {5, 7}, false, false, true, false, 0, 0, 7, 0},
      {"two hours: the later missing", two_hours, {5, -999}, false, false, true, false, 0, 0, 5, 0},
      {"two hours: neither", two_hours, {kNaN, -999}, false, false, false, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScanPlan plan = plan_of(c.parameters, static_cast<int>(c.row.size()));
    ParameterSums sums(plan);
    std::vector<double> values{kNaN};
    values.insert(values.end(), c.row.begin(), c.row.end());
    TimeParts parts = sums.time_parts(values.data() + 1);
    EXPECT_EQ(parts.year_present, c.year_present);
    EXPECT_EQ(parts.day_present, c.day_present);
    EXPECT_EQ(parts.hour_present, c.hour_present);
    EXPECT_EQ(parts.minute_present, c.minute_present);
    // Bit for bit: -0.0 stays -0.0, and a part not present is 0.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(parts.year), std::bit_cast<std::uint64_t>(c.year));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(parts.day), std::bit_cast<std::uint64_t>(c.day));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(parts.hour), std::bit_cast<std::uint64_t>(c.hour));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(parts.minute), std::bit_cast<std::uint64_t>(c.minute));
  }
}

}  // namespace
}  // namespace mkmta::check
