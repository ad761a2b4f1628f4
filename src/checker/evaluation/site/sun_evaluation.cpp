/*
 * Judges shortwave radiation against the sun computed for the site. Plans with daily values go to
 * evaluate_daily_toa and get no timing verdict. Otherwise each column's exceedances become
 * findings first, and then the first column with a measurable lag decides the timing for the whole
 * file. The returned SunTiming tells the caller whether the daily cycle fits the sun, is shifted,
 * or could not be judged.
 */
#include "checker/evaluation/site/sun_evaluation.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <sstream>
#include <string>

#include "checker/evaluation/certainty.h"
#include "checker/evaluation/site/sun_daily_evaluation.h"
#include "metafile/catalogue.h"

namespace mkmta::check {
namespace {

// Half an hour apart is how hour-ending, hour-beginning and instantaneous
// values differ; from 1.5 h on the clock or the site is wrong.
constexpr double kLagToReport = 90;     // minutes
constexpr int kFewestBins = 12;         // hours of the day with radiation, at least
constexpr double kLeastDaytimeMean = 20;  // W/m2 in the brightest half hour

std::string number_text(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

std::string values_text(std::int64_t count) {
  return count == 1 ? "1 value" : std::to_string(count) + " values";
}

// Adds nothing for an empty tally. Otherwise the column's values are summed over the bins of the
// day, and certainty_of gets that total with the exceedance count; `severity` is only what goes
// in, and the finding carries the severity, cause and note that come back.
void add_exceedance(const SunColumn& column, const SunColumnCounts& counts,
                    const Tally& exceedance, Severity severity, const std::string& what,
                    std::string_view code, FindingList& findings) {
  if (exceedance.count == 0) return;
  std::int64_t values = 0;
  for (std::int64_t in_bin : counts.count) values += in_bin;
  Certainty sure = certainty_of(exceedance.count, values, severity);
  findings.add({.severity = sure.severity,
                .source = Source::kMet,
                .line = exceedance.first_line,
                .message = column.label + ": " + values_text(exceedance.count) + " " + what +
                           ", the first " + number_text(exceedance.first_value) + " W/m2" +
                           std::string(sure.note),
                .code = code,
                .cause = sure.cause,
                .keyword = std::string(catalogue_line(column.meta_line).keyword),
                .met_column = column.field + 1,
                .count = exceedance.count,
                .first_line = exceedance.first_line});
}

// Columns without a usable lag are passed over; the first one that has a lag ends the loop either
// way.
SunTiming add_timing(const SunPlan& plan, const ScanTotals& totals, FindingList& findings) {
  for (std::size_t i = 0; i < plan.columns.size(); ++i) {
    std::optional<double> lag = radiation_lag_minutes(totals.sun.columns[i], totals.sun);
    if (!lag) continue;
    // Rounded to half hours before it is compared, so with hourly steps a lag of 80 minutes counts
    // as 90 and is reported, while 70 counts as 60 and is not. A step of 180 minutes raises the
    // threshold to 210.
    double half_hours = std::round(*lag / 30);
    // Hour-beginning values peak a whole step before the sun taken for them.
    if (std::abs(half_hours * 30) < std::max<double>(kLagToReport, plan.step_minutes + 30)) {
      return SunTiming::kWithTheSun;
    }
    double hours = std::abs(half_hours) / 2;
    // Stamps that run `hours` late against the declared clock fit an offset
    // that much further east.
    double likely_offset = plan.offset_hours + half_hours / 2;
    // A positive lag moves the suggested offset east: a lag of 3 half hours at a declared offset
    // of 1 reads "1.5 h later" and suggests 2.5.
    findings.add({.severity = Severity::kWarning,
                  .source = Source::kMeta,
                  .line = meta_line::kTimeOffset,
                  .message = "shortwave radiation peaks " + number_text(hours) + " h " +
                             (half_hours > 0 ? "later" : "earlier") +
                             " than the sun at this longitude and time offset: is the time "
                             "offset " + number_text(plan.offset_hours) + " really " +
                             number_text(likely_offset) +
                             ", the longitude's sign reversed, or are the time stamps UTC?",
                  .code = "sun-timing",
                  .keyword = std::string(catalogue_line(meta_line::kTimeOffset).keyword),
                  .met_column = plan.columns[i].field + 1});
    return SunTiming::kShifted;  // one column decides
  }
  return SunTiming::kNotJudged;
}

}  // namespace

// Gives minutes, positive when the radiation peaks after the sun, and nothing when the data can't
// support a phase. As an angle it wraps at half a day, so a lag of 13 h comes out as -11 h.
std::optional<double> radiation_lag_minutes(const SunColumnCounts& radiation,
                                            const SunCounts& sun) {
  // The phase of each cycle's first harmonic: the shift that best lines up
  // the two daily cycles, not limited to whole bins.
  std::complex<double> radiation_cycle, sun_cycle;
  int bins = 0;
  double brightest = 0;
  for (int bin = 0; bin < kDayBins; ++bin) {
    // A bin missing on either side is left out of both sums, so that the two cycles cover the same
    // hours and a gap doesn't shift one against the other.
    if (radiation.count[bin] == 0 || sun.rows[bin] == 0) continue;
    ++bins;
    double mean = radiation.sum[bin] / static_cast<double>(radiation.count[bin]);
    brightest = std::max(brightest, mean);
    // Each bin becomes a direction on a 24 h circle; the sum of the means along these directions
    // points to the time of the cycle's peak.
    std::complex<double> turn = std::polar(1.0, 2 * std::numbers::pi * bin / kDayBins);
    radiation_cycle += mean * turn;
    sun_cycle += sun.cos_zenith_sum[bin] / static_cast<double>(sun.rows[bin]) * turn;
  }
  if (bins < kFewestBins || brightest < kLeastDaytimeMean) return std::nullopt;
  // A zero sum has no direction, and a zero sun cycle would be a division by zero below.
  if (std::abs(radiation_cycle) == 0 || std::abs(sun_cycle) == 0) return std::nullopt;
  // Dividing subtracts the angles, which leaves the difference in phase: a quarter of pi is an
  // eighth of a turn, or 180 of the day's 1440 minutes.
  double lag = std::arg(radiation_cycle / sun_cycle) / (2 * std::numbers::pi) * 1440;
  return lag;
}

SunTiming evaluate_sun_scan(const ScanPlan& plan, const ScanTotals& totals,
                            FindingList& findings) {
  // Totals with fewer sun columns than the plan are not judged, which keeps the indexing by plan
  // position below within range.
  if (!plan.sun || totals.sun.columns.size() < plan.sun->columns.size()) {
    return SunTiming::kNotJudged;
  }
  if (plan.sun->daily) {
    evaluate_daily_toa(*plan.sun, totals.sun, findings);
    return SunTiming::kNotJudged;
  }
  // The three tallies are reported separately under their own codes, which make_report_page looks
  // up to colour the sun's flagged values.
  for (std::size_t i = 0; i < plan.sun->columns.size(); ++i) {
    const SunColumn& column = plan.sun->columns[i];
    const SunColumnCounts& counts = totals.sun.columns[i];
    add_exceedance(column, counts, counts.possible, Severity::kError,
                   "above the physically possible shortwave for the sun's height", "sun-possible",
                   findings);
    add_exceedance(column, counts, counts.rare, Severity::kWarning,
                   "above the extremely rare shortwave for the sun's height", "sun-rare", findings);
    add_exceedance(column, counts, counts.night, Severity::kWarning,
                   "above " + number_text(kNightValue) + " W/m2 with the sun down", "sun-night",
                   findings);
  }
  return add_timing(*plan.sun, totals, findings);
}

}  // namespace mkmta::check
