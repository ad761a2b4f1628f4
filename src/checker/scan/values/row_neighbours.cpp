#include "checker/scan/values/row_neighbours.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "checker/scan/scan_plan.h"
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
  constexpr double kB = 17.62, kC = 243.12;
  return kB * kC * (td - t) / ((kC + td) * (kC + t));
}

double magnus_humidity(double t, double td) { return 100 * std::exp(magnus_exponent(t, td)); }

double quick_exp(double x) {
  // x = k ln 2 + r with k whole and |r| <= ln 2 / 2; ln 2 in two parts
  // (Cody and Waite), the first short enough that k times it is exact.
  constexpr double kLog2e = 1.4426950408889634;
  constexpr double kLn2High = 6.93147180369123816490e-01, kLn2Low = 1.90821492927058770002e-10;
  constexpr double kRoundingShift = 0x1.8p52;  // adding it rounds to a whole number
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
        const double percent = third * plan.humidity_factor;
        const double quick = 100 * quick_exp(magnus_exponent(t, td));
        if (std::abs(percent - quick) <= kMagnusTolerance - 1e-6 * (quick + 1)) continue;
        const double magnus = magnus_humidity(t, td);
        if (std::abs(percent - magnus) <= kMagnusTolerance) continue;
        tally.note(line, first, second, third);
        if (std::abs(third * plan.other_humidity_factor - magnus) <= kMagnusTolerance) ++tally.other_scale;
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

}  // namespace mkmta::check
