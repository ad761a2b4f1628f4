#include "checker/scan/values/row_neighbours.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "checker/scan/scan_plan.h"
#include "met/row/wide/wide_row_reader.h"
#include "checker/met_reading.h"
#include "metafile/catalogue.h"
#include "metafile/units_keywords.h"

namespace mkmta::check {
namespace {

// The first parameter read from meta line `line` whose values convert to
// SI, as a term; none otherwise.
std::optional<NeighbourTerm> term_of(const ScanPlan& plan, const DeclaredMet& met, int line) {
  for (std::size_t i = 0; i < plan.parameters.size(); ++i) {
    const ParameterPlan& parameter = plan.parameters[i];
    if (parameter.line != line || !parameter.conversion) continue;
    const DeclaredParameter* declared = met.parameter_on(line);
    return NeighbourTerm{parameter.column - 1, static_cast<int>(i), parameter.conversion->scale,
                         parameter.conversion->offset, declared ? declared->units : std::string()};
  }
  return std::nullopt;
}

// A period as declared, in minutes; 0 when unknown or not positive.
double period_minutes(const std::optional<DeclaredReal>& period) {
  if (!period || !(period->value > 0)) return 0;
  if (period->units == units::kDay) return period->value * 1440;
  if (period->units == units::kHour) return period->value * 60;
  if (period->units == units::kMinute) return period->value;
  return 0;
}

bool same_period(double a, double b) { return a > 0 && b > 0 && std::abs(a - b) < 1e-6 * a; }

bool present(double value, double missing_flag) { return value == value && value != missing_flag; }

// The Magnus coefficients over water (WMO).
constexpr double kMagnusB = 17.62, kMagnusC = 243.12;

// quick_exp's constants: x = k ln 2 + r with k whole and |r| <= ln 2 / 2;
// ln 2 in two parts (Cody and Waite), the first short enough that k times
// it is exact.
constexpr double kLog2e = 1.4426950408889634;
constexpr double kLn2High = 6.93147180369123816490e-01, kLn2Low = 1.90821492927058770002e-10;
constexpr double kRoundingShift = 0x1.8p52;  // adding it rounds to a whole number

// The humidity `third` (as written) against the Magnus value by std::exp,
// for a row whose quick value was too near the tolerance to decide.
void judge_humidity_exactly(const NeighbourPlan& plan, double first, double second, double third, double t,
                            double td, std::int64_t line, NeighbourTally& tally) {
  const double percent = third * plan.humidity_factor;
  const double magnus = magnus_humidity(t, td);
  if (std::abs(percent - magnus) <= kMagnusTolerance) return;
  tally.note(line, first, second, third);
  if (std::abs(third * plan.other_humidity_factor - magnus) <= kMagnusTolerance) ++tally.other_scale;
}

// Whether the quick Magnus value decides a humidity: it agrees with
// `percent` by a margin that no rounding of the exponential can change.
bool decided_quickly(double percent, double quick) {
  return std::abs(percent - quick) <= kMagnusTolerance - 1e-6 * (quick + 1);
}

}  // namespace

double averaging_code_minutes(std::int64_t code) {
  // The SEDRIS codes 1 to 20, in minutes.
  static constexpr double kMinutes[] = {
      0,      1.0 / 60, 2.0 / 60, 5.0 / 60, 10.0 / 60, 15.0 / 60, 30.0 / 60,
      1,      2,        5,        10,       15,        30,        60,
      120,    180,      240,      360,      480,       720,       1440};
  if (code < 1 || code > 20) return 0;
  return kMinutes[code];
}

// The exponent of the Magnus humidity: e_s(td) / e_s(t) = exp(b td / (c +
// td) - b t / (c + t)), over one denominator: one division a row.
double magnus_exponent(double t, double td) {
  return kMagnusB * kMagnusC * (td - t) / ((kMagnusC + td) * (kMagnusC + t));
}

double magnus_humidity(double t, double td) { return 100 * std::exp(magnus_exponent(t, td)); }

double quick_exp(double x) {
  const double k = (x * kLog2e + kRoundingShift) - kRoundingShift;
  const double r = (x - k * kLn2High) - k * kLn2Low;
  // e^r by its Taylor series to r^6 / 6!, which leaves below 2e-7 for
  // |r| <= 0.35: a short chain of products, since the rows that it cannot
  // judge are few.
  const double r2 = r * r;
  const double sum = ((1 + r) + r2 * (1.0 / 2 + r * (1.0 / 6))) +
                     r2 * r2 * ((1.0 / 24 + r * (1.0 / 120)) + r2 * (1.0 / 720));
  // Times 2^k, made from its exponent bits.
  const auto bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(k) + 1023) << 52;
  double power_of_two;
  std::memcpy(&power_of_two, &bits, sizeof power_of_two);
  return sum * power_of_two;
}

