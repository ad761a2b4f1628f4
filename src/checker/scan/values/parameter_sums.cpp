#include "checker/scan/values/parameter_sums.h"

#include <algorithm>
#include <limits>

namespace mkmta::check {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

void set_time_part(TimeParts& parts, TimePart part, double value) {
  switch (part) {
    case TimePart::kNone:
      break;
    case TimePart::kYear:
      parts.year = value, parts.year_present = true;
      break;
    case TimePart::kDay:
      parts.day = value, parts.day_present = true;
      break;
    case TimePart::kHour:
      parts.hour = value, parts.hour_present = true;
      break;
    case TimePart::kMinute:
      parts.minute = value, parts.minute_present = true;
      break;
  }
}

}  // namespace

ParameterSums::ParameterSums(const ScanPlan& plan)
    : checks_(plan.parameters.size()),
      missing_flag_(plan.has_missing_flag ? plan.missing_flag : kNaN) {
  // Parameters in the order of their fields and, within a field, of the
  // parameters reading it: the order in which a row's values were always
  // taken.
  for (int field = 0; field < plan.fields_needed; ++field) {
    for (int i = plan.first_parameter_of_field[static_cast<std::size_t>(field)]; i >= 0;
         i = plan.parameters[static_cast<std::size_t>(i)].next_in_column) {
      add_lane(plan.parameters[static_cast<std::size_t>(i)], static_cast<std::size_t>(i));
    }
  }
}

void ParameterSums::add_lane(const ParameterPlan& plan, std::size_t parameter) {
  ParameterCheck& check = checks_[parameter];
  check = ParameterCheck{plan.conversion.has_value(), -kUnbounded, kUnbounded, -kUnbounded,
                         kUnbounded};
  if (plan.conversion) {
    if (plan.hard) check.hard_low = plan.hard->low, check.hard_high = plan.hard->high;
    if (plan.suspect) check.suspect_low = plan.suspect->low, check.suspect_high = plan.suspect->high;
  }
  if (pairs_.empty() || pairs_.back().field[1] >= 0) {
    ParameterPair pair;
    pair.quiet_low = Pair{-kUnbounded, -kUnbounded};
    pair.quiet_high = Pair{kUnbounded, kUnbounded};
    pair.min = Pair{kUnbounded, kUnbounded};
    pair.max = Pair{-kUnbounded, -kUnbounded};
    pairs_.push_back(pair);
  }
  ParameterPair& pair = pairs_.back();
  int lane = pair.field[0] < 0 ? 0 : 1;
  pair.field[lane] = plan.column - 1;
  pair.parameter[lane] = parameter;
  if (plan.conversion) {
    pair.scale[lane] = plan.conversion->scale;
    pair.offset[lane] = plan.conversion->offset;
    pair.quiet_low[lane] = std::max(check.hard_low, check.suspect_low);
    pair.quiet_high[lane] = std::min(check.hard_high, check.suspect_high);
  }
  if (plan.codes || plan.time != TimePart::kNone) {
    extras_.push_back({plan.column - 1, parameter, plan.codes, plan.time});
  }
}

TimeParts ParameterSums::take_codes_and_time(const double* values, std::int64_t line,
                                             std::vector<ParameterStats>& parameters) const {
  TimeParts parts;
  for (const ParameterExtra& extra : extras_) {
    double value = values[extra.field];
    if (value != value || value == missing_flag_) continue;
    if (extra.codes && !extra.codes->contains(value)) {
      parameters[extra.parameter].bad_code.note(line, value);
    }
    set_time_part(parts, extra.time, value);
  }
  return parts;
}

