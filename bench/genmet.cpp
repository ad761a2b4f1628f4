// Writes a large met file of plausible hourly observations for the checker
// benchmark, and the exact statistics of what it wrote.
//
//   genmet ROWS MET_FILE STATS_FILE
//
// MET_FILE: two header lines, then ROWS rows of 40 blank-separated columns,
// one an hour from 1 January 1800 00:00 (Gregorian leap years), at a site at
// 51.48 N, 0.00 E (local time = GMT). The columns and their units are those of
// kColumns below; bench/check writes the matching meta file with mkmta.
// Values come from a small seeded weather model (seasonal and daily cycles
// plus autocorrelated noise), so every run writes the same file. About one
// value in 2,000 of the measured columns is the missing-data flag -999.
//
// STATS_FILE: JSON, per column: count of values that are not the flag,
// missing, min, mean, max, computed from the printed decimals.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
// The first header line in main repeats the latitude, the longitude and the missing flag as plain
// text, so a change to these constants must be made there too.
constexpr double kLatitude = 51.48;
constexpr double kLongitude = 0.0;
constexpr int kFirstYear = 1800;
constexpr long kMissing = -999;
constexpr int kMissingOneIn = 2000;

// One column of the file: a name for the header, the decimals printed, and
// whether values may be replaced by the missing-data flag.
struct Column {
  const char* name;
  // Must be 0, 1 or 2: Writer scales by 1, 10 or 100 and has digit code for these cases alone.
  int decimals;
  // Read only by the maybe lambda in main. The cloud base columns are false here and still print
  // the flag, when their layer is absent.
  bool may_be_missing;
};

// These values index kColumns and the statistics array, and main writes its fields in the same
// sequence. A new column therefore needs an entry at the same position in all three places, before
// kColumnCount, which sizes the arrays.
enum : int {
  kYear, kDay, kHour, kMinute, kPressure, kTemperature, kTemperatureMean, kTemperatureMin,
  kTemperatureMax, kHumidity, kDewpoint, kDepression, kWindSpeed, kWindDirection, kRainRate,
  kRainType, kRainAccumulated, kSnowRate, kSnowType, kLowFraction, kLowType, kLowHeight,
  kMiddleFraction, kMiddleType, kMiddleHeight, kHighFraction, kHighType, kHighHeight, kGlobal,
  kDirect, kDiffuse, kReflected, kInfraredDown, kInfraredUp, kSolarElevation, kSolarAzimuth,
  kSoilTemperature, kSnowDepth, kVisibility, kVisibilityType, kColumnCount
};

// In met-file column order; units as bench/check declares them.
constexpr std::array<Column, kColumnCount> kColumns = {{
    {"YEAR", 0, false},        {"DOY", 0, false},         {"HOUR", 0, false},
    {"MIN", 0, false},         {"P_HPA", 2, true},        {"T_C", 2, true},
    {"TMEAN1H_C", 2, true},    {"TMIN24H_C", 2, true},    {"TMAX24H_C", 2, true},
    {"RH_PCT", 2, true},       {"TD_C", 2, true},         {"TDEP_C", 2, true},
    {"WS_MS", 2, true},        {"WD_DEG", 0, true},       {"RAIN_MMH", 1, true},
    {"RAIN_TYPE", 0, false},   {"RAIN_MM_DAY", 1, true},  {"SNOW_MMH", 1, true},
    {"SNOW_TYPE", 0, false},   {"CL_LOW", 1, true},       {"CT_LOW", 0, false},
    {"CB_LOW_KM", 2, false},   {"CL_MID", 1, true},       {"CT_MID", 0, false},
    {"CB_MID_KM", 2, false},   {"CL_HIGH", 1, true},      {"CT_HIGH", 0, false},
    {"CB_HIGH_KM", 2, false},  {"GLOBAL_WM2", 2, true},   {"DIRECT_WM2", 2, true},
    {"DIFFUSE_WM2", 2, true},  {"REFL_WM2", 2, true},     {"LWDN_WM2", 2, true},
    {"LWUP_WM2", 2, true},     {"SUN_ELEV", 1, true},     {"SUN_AZ", 1, true},
    {"TSOIL_C", 2, true},      {"SNOWD_MM", 0, true},     {"VIS_KM", 1, true},
    {"VIS_TYPE", 0, false},
}};