NeighbourPlan make_neighbour_plan(const DeclaredMet& met, const ScanPlan& plan) {
  namespace line = meta_line;
  NeighbourPlan neighbours;
  if (plan.has_missing_flag) neighbours.missing_flag = plan.missing_flag;
  auto add = [&](NeighbourCheck check, const std::optional<NeighbourTerm>& first,
                 const std::optional<NeighbourTerm>& second,
                 const std::optional<NeighbourTerm>& third = NeighbourTerm{}) {
    if (first && second && third) neighbours.checks.push_back({check, *first, *second, *third});
  };

  std::optional<NeighbourTerm> minimum = term_of(plan, met, line::kMinimumAirTemperatureColumn);
  std::optional<NeighbourTerm> mean = term_of(plan, met, line::kMeanAirTemperatureColumn);
  std::optional<NeighbourTerm> maximum = term_of(plan, met, line::kMaximumAirTemperatureColumn);
  // Each pair only over one period: a minimum over the night says nothing
  // about a maximum over the day, nor a daily minimum about an hourly mean.
  const double minimum_period = period_minutes(met.minimum_period);
  const double maximum_period = period_minutes(met.maximum_period);
  const double mean_period = met.averaging_code ? averaging_code_minutes(met.averaging_code->value) : 0;
  if (same_period(minimum_period, maximum_period)) add(kMinimumAboveMaximum, minimum, maximum);
  if (same_period(minimum_period, mean_period)) add(kMinimumAboveMean, minimum, mean);
  if (same_period(mean_period, maximum_period)) add(kMeanAboveMaximum, mean, maximum);

  std::optional<NeighbourTerm> temperature = term_of(plan, met, line::kAirTemperatureColumn);
  std::optional<NeighbourTerm> dewpoint = term_of(plan, met, line::kDewpointColumn);
  add(kDewpointAboveTemperature, dewpoint, temperature);
  std::optional<NeighbourTerm> humidity = term_of(plan, met, line::kRelativeHumidityColumn);
  if (humidity) {
    const bool fraction = humidity->units == units::kUnitless;
    neighbours.humidity_factor = fraction ? 100 : 1;
    neighbours.other_humidity_factor = fraction ? 1 : 100;
  }
  add(kHumidityAgainstMagnus, temperature, dewpoint, humidity);
  add(kDepressionAgainstDifference, temperature, dewpoint,
      term_of(plan, met, line::kDewpointDepressionColumn));
  return neighbours;
}

void NeighbourTally::append(const NeighbourTally& later, std::int64_t base) {
  compared += later.compared;
  other_scale += later.other_scale;
  if (later.count == 0) return;
  if (count == 0) {
    first_line = later.first_line + base;
    first_values = later.first_values;
  }
  count += later.count;
}

void NeighbourCounts::append(const NeighbourCounts& later, std::int64_t base) {
  for (int i = 0; i < kNeighbourCheckCount; ++i) checks[i].append(later.checks[i], base);
}

void judge_neighbour_row(const NeighbourPlan& plan, const double* values, std::int64_t line,
                         NeighbourCounts& counts) {
  const double flag = plan.missing_flag;
  for (const PlannedNeighbours& planned : plan.checks) {
    const double first = values[planned.first.field];
    const double second = values[planned.second.field];
    if (!present(first, flag) || !present(second, flag)) continue;
    NeighbourTally& tally = counts.checks[planned.check];
    const double first_si = planned.first.to_si(first);
    const double second_si = planned.second.to_si(second);
    switch (planned.check) {
      case kHumidityAgainstMagnus: {
        const double third = values[planned.third.field];
        if (!present(third, flag)) continue;
        const double t = first_si - kCelsiusZero, td = second_si - kCelsiusZero;
        if (!(t > kMagnusColdest && t < kMagnusWarmest && td > kMagnusColdest && td < kMagnusWarmest)) {
          continue;
        }
        ++tally.compared;
        // Most rows agree by a margin that no rounding of the exponential
        // can change: quick_exp decides those; std::exp decides the others
        // as it always did.
        const double quick = 100 * quick_exp(magnus_exponent(t, td));
        if (decided_quickly(third * plan.humidity_factor, quick)) continue;
        judge_humidity_exactly(plan, first, second, third, t, td, line, tally);
        break;
      }
      case kDepressionAgainstDifference: {
        const double third = values[planned.third.field];
        if (!present(third, flag)) continue;
        ++tally.compared;
        // A difference: its conversion has no offset.
        const double depression = planned.third.to_si(third);
        if (std::abs(depression - (first_si - second_si)) > kDepressionTolerance) {
          tally.note(line, first, second, third);
        }
        break;
      }
      default:
        ++tally.compared;
        if (first_si > second_si + kOrderTolerance) tally.note(line, first, second);
        break;
    }
  }
}