MKMTA_HOT_LOOP void ParameterSums::take_values(const double* values, std::int64_t line,
                                               std::vector<ParameterStats>& parameters) {
  const Pair flag = {missing_flag_, missing_flag_};
  const Pair ones = {1, 1}, zeros = {0, 0};
  // x + -0.0 is x for every x, -0.0 too: the sum of a lane that takes no
  // value stays as it was, bit for bit.
  const Pair nothing = {-0.0, -0.0};
  // Values to judge: counted as doubles rather than or-ed together as
  // masks, which the compiler would take apart lane by lane at every pair.
  Pair outside = {0, 0};
  for (ParameterPair& pair : pairs_) {
    Pair value = {values[pair.field[0]], values[pair.field[1]]};
    PairMask missing = value == flag;
    PairMask taken = (value == value) & ~missing;  // numbers other than the flag
    pair.missing += missing ? ones : zeros;
    pair.count += taken ? ones : zeros;
    pair.sum += taken ? value : nothing;
    pair.min = (taken & (value < pair.min)) ? value : pair.min;
    pair.max = (taken & (value > pair.max)) ? value : pair.max;
    // A value is finite and a conversion's scale and offset too: si is no NaN.
    Pair si = value * pair.scale + pair.offset;
    outside += (taken & ((si < pair.quiet_low) | (si > pair.quiet_high))) ? ones : zeros;
  }
  if (outside[0] + outside[1] > 0) judge_row(values, line, parameters);
}

void ParameterSums::close_bin(PlotCell* cells) {
  if (bin_starts_.empty()) {
    BinStart start;
    start.min = Pair{kUnbounded, kUnbounded};
    start.max = Pair{-kUnbounded, -kUnbounded};
    bin_starts_.assign(pairs_.size(), start);
  }
  for (std::size_t i = 0; i < pairs_.size(); ++i) {
    ParameterPair& pair = pairs_[i];
    BinStart& start = bin_starts_[i];
    for (int lane = 0; lane < 2; ++lane) {
      if (pair.field[lane] < 0) continue;
      PlotCell& cell = cells[pair.parameter[lane]];
      cell.count += static_cast<std::int64_t>(pair.count[lane] - start.count[lane]);
      cell.sum += pair.sum[lane] - start.sum[lane];
      cell.min = std::min(cell.min, pair.min[lane]);
      cell.max = std::max(cell.max, pair.max[lane]);
    }
    start.count = pair.count;
    start.sum = pair.sum;
    start.min = (pair.min < start.min) ? pair.min : start.min;
    start.max = (pair.max > start.max) ? pair.max : start.max;
    pair.min = Pair{kUnbounded, kUnbounded};
    pair.max = Pair{-kUnbounded, -kUnbounded};
  }
}

// The rare row with a value outside its quiet span, one value at a time.
void ParameterSums::judge_row(const double* values, std::int64_t line,
                              std::vector<ParameterStats>& parameters) const {
  for (const ParameterPair& pair : pairs_) {
    for (int lane = 0; lane < 2; ++lane) {
      double value = values[pair.field[lane]];
      if (value != value || value == missing_flag_) continue;
      double si = value * pair.scale[lane] + pair.offset[lane];
      if (si >= pair.quiet_low[lane] && si <= pair.quiet_high[lane]) continue;
      std::size_t parameter = pair.parameter[lane];
      const ParameterCheck& check = checks_[parameter];
      if (!check.judged) continue;
      if (si < check.hard_low || si > check.hard_high) {
        parameters[parameter].hard.note(line, value);
        if (auto kind = number_lookalike(value)) parameters[parameter].lookalikes.note(*kind, line);
      } else if (si < check.suspect_low || si > check.suspect_high) {
        parameters[parameter].suspect.note(line, value);
      }
    }
  }
}

void ParameterSums::fold_into(std::vector<ParameterStats>& parameters) const {
  for (std::size_t i = 0; i < pairs_.size(); ++i) {
    const ParameterPair& pair = pairs_[i];
    for (int lane = 0; lane < 2; ++lane) {
      if (pair.field[lane] < 0) continue;
      ParameterStats& stats = parameters[pair.parameter[lane]];
      stats.count = static_cast<std::int64_t>(pair.count[lane]);
      stats.missing = static_cast<std::int64_t>(pair.missing[lane]);
      stats.sum = pair.sum[lane];
      stats.min = pair.min[lane];
      stats.max = pair.max[lane];
      if (!bin_starts_.empty()) {
        // The earlier of equal values, as without bins (0 and -0).
        stats.min = std::min(bin_starts_[i].min[lane], pair.min[lane]);
        stats.max = std::max(bin_starts_[i].max[lane], pair.max[lane]);
      }
    }
  }
}

}  // namespace mkmta::check