// splitmix64: small, fast and good enough for weather noise.
struct Random {
  // The fixed start makes each run draw the same sequence. Adding, removing or reordering a draw
  // changes the values that follow it in the file.
  std::uint64_t state = 0x6d6b6d74612d6368ULL;
  std::uint64_t next() {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // Keeps the top 53 bits, as many as a double's significand holds, and scales by 2^-53, so the
  // result can be 0 but stays below 1.
  double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
  // Mean 0, variance 1, and bounded between -6 and 6. One call uses up twelve draws.
  double normal() {  // Irwin-Hall approximation: sum of 12 uniforms minus 6
    double sum = 0;
    for (int i = 0; i < 12; ++i) sum += uniform();
    return sum - 6.0;
  }
  bool one_in(int n) { return next() % static_cast<std::uint64_t>(n) == 0; }
};

// A first-order autoregressive anomaly with a given persistence and spread.
struct Anomaly {
  // Starts at 0, so the spread builds up over the first rows towards step / sqrt(1 -
  // persistence^2). For temperature that is 0.6 / sqrt(1 - 0.98^2), about 3 degrees.
  double value = 0;
  double persistence;
  double step;
  double next(Random& random) { return value = persistence * value + step * random.normal(); }
};

double clamp(double v, double lo, double hi) { return std::min(hi, std::max(lo, v)); }
double logistic(double x) { return 1.0 / (1.0 + std::exp(-x)); }

// 1800 and 1900 have 365 days, 2000 has 366.
bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

struct Sun {
  double elevation;     // degrees above the horizon
  double azimuth;       // degrees clockwise from north
  double cos_zenith;
  double extraterrestrial;  // solar constant at this Earth-Sun distance, W/m2
};

// NOAA's general solar position approximation (local time = GMT here).
Sun sun_at(int day, int days_in_year, double hour) {
  // The fraction of the year as an angle in radians, 0 at noon on day 1.
  const double gamma = 2 * kPi / days_in_year * (day - 1 + (hour - 12) / 24);
  const double eqtime = 229.18 * (0.000075 + 0.001868 * std::cos(gamma) -
                                  0.032077 * std::sin(gamma) - 0.014615 * std::cos(2 * gamma) -
                                  0.040849 * std::sin(2 * gamma));
  const double decl = 0.006918 - 0.399912 * std::cos(gamma) + 0.070257 * std::sin(gamma) -
                      0.006758 * std::cos(2 * gamma) + 0.000907 * std::sin(2 * gamma) -
                      0.002697 * std::cos(3 * gamma) + 0.00148 * std::sin(3 * gamma);
  // eqtime is in minutes, and a degree of longitude is worth 4 minutes. The hour angle below is 0
  // at solar noon and negative before it: 360 minutes gives 360 / 4 - 180 = -90 degrees.
  const double solar_minutes = hour * 60 + eqtime + 4 * kLongitude;
  const double hour_angle = (solar_minutes / 4 - 180) * kPi / 180;
  const double lat = kLatitude * kPi / 180;
  // Rounding could push the sum just past 1 or -1, where acos returns NaN, hence the clamp.
  const double cos_zenith = clamp(std::sin(lat) * std::sin(decl) +
                                      std::cos(lat) * std::cos(decl) * std::cos(hour_angle),
                                  -1.0, 1.0);
  const double zenith = std::acos(cos_zenith);
  double azimuth = 180.0;
  // With the sun straight overhead or underfoot the divisor below vanishes and azimuth has no
  // meaning, so 180 stands.
  if (std::sin(zenith) > 1e-9) {
    const double c = clamp((std::sin(decl) - std::sin(lat) * cos_zenith) /
                               (std::cos(lat) * std::sin(zenith)),
                           -1.0, 1.0);
    azimuth = std::acos(c) * 180 / kPi;
    // acos yields 0 to 180, the eastern half of the sky. After solar noon the angle is mirrored to
    // the west: 90 becomes 270.
    if (hour_angle > 0) azimuth = 360 - azimuth;
  }
  // Despite its name this is a factor on the solar constant, not a length: about 1.033 at the turn
  // of the year and 0.967 in midsummer.
  const double distance = 1 + 0.033 * std::cos(2 * kPi * day / days_in_year);
  return {90 - zenith * 180 / kPi, azimuth, cos_zenith, 1361.0 * distance};
}

// Per-column statistics of the printed values, in units of the last decimal.
struct Stats {
  // min, max and sum mean something only when count is above 0.
  long count = 0;
  long missing = 0;
  long long min = 0;
  long long max = 0;
  long double sum = 0;
};

// Collects the text in a 1 MiB buffer and keeps the column statistics as fields go by. It does not
// own the FILE: the caller closes it, and must call flush first, because the destructor also
// flushes and would otherwise write to a closed stream.
class Writer {
 public:
  explicit Writer(std::FILE* out) : out_(out) { buffer_.resize(1 << 20); }
  ~Writer() { flush(); }