namespace {

#if MKMTA_WIDE_ROWS
#define MKMTA_NEIGHBOURS_EIGHT [[gnu::target("avx512f,avx512dq")]]

// Eight rows' values of one field, a row to a lane; `row` holds the rows'
// values (a lane past the last row repeats the first).
MKMTA_NEIGHBOURS_EIGHT inline __m512d field_of_rows(const double* const* row, int field) {
  return _mm512_set_pd(row[7][field], row[6][field], row[5][field], row[4][field], row[3][field],
                       row[2][field], row[1][field], row[0][field]);
}

// The lanes holding a number other than the flag (present()).
MKMTA_NEIGHBOURS_EIGHT inline __mmask8 present_lanes(__m512d value, __m512d flag) {
  return _mm512_cmp_pd_mask(value, value, _CMP_ORD_Q) & _mm512_cmp_pd_mask(value, flag, _CMP_NEQ_UQ);
}

MKMTA_NEIGHBOURS_EIGHT inline __m512d broadcast(double value) { return _mm512_set1_pd(value); }

MKMTA_NEIGHBOURS_EIGHT inline __m512d to_si(__m512d value, const NeighbourTerm& term) {
  return _mm512_add_pd(_mm512_mul_pd(value, broadcast(term.scale)), broadcast(term.offset));
}

MKMTA_NEIGHBOURS_EIGHT inline __m512d absolute(__m512d x) {
  return _mm512_castsi512_pd(
      _mm512_and_si512(_mm512_castpd_si512(x), _mm512_set1_epi64(0x7FFFFFFFFFFFFFFF)));
}

// The lanes of `celsius` inside (kMagnusColdest, kMagnusWarmest).
MKMTA_NEIGHBOURS_EIGHT inline __mmask8 air_temperatures(__m512d celsius) {
  return _mm512_cmp_pd_mask(celsius, broadcast(kMagnusColdest), _CMP_GT_OQ) &
         _mm512_cmp_pd_mask(celsius, broadcast(kMagnusWarmest), _CMP_LT_OQ);
}

// quick_exp in each lane, by the same steps: the same results to the bit.
MKMTA_NEIGHBOURS_EIGHT inline __m512d quick_exp_lanes(__m512d x) {
  const __m512d shift = broadcast(kRoundingShift);
  const __m512d k = _mm512_sub_pd(_mm512_add_pd(_mm512_mul_pd(x, broadcast(kLog2e)), shift), shift);
  const __m512d r =
      _mm512_sub_pd(_mm512_sub_pd(x, _mm512_mul_pd(k, broadcast(kLn2High))), _mm512_mul_pd(k, broadcast(kLn2Low)));
  const __m512d r2 = _mm512_mul_pd(r, r);
  const __m512d low =
      _mm512_add_pd(_mm512_add_pd(broadcast(1), r),
                    _mm512_mul_pd(r2, _mm512_add_pd(broadcast(1.0 / 2), _mm512_mul_pd(r, broadcast(1.0 / 6)))));
  const __m512d high_terms = _mm512_add_pd(_mm512_add_pd(broadcast(1.0 / 24), _mm512_mul_pd(r, broadcast(1.0 / 120))),
                                           _mm512_mul_pd(r2, broadcast(1.0 / 720)));
  const __m512d high = _mm512_mul_pd(_mm512_mul_pd(r2, r2), high_terms);
  const __m512d sum = _mm512_add_pd(low, high);
  // A lane whose x is no number, or out of range, gives no number that
  // counts: the lanes judged are those of temperatures Magnus takes.
  const __m512i bits = _mm512_slli_epi64(_mm512_add_epi64(_mm512_cvttpd_epi64(k), _mm512_set1_epi64(1023)), 52);
  return _mm512_mul_pd(sum, _mm512_castsi512_pd(bits));
}

// judge_neighbour_row over eight rows at once: `row` as field_of_rows
// takes it, `lanes` the lanes that hold rows, `line` their lines.
MKMTA_NEIGHBOURS_EIGHT void judge_eight_rows(const NeighbourPlan& plan, const double* const* row, __mmask8 lanes,
                                             const std::int64_t* line, NeighbourCounts& counts) {
  const __m512d flag = broadcast(plan.missing_flag);
  alignas(64) double first_of[8], second_of[8], third_of[8];
  // The lanes of `found` in order, each with its row's values.
  auto each = [&](unsigned found, auto&& take) {
    for (; found != 0; found &= found - 1) take(__builtin_ctz(found));
  };
  for (const PlannedNeighbours& planned : plan.checks) {
    const __m512d first = field_of_rows(row, planned.first.field);
    const __m512d second = field_of_rows(row, planned.second.field);
    __mmask8 both = lanes & present_lanes(first, flag) & present_lanes(second, flag);
    if (!both) continue;
    NeighbourTally& tally = counts.checks[planned.check];
    const __m512d first_si = to_si(first, planned.first), second_si = to_si(second, planned.second);
    _mm512_store_pd(first_of, first);
    _mm512_store_pd(second_of, second);
    switch (planned.check) {
      case kHumidityAgainstMagnus: {
        const __m512d third = field_of_rows(row, planned.third.field);
        const __m512d zero = broadcast(kCelsiusZero);
        const __m512d t = _mm512_sub_pd(first_si, zero), td = _mm512_sub_pd(second_si, zero);
        const __mmask8 judged = both & present_lanes(third, flag) & air_temperatures(t) & air_temperatures(td);
        if (!judged) continue;
        tally.compared += __builtin_popcount(judged);
        // magnus_exponent, lane by lane.
        const __m512d c = broadcast(kMagnusC);
        const __m512d exponent = _mm512_div_pd(_mm512_mul_pd(broadcast(kMagnusB * kMagnusC), _mm512_sub_pd(td, t)),
                                               _mm512_mul_pd(_mm512_add_pd(c, td), _mm512_add_pd(c, t)));
        const __m512d quick = _mm512_mul_pd(broadcast(100), quick_exp_lanes(exponent));
        const __m512d percent = _mm512_mul_pd(third, broadcast(plan.humidity_factor));
        // decided_quickly, lane by lane.
        const __m512d margin =
            _mm512_sub_pd(broadcast(kMagnusTolerance), _mm512_mul_pd(broadcast(1e-6), _mm512_add_pd(quick, broadcast(1))));
        const __mmask8 decided = _mm512_cmp_pd_mask(absolute(_mm512_sub_pd(percent, quick)), margin, _CMP_LE_OQ);
        if (const unsigned left = judged & ~decided) {
          alignas(64) double t_of[8], td_of[8];
          _mm512_store_pd(third_of, third);
          _mm512_store_pd(t_of, t);
          _mm512_store_pd(td_of, td);
          each(left, [&](int i) {
            judge_humidity_exactly(plan, first_of[i], second_of[i], third_of[i], t_of[i], td_of[i], line[i], tally);
          });
        }
        break;
      }
      case kDepressionAgainstDifference: {
        const __m512d third = field_of_rows(row, planned.third.field);
        const __mmask8 judged = both & present_lanes(third, flag);
        if (!judged) continue;
        tally.compared += __builtin_popcount(judged);
        const __m512d depression = to_si(third, planned.third);
        const __mmask8 wrong =
            judged & _mm512_cmp_pd_mask(absolute(_mm512_sub_pd(depression, _mm512_sub_pd(first_si, second_si))),
                                        broadcast(kDepressionTolerance), _CMP_GT_OQ);
        if (wrong) {
          _mm512_store_pd(third_of, third);
          each(wrong, [&](int i) { tally.note(line[i], first_of[i], second_of[i], third_of[i]); });
        }
        break;
      }
      default: {
        tally.compared += __builtin_popcount(both);
        const __mmask8 wrong =
            both & _mm512_cmp_pd_mask(first_si, _mm512_add_pd(second_si, broadcast(kOrderTolerance)), _CMP_GT_OQ);
        each(wrong, [&](int i) { tally.note(line[i], first_of[i], second_of[i]); });
        break;
      }
    }
  }
}
#undef MKMTA_NEIGHBOURS_EIGHT
#endif

}  // namespace

void judge_neighbour_rows(const NeighbourPlan& plan, const double* values, std::size_t stride, int rows,
                          const std::int64_t* lines, bool eight_lanes, NeighbourCounts& counts) {
#if MKMTA_WIDE_ROWS
  if (eight_lanes) {
    for (int first = 0; first < rows; first += 8) {
      const int in_group = std::min(8, rows - first);
      const double* row[8];
      for (int i = 0; i < 8; ++i) row[i] = values + static_cast<std::size_t>(first + (i < in_group ? i : 0)) * stride;
      judge_eight_rows(plan, row, static_cast<__mmask8>((1u << in_group) - 1), lines + first, counts);
    }
    return;
  }
#endif
  (void)eight_lanes;
  for (int r = 0; r < rows; ++r) {
    judge_neighbour_row(plan, values + static_cast<std::size_t>(r) * stride, lines[r], counts);
  }
}

}  // namespace mkmta::check
