/*
 * Turns the declarations of the meta file into the plan the scan follows. make_scan_plan works in
 * a fixed order, as later steps read earlier ones: line counts and positions, then the parameters
 * and the row width, then the index by field, the time columns, and last the grouping, sun and
 * neighbour plans. Parameters are referred to by their index in plan.parameters, which differs
 * from that in the declaration once one is skipped.
 */
#include "checker/scan/scan_plan.h"

#include <algorithm>
#include <cmath>

#include "metafile/catalogue.h"
#include "metafile/units_keywords.h"

namespace mkmta::check {
namespace {

constexpr int kMostColumns = 9999;  // a column number has four digits

int count_of(const std::optional<DeclaredInteger>& value, int line, int fallback,
             FindingList& findings) {
  // A missing, negative or three-digit count gets the warning and the fallback.
  if (value && value->value >= 0 && value->value <= 99) return static_cast<int>(value->value);
  std::string keyword(catalogue_line(line).keyword);
  findings.add({.severity = Severity::kWarning,
                .source = Source::kMet,
                .message = keyword + " cannot be used; the met file is read as if it were " +
                           std::to_string(fallback),
                .code = "met-unusable-count",
                .keyword = keyword});
  return fallback;
}

std::int64_t declared_step_seconds(const std::optional<DeclaredReal>& step) {
  // Written as a negation so that NaN is refused too. 0 stands for no known step.
  if (!step || !(step->value > 0)) return 0;
  // Units other than hours, or none, count as minutes: 1.5 hours give 5400, a plain 30 gives 1800.
  double unit = step->units == units::kHour ? 3600.0 : 60.0;
  return std::llround(step->value * unit);
}

ParameterPlan plan_parameter(const DeclaredParameter& parameter) {
  ParameterPlan planned;
  planned.line = parameter.line;
  planned.column = static_cast<int>(parameter.column);
  planned.label =
      "column " + std::to_string(planned.column) + " (" + std::string(parameter.keyword) + ")";
  planned.quantity = parameter.quantity;
  planned.time = parameter.time;
  const QuantityLimits& limits = limits_of(parameter.quantity);
  planned.conversion = conversion_for(parameter.units, limits.is_difference);
  // Limits are in SI, so they are kept only if the conversion ends in their unit. Otherwise it is
  // dropped as well, and the values are not judged.
  if (planned.conversion && planned.conversion->si_unit == limits.si_unit) {
    planned.hard = limits.hard;
    planned.suspect = limits.suspect;
  } else {
    planned.conversion.reset();
  }
  planned.codes = code_list_of_line(parameter.line);
  return planned;
}

}  // namespace

void chain_by_column(ScanPlan& plan) {
  plan.first_parameter_of_field.assign(static_cast<std::size_t>(plan.fields_needed), -1);
  // Backwards, so that each parameter is put in front of the later ones. If parameters 1 and 3
  // read column 5, 3 goes in first with next -1, then 1 with next 3: field 4 leads to 1, then 3.
  for (int i = static_cast<int>(plan.parameters.size()) - 1; i >= 0; --i) {
    ParameterPlan& parameter = plan.parameters[static_cast<std::size_t>(i)];
    int& first = plan.first_parameter_of_field[static_cast<std::size_t>(parameter.column - 1)];
    parameter.next_in_column = first;
    first = i;
  }
}

ScanPlan make_scan_plan(const DeclaredMet& met, FindingList& findings) {
  ScanPlan plan;
  plan.header_lines = count_of(met.header_lines, meta_line::kHeaderLines, 0, findings);
  const std::optional<DeclaredInteger>& positions = met.positions;
  // Missing, zero or negative positions count as one, without a finding; more than 999 are cut to
  // 999.
  plan.positions = positions && positions->value > 1
                       ? static_cast<int>(std::min<std::int64_t>(positions->value, 999))
                       : 1;
  if (plan.positions > 1) {
    plan.subheader_lines = count_of(met.subheader_lines, meta_line::kSubHeaderLines, 0, findings);
    plan.groups_by_subheader = plan.subheader_lines > 0;
  }
  const std::optional<DeclaredInteger>& data_columns = met.data_columns;
  // A count out of range leaves 0, and then it does not limit the parameters' columns.
  if (data_columns && data_columns->value >= 1 && data_columns->value <= kMostColumns) {
    plan.data_columns = static_cast<int>(data_columns->value);
  }
  plan.has_missing_flag = met.missing_flag.has_value();
  plan.missing_flag = met.missing_flag ? met.missing_flag->value : 0.0;

  // Starts at the declared width, so 10 declared columns are all split off even if the last
  // parameter is in column 7.
  int widest = plan.data_columns;
  for (const DeclaredParameter& parameter : met.parameters) {
    // Skipped columns never reach chain_by_column, which indexes by column - 1 and needs it below
    // fields_needed.
    if (parameter.column < 1 || parameter.column > kMostColumns) continue;
    if (plan.data_columns > 0 && parameter.column > plan.data_columns) continue;
    plan.parameters.push_back(plan_parameter(parameter));
    widest = std::max(widest, static_cast<int>(parameter.column));
  }
  plan.fields_needed = widest;
  chain_by_column(plan);
  for (std::size_t i = 0; i < plan.parameters.size(); ++i) {
    TimePart part = plan.parameters[i].time;
    if (part != TimePart::kNone && plan.time_parameter[static_cast<int>(part)] < 0) {
      // The first parameter for a time part wins; later ones do not replace it.
      plan.time_parameter[static_cast<int>(part)] = static_cast<int>(i);
    }
  }
  plan.time.has_year = plan.time_parameter[static_cast<int>(TimePart::kYear)] >= 0;
  // The day column alone decides whether rows have time stamps.
  plan.time.enabled = plan.time_parameter[static_cast<int>(TimePart::kDay)] >= 0;
  plan.time.has_hour = plan.time_parameter[static_cast<int>(TimePart::kHour)] >= 0;
  plan.time.has_minute = plan.time_parameter[static_cast<int>(TimePart::kMinute)] >= 0;
  plan.time.step_seconds = declared_step_seconds(met.time_step);
  auto column_of = [&](TimePart part) {
    int parameter = plan.time_parameter[static_cast<int>(part)];
    // Columns count from 1, so 0 can mean none.
    return parameter < 0 ? 0 : plan.parameters[static_cast<std::size_t>(parameter)].column;
  };
  plan.time.year_column = column_of(TimePart::kYear);
  plan.time.day_column = column_of(TimePart::kDay);
  plan.time.hour_column = column_of(TimePart::kHour);
  plan.time.minute_column = column_of(TimePart::kMinute);
  // A step that is not a whole number of hours needs minutes in the time
  // stamp; without a minute column they can only be in the hour column.
  if (plan.time.has_hour && !plan.time.has_minute && plan.time.step_seconds % 3600 != 0) {
    // Steps of 1800 seconds come here; 3600, or 0 for no known step, leave the form as it was.
    plan.time.hour_form = HourForm::kHhmm;
  }
  // Sub-header lines take precedence. With neither these nor a day column, both ways of telling
  // groups apart stay off.
  plan.groups_by_time = plan.positions > 1 && !plan.groups_by_subheader && plan.time.enabled;
  plan.sun = make_sun_plan(met, plan.time, plan.fields_needed);
  if (met.observations && met.observations->value > 0) plan.observations = met.observations->value;
  // Comes last, as it is given the whole plan.
  plan.neighbours = make_neighbour_plan(met, plan);
  return plan;
}

}  // namespace mkmta::check
