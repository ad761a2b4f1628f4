#include "checker/evaluation/site/site_checks.h"

#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "checker/report/check_report.h"
#include "metafile/catalogue.h"
#include "metafile/units_keywords.h"

namespace mkmta::check {
namespace {

std::string keyword_of(int line) { return std::string(catalogue_line(line).keyword); }

// Real time zones lie up to about 3 h from longitude/15.
constexpr double kZoneSpreadHours = 3.0;

// How far an elevation may lie from the one the mean pressure implies: the
// weather alone moves the pressure by about 30 hPa, some 250 m.
constexpr double kElevationSpreadMeters = 300.0;
constexpr double kMetersPerFoot = 0.3048;
// A day of hourly readings at least: the mean of a few hours may be that of
// a passing storm, not of the site.
constexpr std::int64_t kPressureValuesNeeded = 24;

// The ICAO standard atmosphere's elevation for a station pressure.
double standard_elevation(double hectopascals) {
  return 44330.8 * (1 - std::pow(hectopascals / 1013.25, 0.190263));
}

double rounded(double value, double step) { return std::round(value / step) * step; }

// Which reading of the declared elevation the pressure fits, if any.
std::string elevation_reading(const DeclaredReal& elevation, double declared_meters,
                              double implied_meters) {
  auto fits = [&](double meters) {
    return std::abs(meters - implied_meters) <= kElevationSpreadMeters;
  };
  if (elevation.units == units::kMeter && fits(elevation.value * kMetersPerFoot)) {
    return "the elevation looks like feet, not meters";
  }
  if (elevation.units == units::kFoot && fits(elevation.value)) {
    return "the elevation looks like meters, not feet";
  }
  if (fits(0) && declared_meters > kElevationSpreadMeters) {
    return "the pressure looks reduced to sea level, not station pressure; some models want that";
  }
  return "the elevation or the pressure is likely wrong";
}

void check_elevation_against_pressure(const DeclaredMet& met, const ScanPlan& plan,
                                      const ScanTotals& totals, FindingList& findings) {
  if (!met.elevation) return;
  const DeclaredReal& elevation = *met.elevation;
  double declared_meters = 0;
  if (elevation.units == units::kMeter) {
    declared_meters = elevation.value;
  } else if (elevation.units == units::kFoot) {
    declared_meters = elevation.value * kMetersPerFoot;
  } else {
    return;
  }
  for (std::size_t i = 0; i < plan.parameters.size(); ++i) {
    const ParameterPlan& planned = plan.parameters[i];
    const ParameterStats& stats = totals.parameters[i];
    if (planned.line != meta_line::kPressureColumn || !planned.conversion) continue;
    if (planned.conversion->si_unit != "Pa" || stats.count < kPressureValuesNeeded) continue;
    double mean = planned.conversion->to_si(stats.sum / static_cast<double>(stats.count)) / 100;
    if (mean < 500 || mean > 1100) continue;  // not a station pressure in hPa: units are wrong
    double implied = standard_elevation(mean);
    if (std::abs(implied - declared_meters) <= kElevationSpreadMeters) continue;
    findings.add({.severity = Severity::kWarning,
                  .source = Source::kMeta,
                  .line = meta_line::kElevation,
                  .message = keyword_of(meta_line::kElevation) + " is " + elevation.text + " " +
                             elevation.units + ", but the mean pressure of " + planned.label +
                             ", " + number_text(rounded(mean, 0.1)) + " hPa, fits " +
                             number_text(rounded(implied, 1)) + " m: " +
                             elevation_reading(elevation, declared_meters, implied),
                  .code = "site-elevation",
                  .keyword = keyword_of(meta_line::kElevation),
                  .met_column = planned.column,
                  .count = stats.count});
  }
}

// A flag that more than 5 % of a column's values equal, and that lies
// inside the column's hard span, likely hides real values (0 in a
// precipitation column).
void check_missing_flag_in_use(const DeclaredMet& met, const ScanPlan& plan,
                               const ScanTotals& totals, FindingList& findings) {
  if (!met.missing_flag || !plan.has_missing_flag) return;
  std::set<int> warned_columns;  // parameters that read one column warn once
  for (std::size_t i = 0; i < plan.parameters.size(); ++i) {
    const ParameterPlan& planned = plan.parameters[i];
    const ParameterStats& stats = totals.parameters[i];
    if (!planned.conversion || !planned.hard) continue;
    if (warned_columns.contains(planned.column)) continue;
    if (!planned.hard->contains(planned.conversion->to_si(plan.missing_flag))) continue;
    std::int64_t values = stats.count + stats.missing;
    if (stats.missing * 20 <= values) continue;
    findings.add({.severity = Severity::kWarning,
                  .source = Source::kMeta,
                  .line = meta_line::kMissingFlag,
                  .message = keyword_of(meta_line::kMissingFlag) + " is " +
                             met.missing_flag->text + ", a valid value of " + planned.label +
                             ": it takes away " + std::to_string(stats.missing) + " of its " +
                             std::to_string(values) + " values as missing",
                  .code = "flag-valid-value",
                  .keyword = keyword_of(meta_line::kMissingFlag),
                  .met_column = planned.column,
                  .count = stats.missing});
    warned_columns.insert(planned.column);
  }
}

}  // namespace

void check_longitude_against_offset(const DeclaredMet& met, FindingList& findings) {
  if (!met.longitude || !met.time_offset) return;
  double longitude = met.longitude->value;
  double offset = met.time_offset->value;
  // An offset of 0 is a file kept in UTC, wherever the site; on the
  // Greenwich meridian or the date line the longitude's sign says nothing.
  if (offset == 0 || longitude == 0 || std::abs(longitude) >= 180) return;
  if ((offset > 0) == (longitude > 0)) return;
  // Across the date line (Samoa, Kiribati) a zone lies 24 h from longitude/15.
  double distance = std::remainder(offset - longitude / 15, 24.0);
  if (std::abs(distance) <= kZoneSpreadHours) return;
  findings.add({.severity = Severity::kWarning,
                .source = Source::kMeta,
                .line = meta_line::kTimeOffset,
                .message = keyword_of(meta_line::kTimeOffset) + " is " + met.time_offset->text +
                           " h, but the longitude is " + met.longitude->text +
                           ": the longitude's sign or the offset's sign is likely wrong",
                .code = "site-offset-sign",
                .keyword = keyword_of(meta_line::kTimeOffset)});
}

void evaluate_site_scan(const DeclaredMet& met, const ScanPlan& plan, const ScanTotals& totals,
                        FindingList& findings) {
  check_elevation_against_pressure(met, plan, totals, findings);
  check_missing_flag_in_use(met, plan, totals, findings);
}

}  // namespace mkmta::check
