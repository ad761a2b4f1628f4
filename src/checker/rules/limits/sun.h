#pragma once

// The sun over a site, and the shortwave radiation it allows. A radiation
// value averaged over an interval is judged against the highest sun of that
// interval.
//
// Position: NOAA Global Monitoring Laboratory, "General Solar Position
// Calculations" (Spencer 1971 series), about 0.1 degree in zenith near the
// solstices. Its declination runs about a day behind the calendar of this
// century, so near the equinoxes (0.4 degree a day) it is off by up to half
// a degree: a cos zenith error below 0.01, small beside the limits' margins.
//
// Limits: Long, C. N. and E. G. Dutton, BSRN Global Network recommended QC
// tests, V2.0 (BSRN Technical Report), "physically possible" and
// "extremely rare" limits.

#include <algorithm>
#include <array>
#include <cmath>

namespace mkmta::check {

// The solar constant, W/m2 (the IAU 2015 nominal value, from Kopp & Lean
// 2011). The BSRN tests were written with 1368 W/m2; the 0.5 % difference
// moves a limit by at most 10 W/m2, inside the limits' own margins.
inline constexpr double kSolarConstant = 1361.0;

// The terms of the sun's position that change over the year, worked out
// once a day. They hold at one instant: the fractional year moves on by
// 1/365 of a turn a day. Taken at the site's local noon they stay within
// half a day's change over that local day (0.2 degree of declination near
// the equinoxes, 15 s of equation of time), and are exact where the sun is
// highest.
struct SunDay {
  double declination = 0;       // radians
  double equation_of_time = 0;  // minutes: true solar time minus mean solar time
  double distance_factor = 1;   // (r0/r)^2: mean over actual Earth-Sun distance, squared
  double sa = kSolarConstant;   // W/m2 on a surface facing the sun at the top of the atmosphere
};

// The terms for day `day_of_year` (1 = 1 January) at `utc_hour` hours UTC
// of that date; the hour may lie outside 0..24 (17 is local noon at UTC-5).
// `days_in_year` is 366 in a leap year.
SunDay sun_day(int day_of_year, double utc_hour, int days_in_year = 365);

// A time of day as the angle it turns the hour angle by, a quarter degree
// a minute, held as its cosine and sine: times that recur every day are
// turned once, and each day's sun then costs no cosine at them.
struct ClockTurn {
  double cos = 1, sin = 0;
};
ClockTurn clock_turn(double utc_minutes);

// One site under one day's sun: cos zenith costs one cosine, or none at a
// clock turn.
class SunPath {
 public:
  // Latitude north positive, longitude east positive, both in degrees.
  SunPath(const SunDay& day, double latitude, double longitude);

  // Times are minutes UTC from 00:00 UTC of the date `day` was made for;
  // they may be negative or beyond 1440.

  double cos_zenith(double utc_minutes) const;
  double cos_zenith(ClockTurn turn) const {
    // cos(t - noon) by the difference formula.
    return sines_ + cosines_ * (turn.cos * noon_turn_.cos + turn.sin * noon_turn_.sin);
  }

  // The largest cos zenith over [from, to], from <= to. Cos zenith rises
  // to solar noon and falls after it, so it is the noon value when a solar
  // noon lies inside, else the value at the end nearer to noon.
  double highest_cos_zenith(double from, double to) const;
  // The same with the ends' clock turns already worked out; inline, as it
  // is asked once a row.
  double highest_cos_zenith(double from, double to, ClockTurn from_turn, ClockTurn to_turn) const {
    if (noon_within(from, to)) return sines_ + cosines_;
    return std::max(cos_zenith(from_turn), cos_zenith(to_turn));
  }

  // The time the sun crosses the meridian.
  double solar_noon() const { return solar_noon_; }

 private:
  // Whether a solar noon, this day's repeating every 1440 minutes, lies in
  // [from, to]: the first one at or after `from` is not after `to`.
  bool noon_within(double from, double to) const {
    return solar_noon_ + 1440 * std::ceil((from - solar_noon_) / 1440) <= to;
  }

