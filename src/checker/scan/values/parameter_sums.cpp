#include "checker/scan/values/parameter_sums.h"

#include <algorithm>
#include <limits>

namespace mkmta::check {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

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
  if (groups_.empty() || groups_.back().field[kLanes - 1] >= 0) groups_.emplace_back();
  ParameterLanes& group = groups_.back();
  int lane = 0;
  while (group.field[lane] >= 0) ++lane;
  group.field[lane] = plan.column - 1;
  group.parameter[lane] = parameter;
  if (plan.conversion) {
    group.scale[lane] = plan.conversion->scale;
    group.offset[lane] = plan.conversion->offset;
    group.quiet_low[lane] = std::max(check.hard_low, check.suspect_low);
    group.quiet_high[lane] = std::min(check.hard_high, check.suspect_high);
  }
  if (plan.codes) coded_.push_back({plan.column - 1, parameter, plan.codes});
  if (plan.time != TimePart::kNone) time_fields_.push_back({plan.column - 1, plan.time});
}

TimeParts ParameterSums::take_codes_and_time(const double* values, std::int64_t line,
                                             std::vector<ParameterStats>& parameters) const {
  for (const CodedParameter& coded : coded_) {
    double value = values[coded.field];
    if (value != value || value == missing_flag_) continue;
    if (!coded.codes->contains(value)) parameters[coded.parameter].bad_code.note(line, value);
  }
  // A part is present when its field holds a number other than the flag.
  TimeParts parts;
  double* const part_values[] = {&parts.year, &parts.day, &parts.hour, &parts.minute};
  bool* const part_present[] = {&parts.year_present, &parts.day_present, &parts.hour_present,
                                &parts.minute_present};
  for (const TimeField& time : time_fields_) {
    double value = values[time.field];
    if (value != value || value == missing_flag_) continue;
    const auto part = static_cast<std::size_t>(time.part) - 1;  // kNone is never kept
    *part_values[part] = value;
    *part_present[part] = true;
  }
  return parts;
}

MKMTA_HOT_LOOP void ParameterSums::take_values(const double* values, std::int64_t line,
                                               std::vector<ParameterStats>& parameters) {
  const Lanes flag = Lanes{} + missing_flag_;
  const Lanes ones = Lanes{} + 1, zeros = {};
  // x + -0.0 is x for every x, -0.0 too: the sum of a lane that takes no
  // value stays as it was, bit for bit.
  const Lanes nothing = Lanes{} - 0.0;
  // Values to judge: counted as doubles rather than or-ed together as
  // masks, which the compiler would take apart lane by lane at every group.
  Lanes outside = {};
  static_assert(kLanes == 4, "a group's values are gathered lane by lane below");
  for (ParameterLanes& group : groups_) {
    Lanes value = {values[group.field[0]], values[group.field[1]], values[group.field[2]],
                   values[group.field[3]]};
    LaneMask missing = value == flag;
    LaneMask taken = (value == value) & ~missing;  // numbers other than the flag
    group.missing += missing ? ones : zeros;
    group.count += taken ? ones : zeros;
    group.sum += taken ? value : nothing;
    group.min = (taken & (value < group.min)) ? value : group.min;
    group.max = (taken & (value > group.max)) ? value : group.max;
    // A value is finite and a conversion's scale and offset too: si is no NaN.
    Lanes si = value * group.scale + group.offset;
    outside += (taken & ((si < group.quiet_low) | (si > group.quiet_high))) ? ones : zeros;
  }
  if (outside[0] + outside[1] + outside[2] + outside[3] > 0) judge_row(values, line, parameters);
}

void ParameterSums::close_bin(PlotCell* cells) {
  if (bin_starts_.empty()) bin_starts_.assign(groups_.size(), BinStart{});
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    ParameterLanes& group = groups_[i];
    BinStart& start = bin_starts_[i];
    for (int lane = 0; lane < kLanes; ++lane) {
      if (group.field[lane] < 0) continue;
      PlotCell& cell = cells[group.parameter[lane]];
      cell.count += static_cast<std::int64_t>(group.count[lane] - start.count[lane]);
      cell.sum += group.sum[lane] - start.sum[lane];
      cell.min = std::min(cell.min, group.min[lane]);
      cell.max = std::max(cell.max, group.max[lane]);
    }
    start.count = group.count;
    start.sum = group.sum;
    start.min = (group.min < start.min) ? group.min : start.min;
    start.max = (group.max > start.max) ? group.max : start.max;
    group.min = Lanes{} + kUnbounded;
    group.max = Lanes{} - kUnbounded;
  }
}

// The rare row with a value outside its quiet span, one value at a time.
void ParameterSums::judge_row(const double* values, std::int64_t line,
                              std::vector<ParameterStats>& parameters) const {
  for (const ParameterLanes& group : groups_) {
    for (int lane = 0; lane < kLanes; ++lane) {
      double value = values[group.field[lane]];
      if (value != value || value == missing_flag_) continue;
      double si = value * group.scale[lane] + group.offset[lane];
      if (si >= group.quiet_low[lane] && si <= group.quiet_high[lane]) continue;
      std::size_t parameter = group.parameter[lane];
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
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    const ParameterLanes& group = groups_[i];
    for (int lane = 0; lane < kLanes; ++lane) {
      if (group.field[lane] < 0) continue;
      ParameterStats& stats = parameters[group.parameter[lane]];
      stats.count = static_cast<std::int64_t>(group.count[lane]);
      stats.missing = static_cast<std::int64_t>(group.missing[lane]);
      stats.sum = group.sum[lane];
      stats.min = group.min[lane];
      stats.max = group.max[lane];
      if (!bin_starts_.empty()) {
        // The earlier of equal values, as without bins (0 and -0).
        stats.min = std::min(bin_starts_[i].min[lane], group.min[lane]);
        stats.max = std::max(bin_starts_[i].max[lane], group.max[lane]);
      }
    }
  }
}

}  // namespace mkmta::check