  void text(const char* s) {
    const std::size_t n = std::strlen(s);
    reserve(n);
    std::memcpy(buffer_.data() + used_, s, n);
    used_ += n;
  }

  // One field: the value rounded to its column's decimals (or the flag).
  void field(int column, double value, bool missing) {
    // Room for the widest field: blank, sign, digits, point and decimals. The writes below go
    // straight through p with no further check against the buffer's end.
    reserve(32);
    char* p = buffer_.data() + used_;
    if (column > 0) *p++ = ' ';
    Stats& s = stats_[column];
    // A missing field ignores its value and leaves count, min, max and sum alone.
    if (missing) {
      p = std::to_chars(p, p + 8, kMissing).ptr;
      ++s.missing;
    } else {
      const int decimals = kColumns[column].decimals;
      const double scale = decimals == 0 ? 1 : decimals == 1 ? 10 : 100;
      // Rounds once, to an integer in units of the last decimal, and uses that integer for both
      // the statistics and the digits, so the two agree exactly. With two decimals 7.126 becomes
      // 713, printed as 7.13.
      long long scaled = std::llround(value * scale);
      // The first value sets both min and max, so these tests must come before count is raised.
      if (s.count == 0 || scaled < s.min) s.min = scaled;
      if (s.count == 0 || scaled > s.max) s.max = scaled;
      s.sum += scaled;
      ++s.count;
      p = fixed(p, scaled, decimals);
    }
    used_ = static_cast<std::size_t>(p - buffer_.data());
  }

  void end_row() {
    reserve(1);
    buffer_[used_++] = '\n';
  }

  const std::array<Stats, kColumnCount>& stats() const { return stats_; }

  void flush() {
    if (used_ && std::fwrite(buffer_.data(), 1, used_, out_) != used_) {
      std::perror("genmet: write");
      std::exit(1);
    }
    used_ = 0;
  }

 private:
  // The sign is written first because the integer division would lose it for values between -1 and
  // 0. For -5 with two decimals: '-', then 5 / 100 = 0, the point, 5 / 10 = 0 and 5 % 10 = 5,
  // giving -0.05.
  static char* fixed(char* p, long long scaled, int decimals) {
    if (scaled < 0) {
      *p++ = '-';
      scaled = -scaled;
    }
    if (decimals == 0) return std::to_chars(p, p + 24, scaled).ptr;
    long long unit = decimals == 1 ? 10 : 100;
    p = std::to_chars(p, p + 24, scaled / unit).ptr;
    *p++ = '.';
    long long frac = scaled % unit;
    if (decimals == 2) *p++ = static_cast<char>('0' + frac / 10);
    *p++ = static_cast<char>('0' + frac % 10);
    return p;
  }

