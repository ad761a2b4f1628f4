// The NOAA GML solar position series and the BSRN shortwave limits; see
// sun.h for the sources.
#include "checker/rules/limits/sun.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace mkmta::check {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kMinutesPerDay = 1440.0;

double radians(double degrees) { return degrees * kPi / 180.0; }

// The sunset hour angle, cos ws = -tan(latitude) tan(declination): 0 when
// the sun never rises, pi when it never sets.
double sunset_hour_angle(double sines, double cosines) {
  if (sines >= cosines) return kPi;
  if (-sines < cosines) return std::acos(-sines / cosines);
  return 0;
}

}  // namespace

SunDay sun_day(int day_of_year, double utc_hour, int days_in_year) {
  // The fractional year, in radians.
  const double g = 2.0 * kPi / days_in_year * (day_of_year - 1 + (utc_hour - 12.0) / 24.0);
  // The multiples of g by the angle-sum formulas: one sine and cosine a day.
  const double c1 = std::cos(g), s1 = std::sin(g);
  const double c2 = c1 * c1 - s1 * s1, s2 = 2 * s1 * c1;
  const double c3 = c2 * c1 - s2 * s1, s3 = s2 * c1 + c2 * s1;
  SunDay day;
  day.equation_of_time =
      229.18 * (0.000075 + 0.001868 * c1 - 0.032077 * s1 - 0.014615 * c2 - 0.040849 * s2);
  day.declination = 0.006918 - 0.399912 * c1 + 0.070257 * s1 - 0.006758 * c2 + 0.000907 * s2 -
                    0.002697 * c3 + 0.00148 * s3;
  day.distance_factor = 1.000110 + 0.034221 * c1 + 0.001280 * s1 + 0.000719 * c2 + 0.000077 * s2;
  day.sa = kSolarConstant * day.distance_factor;
  return day;
}

SunPath::SunPath(const SunDay& day, double latitude, double longitude)
    : sines_(std::sin(radians(latitude)) * std::sin(day.declination)),
      cosines_(std::cos(radians(latitude)) * std::cos(day.declination)),
      // True solar time (UTC minutes + equation of time + 4 min per degree
      // east) reaches 12:00.
      solar_noon_(kMinutesPerDay / 2 - day.equation_of_time - 4.0 * longitude),
      noon_turn_(clock_turn(solar_noon_)) {}

ClockTurn clock_turn(double utc_minutes) {
  const double angle = radians(utc_minutes / 4.0);
  return {std::cos(angle), std::sin(angle)};
}

double SunPath::cos_zenith(double utc_minutes) const {
  // The hour angle turns a quarter degree a minute.
  const double hour_angle = radians((utc_minutes - solar_noon_) / 4.0);
  return sines_ + cosines_ * std::cos(hour_angle);
}

double SunPath::highest_cos_zenith(double from, double to) const {
  if (noon_within(from, to)) return sines_ + cosines_;
  // No noon inside: between two noons cos zenith falls to midnight and
  // rises again, so its largest value is at an end.
  return std::max(cos_zenith(from), cos_zenith(to));
}

double daily_mean_insolation(const SunDay& day, double latitude) {
  const double sines = std::sin(radians(latitude)) * std::sin(day.declination);
  const double cosines = std::cos(radians(latitude)) * std::cos(day.declination);
  const double sunset = sunset_hour_angle(sines, cosines);
  return day.sa / kPi * (sunset * sines + cosines * std::sin(sunset));
}

double daily_mean_normal_insolation(const SunDay& day, double latitude) {
  const double sines = std::sin(radians(latitude)) * std::sin(day.declination);
  const double cosines = std::cos(radians(latitude)) * std::cos(day.declination);
  return day.sa * sunset_hour_angle(sines, cosines) / kPi;
}

double BsrnBound::high(double sa, double mu0) const {
  return sa * factor * std::pow(std::max(mu0, 0.0), power) + offset;
}

const BsrnLimits& bsrn_limits(Shortwave kind) {
  for (const BsrnLimits& row : kBsrnLimits) {
    if (row.kind == kind) return row;
  }
  throw std::logic_error("shortwave quantity without BSRN limits");
}

}  // namespace mkmta::check