  double sines_ = 0;    // sin(latitude) sin(declination)
  double cosines_ = 0;  // cos(latitude) cos(declination)
  double solar_noon_ = 0;
  ClockTurn noon_turn_;
};

// The daily mean of the radiation on a level surface at the top of the
// atmosphere, H0 in W/m2, at `latitude` degrees; 0 in the polar night.
double daily_mean_insolation(const SunDay& day, double latitude);

// The same on a surface that faces the sun all day (the direct normal's
// ceiling): Sa times the fraction of the day the sun is up.
double daily_mean_normal_insolation(const SunDay& day, double latitude);

enum class Shortwave { kGlobal, kDirect, kDiffuse, kReflected };

// One BSRN limit for one Sa, as a test without a power: a value exceeds it
// when (value - offset)^5 > (Sa factor)^5 * mu0^(5 power), mu0 below 0
// taken as 0. Raising both sides to the fifth keeps their order (x^5 is
// increasing) and turns the powers the limits use, 0, 0.2 and 1.2, into 0,
// 1 and 6: no pow and no division. The right side is never negative, so a
// value at or below the offset exceeds nothing. Made once a day.
struct BsrnTest {
  double offset = 0;
  double scale5 = 0;    // (Sa factor)^5
  int mu_power_at = 0;  // in MuPowers::at: mu0^0, mu0^1 or mu0^6

  bool exceeded_by(double value, const double* mu_powers) const {
    const double above = value - offset;
    const double square = above * above;
    return square * square * above > scale5 * mu_powers[mu_power_at];
  }
};

// mu0^0, mu0^1 and mu0^6 for one sun, as BsrnTest::exceeded_by takes them.
struct MuPowers {
  double at[3];
  explicit MuPowers(double mu0) {
    const double mu = std::max(mu0, 0.0), cube = mu * mu * mu;
    at[0] = 1, at[1] = mu, at[2] = cube * cube;
  }
};

// One BSRN limit: values between low and Sa * factor * mu0^power + offset,
// mu0 the cosine of the solar zenith angle (below 0 taken as 0).
struct BsrnBound {
  double low = 0;  // W/m2
  double factor = 0;
  double power = 0;  // 0, 0.2 or 1.2 (BsrnTest)
  double offset = 0;  // W/m2

  double high(double sa, double mu0) const;
  BsrnTest test_for(double sa) const {
    const double scale = sa * factor, square = scale * scale;
    return {offset, square * square * scale, power == 0 ? 0 : power == 0.2 ? 1 : 2};
  }
  // value > high(sa, mu0), by test_for(sa).
  bool exceeded_by(double value, double sa, double mu0) const {
    return test_for(sa).exceeded_by(value, MuPowers(mu0).at);
  }
};

struct BsrnLimits {
  Shortwave kind;
  BsrnBound physically_possible;  // outside: an error
  BsrnBound extremely_rare;       // outside: suspect
};

// Long & Dutton, BSRN recommended QC tests V2.0, tables of physically
// possible and extremely rare limits: global SWdn, direct normal, diffuse
// and upwelling (reflected) SW. Direct normal at most Sa is factor 1,
// power 0.
inline constexpr std::array<BsrnLimits, 4> kBsrnLimits{{
    {Shortwave::kGlobal, {-4, 1.5, 1.2, 100}, {-2, 1.2, 1.2, 50}},
    {Shortwave::kDirect, {-4, 1.0, 0.0, 0}, {-2, 0.95, 0.2, 10}},
    {Shortwave::kDiffuse, {-4, 0.95, 1.2, 50}, {-2, 0.75, 1.2, 30}},
    {Shortwave::kReflected, {-4, 1.2, 1.2, 50}, {-2, 1.0, 1.2, 50}},
}};

// BsrnTest knows these powers only.
static_assert([] {
  for (const BsrnLimits& limits : kBsrnLimits) {
    for (const BsrnBound& bound : {limits.physically_possible, limits.extremely_rare}) {
      if (bound.power != 0 && bound.power != 0.2 && bound.power != 1.2) return false;
    }
  }
  return true;
}());

const BsrnLimits& bsrn_limits(Shortwave kind);

}  // namespace mkmta::check