  // Empties the buffer but never grows it, so n must not exceed the buffer's size.
  void reserve(std::size_t n) {
    if (used_ + n > buffer_.size()) flush();
  }

  std::FILE* out_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  std::array<Stats, kColumnCount> stats_{};
};

void write_stats(const char* path, const std::array<Stats, kColumnCount>& stats, long rows) {
  std::FILE* f = std::fopen(path, "w");
  if (!f) {
    std::perror(path);
    std::exit(1);
  }
  std::fprintf(f, "{\"rows\": %ld, \"missing_flag\": %ld, \"columns\": [\n", rows, kMissing);
  for (int c = 0; c < kColumnCount; ++c) {
    const Stats& s = stats[c];
    // Must equal the scale Writer::field used, since this division turns its integers back into
    // the column's units.
    const double scale = std::pow(10.0, kColumns[c].decimals);
    std::fprintf(f, "  {\"column\": %d, \"name\": \"%s\", \"count\": %ld, \"missing\": %ld, ",
                 c + 1, kColumns[c].name, s.count, s.missing);
    // A column in which all values were missing gets nulls, which also avoids dividing by a zero
    // count. Seventeen significant digits let a reader recover the same double.
    if (s.count)
      std::fprintf(f, "\"min\": %.17g, \"mean\": %.17g, \"max\": %.17g}", s.min / scale,
                   static_cast<double>(s.sum / s.count) / scale, s.max / scale);
    else
      std::fprintf(f, "\"min\": null, \"mean\": null, \"max\": null}");
    std::fprintf(f, "%s\n", c + 1 < kColumnCount ? "," : "");
  }
  std::fprintf(f, "]}\n");
  // Buffered output may fail only when it reaches the disk, so the close is checked too.
  if (std::fclose(f) != 0) {
    std::perror(path);
    std::exit(1);
  }
}

}  // namespace

