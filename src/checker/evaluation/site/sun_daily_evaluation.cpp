/*
 * Turns the counts of daily shortwave means above the top of the atmosphere into at most one
 * finding per column. The share of judged values that lie above decides the severity, the cause
 * and whether the message offers an explanation.
 */
#include "checker/evaluation/site/sun_daily_evaluation.h"

#include <cmath>
#include <sstream>
#include <string>

#include "metafile/catalogue.h"

namespace mkmta::check {
namespace {

// Rounds to one decimal, so 341.27 prints as 341.3 and 341.02 as 341.
std::string number_text(double value) {
  std::ostringstream text;
  text << std::round(value * 10) / 10;
  return text.str();
}

std::string values_text(std::int64_t count) {
  return count == 1 ? "1 value" : std::to_string(count) + " values";
}

// Why most of a column can lie above the top of the atmosphere.
std::string likely_cause(const SunPlan& plan, const DailyToaCounts& daily) {
  // No value above the limit of the mirrored latitude points to a reversed sign. At latitude 0 the
  // mirror is the same place, so the question would mean nothing.
  if (daily.above_mirrored == 0 && plan.latitude != 0) {
    return "with the latitude's sign reversed none would be: is the latitude " +
           number_text(plan.latitude) + " really " + number_text(-plan.latitude) + "?";
  }
  return "the units or the column are likely wrong (a daily total in Wh/m2 or J/cm2 declared "
         "as W/m2?)";
}

}  // namespace

void evaluate_daily_toa(const SunPlan& plan, const SunCounts& counts, FindingList& findings) {
  // Plan and counts pair up by position; the shorter list ends the loop.
  for (std::size_t i = 0; i < plan.columns.size() && i < counts.columns.size(); ++i) {
    const SunColumn& column = plan.columns[i];
    const DailyToaCounts& daily = counts.columns[i].daily;
    if (daily.above.count == 0) continue;
    // Doubling the count avoids a division and makes exactly half not "most": 5 of 10 stays a
    // warning, 6 of 10 is an error.
    const bool most = 2 * daily.above.count > daily.judged;
    std::string message = column.label + ": " +
                          (most ? std::to_string(daily.above.count) + " of " +
                                      std::to_string(daily.judged) + " values"
                                : values_text(daily.above.count)) +
                          " above the top of the atmosphere's daily mean for the latitude and "
                          "day, the first " +
                          number_text(daily.above.first_value) + " W/m2 against " +
                          number_text(daily.first_toa) + " W/m2";
    // The explanation is added only when most values lie above, as a few spikes say nothing about
    // latitude or units.
    if (most) message += ": " + likely_cause(plan, daily);
    findings.add({.severity = most ? Severity::kError : Severity::kWarning,
                  .source = Source::kMet,
                  .line = daily.above.first_line,
                  .message = message,
                  .code = "sun-daily-toa",
                  .cause = most ? Cause::kDescription : Cause::kData,
                  .keyword = std::string(catalogue_line(column.meta_line).keyword),
                  .met_column = column.field + 1,
                  .count = daily.above.count,
                  .first_line = daily.above.first_line});
  }
}

}  // namespace mkmta::check
