#pragma once

// Neighbours in one row: columns that physics ties together, judged row by
// row inside the scan. The minimum, mean and maximum air temperature keep
// their order when they cover the same period; the dew point is not above
// the air temperature; the relative humidity is what the Magnus formula
// gives for the air temperature and dew point; the dew-point depression is
// the air temperature minus the dew point.
//
// The plan is made once from the scan plan; without any pair of columns to
// set side by side it is empty and a row costs one test. The scan hands
// the rows over in batches, and with AVX-512 eight rows are judged at
// once, one in each lane. The counts are kept in place (no heap) and merge
// in block order.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "checker/rules/declared_met.h"

namespace mkmta::check {

struct ScanPlan;

enum NeighbourCheck : int {
  kMinimumAboveMaximum,
  kMinimumAboveMean,
  kMeanAboveMaximum,
  kDewpointAboveTemperature,
  kHumidityAgainstMagnus,
  kDepressionAgainstDifference,
  kNeighbourCheckCount
};

// Rounding and separate sensors: temperatures a little out of order are not
// a fault. Half a kelvin is more than whole degrees Fahrenheit round to.
inline constexpr double kOrderTolerance = 0.5;       // K
inline constexpr double kDepressionTolerance = 0.5;  // K
// Relative humidity further than this from the Magnus value, in percent
// points; a real hourly year has about a dozen such rows.
inline constexpr double kMagnusTolerance = 10;
// Temperatures outside this span (deg C) are not air temperatures: the
// Magnus formula is not tried on them (the range checks report them).
inline constexpr double kMagnusColdest = -100, kMagnusWarmest = 70;
inline constexpr double kCelsiusZero = 273.15;  // K

// One value of a check: its field and how it converts to SI.
struct NeighbourTerm {
  int field = -1;        // from 0
  int parameter = -1;    // index into ScanPlan::parameters
  double scale = 1, offset = 0;
  std::string units;     // as declared, for messages

  double to_si(double value) const { return value * scale + offset; }
};

// One check with its values: for the orders `first` should not be above
// `second`; for the humidity `first` is the air temperature, `second` the
// dew point and `third` the humidity; for the depression `first` is the air
// temperature, `second` the dew point and `third` the depression.
struct PlannedNeighbours {
  NeighbourCheck check = kMinimumAboveMaximum;
  NeighbourTerm first, second, third;
};

struct NeighbourPlan {
  std::vector<PlannedNeighbours> checks;  // none: nothing to judge
  // Marks a missing value; NaN when there is no flag, so that it equals no
  // value.
  double missing_flag = std::numeric_limits<double>::quiet_NaN();
  // The humidity column as a percentage: 1 when declared in percent, 100
  // when declared as a fraction; `other_humidity_factor` the other one.
  double humidity_factor = 1, other_humidity_factor = 100;

  bool empty() const { return checks.empty(); }
};

// The checks for the columns `plan` reads; the periods of the minimum, mean
// and maximum come from `met`.
NeighbourPlan make_neighbour_plan(const DeclaredMet& met, const ScanPlan& plan);

// The period the averaging code stands for, in minutes; 0 when the code
// names none (unknown, withheld, not applicable or not a code).
double averaging_code_minutes(std::int64_t code);

// The relative humidity in percent that the Magnus formula (WMO
// coefficients over water) gives for air temperature `t` and dew point
// `td`, both in deg C.
double magnus_humidity(double t, double td);

// exp(x) for |x| < 700 within 2e-7 of it, without a call: the Magnus
// humidity of every row is worked out with it, and judged by std::exp
// only where the two could judge differently.
double quick_exp(double x);

// Rows that disagree in one check: how many were compared, how many
// disagree, and the first of them with its values as written.
struct NeighbourTally {
  std::int64_t compared = 0;
  std::int64_t count = 0;
  std::int64_t first_line = 0;
  std::array<double, 3> first_values{};  // first, second, third
  // The humidity only: disagreeing rows that agree when the column is read
  // on the other scale (percent for fraction or the reverse).
  std::int64_t other_scale = 0;

  void note(std::int64_t line, double first, double second, double third = 0) {
    if (count++ == 0) {
      first_line = line;
      first_values = {first, second, third};
    }
  }
  // Appends `later`, whose lines are `base` lines further on.
  void append(const NeighbourTally& later, std::int64_t base);
  bool operator==(const NeighbourTally&) const = default;
};

struct NeighbourCounts {
  std::array<NeighbourTally, kNeighbourCheckCount> checks{};

  void append(const NeighbourCounts& later, std::int64_t base);
  bool operator==(const NeighbourCounts&) const = default;
};

// Judges one row: `values` by field, NaN where absent or not a number.
void judge_neighbour_row(const NeighbourPlan& plan, const double* values, std::int64_t line,
                         NeighbourCounts& counts);

// Judges `rows` rows: row r's values at values + r * stride, its line
// lines[r]. With `eight_lanes` (AVX-512, where the processor has it) eight
// rows at a time, one in each lane; the same counts, first lines and first
// values as row by row.
void judge_neighbour_rows(const NeighbourPlan& plan, const double* values, std::size_t stride, int rows,
                          const std::int64_t* lines, bool eight_lanes, NeighbourCounts& counts);

inline void take_neighbour_rows(const NeighbourPlan& plan, const double* values, std::size_t stride, int rows,
                                const std::int64_t* lines, bool eight_lanes, NeighbourCounts& counts) {
  if (!plan.empty()) judge_neighbour_rows(plan, values, stride, rows, lines, eight_lanes, counts);
}

}  // namespace mkmta::check