// Carries the weather state from hour to hour: each row advances the anomalies, derives the
// related quantities from them so that they fit together, and passes the fields to the Writer in
// column order. The statistics are written last, once the met file has been flushed and closed.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: genmet ROWS MET_FILE STATS_FILE\n");
    return 2;
  }
  const long rows = std::atol(argv[1]);
  std::FILE* out = std::fopen(argv[2], "wb");
  // atol returns 0 for text without a number, so such a count is refused here as well.
  if (rows < 1 || !out) {
    std::fprintf(stderr, "genmet: bad row count or cannot create %s\n", argv[2]);
    return 2;
  }

  Writer w(out);
  w.text("Generated hourly observations, site 51.48 N 0.00 E, GMT, missing = -999\n");
  for (int c = 0; c < kColumnCount; ++c) {
    if (c) w.text(" ");
    w.text(kColumns[c].name);
  }
  w.text("\n");

  Random random;
  // The initialisers are value, persistence and step.
  Anomaly temperature{0, 0.98, 0.6}, pressure{0, 0.998, 0.5}, humidity{0, 0.97, 2.5},
      wind{0, 0.95, 0.8}, direction{0, 0.9, 8}, low{0, 0.95, 0.5}, middle{0, 0.96, 0.45},
      high{0, 0.97, 0.4};
  double wind_from = 225;
  std::array<double, 24> last_day{};  // temperatures of the last 24 hours
  double rain_today = 0, snow_depth = 0, previous_temperature = 0;
  int year = kFirstYear, day = 1, hour = 0;

  for (long row = 0; row < rows; ++row) {
    const int days_in_year = leap(year) ? 366 : 365;
    if (hour == 0) rain_today = 0;
    const double season = std::cos(2 * kPi * (day - 20) / days_in_year);  // 1 in late January
    const Sun sun = sun_at(day, days_in_year, hour);

    // Rounding to tenths here, not just in print, makes the later tests for 0 and 0.8 agree with
    // the printed fraction. With no anomaly, logistic(-0.3) is about 0.43 and gives 0.4.
    const double cloud_low = std::round(10 * logistic(low.next(random) - 0.3)) / 10;
    const double cloud_mid = std::round(10 * logistic(middle.next(random) - 0.8)) / 10;
    const double cloud_high = std::round(10 * logistic(high.next(random) - 0.5)) / 10;
    const double cover = std::max(cloud_low, std::max(0.7 * cloud_mid, 0.4 * cloud_high));

    // Warmest at 15:00, with a swing of 4 degrees under clear sky and 2 under full cover.
    const double daily = 4.0 * std::cos(2 * kPi * (hour - 15) / 24) * (1 - 0.5 * cover);
    const double t = clamp(10.5 - 7.0 * season + daily + temperature.next(random), -25, 38);
    // The first row has no previous hour and averages t with itself.
    const double mean = 0.5 * (t + (row ? previous_temperature : t));
    previous_temperature = t;
    // A ring of 24 slots, in which the current hour replaces the one from a day ago. Until it is
    // full only the first row + 1 slots are searched, or the initial zeros would count as
    // temperatures.
    last_day[row % 24] = t;
    const std::size_t filled = static_cast<std::size_t>(std::min<long>(row + 1, 24));
    const double t_min = *std::min_element(last_day.begin(), last_day.begin() + filled);
    const double t_max = *std::max_element(last_day.begin(), last_day.begin() + filled);

    const double rh = clamp(78 + 10 * cover - 0.6 * daily * 4 + humidity.next(random), 25, 100);
    // Inverts the Magnus formula for vapour pressure. At 100 % humidity the log is 0 and the
    // dewpoint equals t; the min removes any rounding excess, so the depression is never negative.
    const double g = std::log(rh / 100) + 17.62 * t / (243.12 + t);
    const double dewpoint = std::min(t, 243.12 * g / (17.62 - g));
    const double p = clamp(1013.0 + pressure.next(random), 950, 1050);

    double speed = clamp(4.0 + 2.5 * wind.next(random) + 1.5 * cover, 0, 25);
    // fmod keeps the sign of its argument, so 360 is added first: from 10 degrees a turn of -20
    // gives 350.
    wind_from = std::fmod(wind_from + direction.next(random) + 360, 360);
    double from = std::round(wind_from);
    // North is written as 360, because 0 is kept for calm.
    if (from == 0) from = 360;
    if (speed < 0.5) speed = 0, from = 0;  // calm goes with direction 0

    const bool wet = cloud_low >= 0.8 && rh > 88 && random.uniform() < 0.6;
    // The product of two uniforms favours light amounts, and the 0.1 keeps a wet hour from
    // printing as 0.0. The result runs from 0.1 to 2.1.
    const double amount = wet ? std::round(10 * (0.1 + 2.0 * random.uniform() *
                                                          random.uniform())) / 10 : 0;
    const bool snowing = wet && t < 0.5;
    const double rain = snowing ? 0 : amount;
    const double snow = snowing ? amount : 0;
    rain_today += rain;
    // In millimetres: each unit of snowfall adds 10, and each degree above zero melts 0.8 an hour.
    // At 5 degrees with no snow the depth falls by 4, stopping at 0.
    snow_depth = std::max(0.0, snow_depth + 10 * snow - (t > 0 ? 0.8 * t : 0));

    // Clear-sky beam (Meinel's attenuation) and a diffuse part, dimmed by cloud.
    double direct = 0, diffuse = 0, global = 0;
    // With the sun at or below the horizon the powers below would take a negative base and give
    // NaN, so the three fluxes stay 0.
    if (sun.cos_zenith > 0.01) {
      const double beam = sun.extraterrestrial * std::pow(0.7, std::pow(1 / sun.cos_zenith, 0.678));
      direct = beam * (1 - 0.75 * cover);
      diffuse = sun.extraterrestrial * std::pow(sun.cos_zenith, 1.2) * (0.06 + 0.2 * cover);
      // Direct is measured facing the beam; its share on level ground is reduced by the cosine of
      // the zenith angle.
      global = direct * sun.cos_zenith + diffuse;
    }
    const double albedo = snow_depth > 20 ? 0.7 : 0.2;
    const double sigma = 5.670374e-8;
    const double down = (0.72 + 0.22 * cover) * sigma * std::pow(t + 273.15, 4);
    const double soil = clamp(t + 0.012 * global - 0.8 + 0.3 * random.normal(), -30, 45);
    // Thermal emission of the soil plus the 3 % of the downward infrared that it reflects.
    const double up = 0.97 * sigma * std::pow(soil + 273.15, 4) + 0.03 * down;
    const double visibility = clamp(55 - 0.9 * std::max(0.0, rh - 60) - 8 * amount, 0.2, 80);
    const int visibility_type = visibility >= 10 ? 1 : rh > 90 ? 2 : 5;
    const int rain_type = wet ? (snowing ? 3 : 2) : 1;

    // For a column that may not be missing, the && skips the draw as well as the flag.
    auto maybe = [&](int column, double value) {
      w.field(column, value, kColumns[column].may_be_missing && random.one_in(kMissingOneIn));
    };
    // An absent layer gets type 0 and uses no draw; a present one gets 1 to 9.
    auto cloud_type = [&](double fraction) {
      return fraction == 0 ? 0.0 : static_cast<double>(1 + random.next() % 9);
    };
    auto base = [&](int column, double fraction, double lo, double hi) {
      // No layer, no base height: the flag.
      w.field(column, lo + (hi - lo) * random.uniform(), fraction == 0);
    };

    // Writer does not check the order of its calls, so these must follow the enum: the column
    // passed picks the decimals and the statistics, not the place in the row.
    w.field(kYear, year, false);
    w.field(kDay, day, false);
    w.field(kHour, hour, false);
    w.field(kMinute, 0, false);
    maybe(kPressure, p);
    maybe(kTemperature, t);
    maybe(kTemperatureMean, mean);
    maybe(kTemperatureMin, t_min);
    maybe(kTemperatureMax, t_max);
    maybe(kHumidity, rh);
    maybe(kDewpoint, dewpoint);
    maybe(kDepression, t - dewpoint);
    maybe(kWindSpeed, speed);
    maybe(kWindDirection, from);
    maybe(kRainRate, rain);
    w.field(kRainType, rain_type, false);
    maybe(kRainAccumulated, rain_today);
    maybe(kSnowRate, snow);
    w.field(kSnowType, snowing ? 3 : 1, false);
    maybe(kLowFraction, cloud_low);
    w.field(kLowType, cloud_type(cloud_low), false);
    base(kLowHeight, cloud_low, 0.3, 1.9);
    maybe(kMiddleFraction, cloud_mid);
    w.field(kMiddleType, cloud_type(cloud_mid), false);
    base(kMiddleHeight, cloud_mid, 2.0, 6.5);
    maybe(kHighFraction, cloud_high);
    w.field(kHighType, cloud_type(cloud_high), false);
    base(kHighHeight, cloud_high, 6.0, 12.0);
    maybe(kGlobal, global);
    maybe(kDirect, direct);
    maybe(kDiffuse, diffuse);
    maybe(kReflected, albedo * global);
    maybe(kInfraredDown, down);
    maybe(kInfraredUp, up);
    maybe(kSolarElevation, sun.elevation);
    maybe(kSolarAzimuth, sun.azimuth);
    maybe(kSoilTemperature, soil);
    maybe(kSnowDepth, snow_depth);
    maybe(kVisibility, visibility);
    w.field(kVisibilityType, visibility_type, false);
    w.end_row();

    // days_in_year still belongs to the row just written, so 31 December rolls over correctly in
    // leap years too.
    if (++hour == 24) {
      hour = 0;
      if (++day > days_in_year) day = 1, ++year;
    }
  }
  // Must come before fclose. It leaves the buffer empty, so the Writer's destructor has nothing to
  // write to the closed stream.
  w.flush();
  if (std::fclose(out) != 0) {
    std::perror(argv[2]);
    return 1;
  }
  write_stats(argv[3], w.stats(), rows);
  return 0;
}
