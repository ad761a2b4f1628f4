// A page as a year of hourly data would give it, written to a file: checked
// with xmllint where it is installed, and its size measured for a file of
// 40 columns. MKMTA_HTML_DEMO=<path> keeps a copy to look at.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "checker/report/html/report_page.h"
#include "support/temp_dir.h"

namespace mkmta::check {
namespace {

// Angles below are 2 * kPi times a share of a year or of a day.
constexpr double kPi = 3.14159265358979323846;

// A fixed sequence of numbers in [0, 1), the same on every machine.
class Noise {
 public:
  // The multiplication wraps modulo 2^64, as unsigned arithmetic may. The shift by 11 leaves 53
  // bits, which a double holds exactly, and dividing by 2^53 keeps the result below 1.
  double next() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state_ >> 11) / 9007199254740992.0;
  }

 private:
  std::uint64_t state_ = 42;
};

// 8760 hourly values of 1989 in 800 bins of 657 minutes.
PlotAxis year_axis() {
  // A year of 365 days has 525600 minutes, and 800 bins of 657 minutes cover exactly that. The
  // width must divide out like this, since hourly() indexes the bins without a range check: its
  // last hour, 8759, gives 525540 / 657 = 799, the last bin.
  PlotAxis axis;
  axis.kind = PlotAxis::Kind::kTime;
  axis.bins = 800;
  axis.origin_year = 1989;
  axis.width = 657;
  return axis;
}

// The series of `value(hour)` over a year; NaN is a missing value.
PlotSeries hourly(const PlotAxis& axis, std::string keyword, std::string units,
                  const std::function<double(int)>& value) {
  PlotSeries series;
  series.keyword = std::move(keyword);
  series.units = std::move(units);
  series.bins.resize(static_cast<std::size_t>(axis.bins));
  // A bin of 657 minutes is 10.95 hours, so it takes eleven hourly values, or ten in one bin of
  // twenty. Hours 0 to 10 go to bin 0, and hour 11 (minute 660) opens bin 1. A missing hour is
  // counted on the series but leaves its bin untouched.
  for (int hour = 0; hour < 8760; ++hour) {
    const double v = value(hour);
    if (std::isnan(v)) {
      ++series.missing;
      continue;
    }
    PlotBin& bin = series.bins[static_cast<std::size_t>(hour * 60 / axis.width)];
    ++series.values;
    ++bin.count;
    bin.min = std::min(bin.min, v);
    bin.max = std::max(bin.max, v);
    bin.sum += v;
  }
  return series;
}

PlotPanel panel_of(std::string title, std::vector<PlotSeries> series) {
  PlotPanel panel;
  panel.title = std::move(title);
  panel.series = std::move(series);
  return panel;
}

// Each panel brings a different case to the page: three series in one plot, a series wrong
// throughout, one with a gap and a single outlier, one with no values, and a daily course. The
// noise starts afresh in each call, so two calls give the same page. All series draw from it in
// turn, so a draw added to one changes those after it.
ReportPage demo_page() {
  Noise noise;
  ReportPage page;
  page.meta_file = "greensboro_1989.meta";
  page.met_file = "greensboro_1989.met";
  page.latitude = "36.1";
  page.longitude = "-79.9";
  page.elevation = "270";
  page.time_offset = "-5";
  page.summary = "1 error, 3 warnings";
  page.errors = 1;
  page.warnings = 3;
  page.axis = year_axis();
  page.other_findings.push_back({.severity = Severity::kWarning, .line = 7,
                                 .text = "the time offset -5 puts noon an hour before the sun's [site-clock, description]"});

  // Lowest at the turn of the year, highest at hour 4380 in the middle of it. The daily wave below
  // is lowest at 03:00 and highest at 15:00.
  const auto season = [](int hour) { return -std::cos(2 * kPi * hour / 8760.0); };
  const auto day = [](int hour) { return -std::cos(2 * kPi * (hour % 24 - 3) / 24.0); };
  PlotSeries minimum = hourly(page.axis, "EDCS_AC_AIR_TEMPERATURE_MIN", "DEGREE_CELSIUS",
                              [&](int h) { return 12 + 10 * season(h) + 3 * day(h) - 3 + noise.next(); });
  PlotSeries mean = hourly(page.axis, "EDCS_AC_AIR_TEMPERATURE", "DEGREE_CELSIUS",
                           [&](int h) { return 12 + 10 * season(h) + 4 * day(h) + 2 * noise.next(); });
  // The 200 missing hours leave bins 457 to 473 without a value; bins 456 and 474 still hold some
  // from beside the gap.
  PlotSeries maximum = hourly(page.axis, "EDCS_AC_AIR_TEMPERATURE_MAX", "DEGREE_CELSIUS",
                              [&](int h) { return h >= 5000 && h < 5200 ? NAN : 12 + 10 * season(h) + 5 * day(h) + 3 + noise.next(); });
  minimum.role = "minimum", mean.role = "mean", maximum.role = "maximum";
  // The loop goes over pointers so that the limits land in the three series themselves and not in
  // copies.
  for (PlotSeries* series : {&minimum, &mean, &maximum}) {
    series->hard = PlotSpan{-90, 60};
    series->suspect = PlotSpan{-40, 45};
  }
  // The formulas keep all three series between -4 and 31, so this is the one value past a limit:
  // 58 is above the suspect 45 but below the hard 60, hence a warning. It must be set before the
  // panel is made, which takes copies of the series.
  mean.bins[400].max = 58;
  mean.bins[400].flagged_warnings = 1;
  page.panels.push_back(panel_of("Air temperature, columns 5, 6, 7", {minimum, mean, maximum}));
  page.panels.back().findings.push_back({.severity = Severity::kWarning, .line = 5258,
                                         .text = "1 value of 58 is suspect, beyond 45 [value-suspect, data]"});

  // The values run from 1005 to 1022, the size of hectopascals, under a unit of PASCAL. All of
  // them are far below the hard limit of 30000.
  PlotSeries pressure = hourly(page.axis, "EDCS_AC_ATMOSPHERIC_PRESSURE", "PASCAL",
                               [&](int h) { return 1013 + 8 * std::sin(h / 90.0) + noise.next(); });
  pressure.hard = PlotSpan{30000, 110000};
  pressure.suspect = PlotSpan{85000, 108000};
  // Every value of every bin is an error, so the marks run unbroken over the whole year and their
  // counts add up to the 8760 of the finding.
  for (PlotBin& bin : pressure.bins) bin.flagged_errors = bin.count;
  page.panels.push_back(panel_of("EDCS_AC_ATMOSPHERIC_PRESSURE, column 8 'P_hPa'", {pressure}));
  page.panels.back().findings.push_back(
      {.severity = Severity::kError, .line = 0,
       .text = "all 8760 values lie below 30000 PASCAL; the values look like HECTOPASCAL [units-scale, description]"});

  // The return type has to be spelled out: NAN is a float and the other return a double, so it
  // could not be deduced. Hours 2000 to 2599 leave bins 183 to 236 empty.
  PlotSeries wind = hourly(page.axis, "EDCS_AC_WIND_SPEED", "METRE_PER_SECOND", [&](int h) -> double {
    if (h >= 2000 && h < 2600) return NAN;
    return h == 7000 ? 95.0 : 3 * noise.next() * noise.next() * 4;
  });
  wind.hard = PlotSpan{0, 75};
  wind.suspect = PlotSpan{0, 50};
  // The same integer division as in hourly() finds the bin of the outlier: 420000 / 657 = 639. The
  // other values stay below 12, so 95 alone passes the hard limit of 75.
  wind.bins[7000 * 60 / 657].flagged_errors = 1;
  page.panels.push_back(panel_of("EDCS_AC_WIND_SPEED, column 9 'WS'", {wind}));
  page.panels.back().findings.push_back({.severity = Severity::kError, .line = 7003,
                                         .text = "1 value of 95 is impossible, beyond 75 [value-impossible, data]"});

  // No hour has a value, so the series counts 8760 missing and none read.
  PlotSeries snow = hourly(page.axis, "EDCS_AC_SNOW_DEPTH", "METRE", [](int) { return NAN; });
  page.panels.push_back(panel_of("EDCS_AC_SNOW_DEPTH, column 10 'SNOW'", {snow}));

  DiurnalPanel diurnal;
  diurnal.title = "RADIATION_SOLAR_GLOBAL, column 4 'GHI'";
  // The middle of half hour i is at i + 0.5, and noon is 24 half hours after midnight. The
  // radiation is taken two half hours further on, so it peaks an hour before the sun, as the
  // site-clock finding says. Its peak is just under 620 * 0.7 = 434, and max() cuts the night to
  // 0.
  for (int i = 0; i < DiurnalPanel::kBins; ++i) {
    const double sun = std::max(0.0, -std::cos(2 * kPi * (i + 0.5) / 48.0) * 0.75 - 0.05);
    const double shifted = std::max(0.0, -std::cos(2 * kPi * (i + 2.5) / 48.0) * 0.75 - 0.05);
    diurnal.cos_zenith[i] = sun;
    diurnal.radiation[i] = 620 * shifted;
  }
  page.diurnal.push_back(diurnal);
  return page;
}

// 40 columns of noisy values, one in twenty bins flagged, or every second
// one (the most marks: no two side by side).
ReportPage forty_columns(bool every_second_flagged) {
  // Both variants draw the same numbers, because the flags take none from the noise. Their sizes
  // therefore differ by the marks alone.
  Noise noise;
  ReportPage page;
  page.axis.bins = 800;
  page.axis.width = 2500;  // 2,000,000 rows
  for (int column = 1; column <= 40; ++column) {
    PlotSeries series;
    series.keyword = "COLUMN_" + std::to_string(column);
    series.units = "DEGREE_CELSIUS";
    series.values = 2000000;
    series.hard = PlotSpan{-90, 60};
    series.suspect = PlotSpan{-40, 45};
    for (int i = 0; i < 800; ++i) {
      const double base = 100 * std::sin(i / 37.0 + column) + 30 * noise.next();
      PlotBin bin{.count = 2500, .min = base - 50 * noise.next(), .max = base + 50 * noise.next(),
                  .sum = base * 2500};
      // A column gets 40 flagged bins of 800, or 400 with every second one, and each is marked
      // both as an error and as a warning.
      if (i % (every_second_flagged ? 2 : 20) == 0) bin.flagged_errors = bin.flagged_warnings = 1;
      series.bins.push_back(bin);
    }
    page.panels.push_back(panel_of(series.keyword + ", column " + std::to_string(column), {series}));
  }
  return page;
}

std::size_t size_of(const ReportPage& page) {
  std::ostringstream out;
  write_html_report(page, out);
  return out.str().size();
}

TEST(HtmlReportDemo, ReadsAsXml) {
  test::TempDir dir;
  const std::string path = dir.file("demo.html");
  {
    // The block ends the stream's life, so the file is complete on disk before xmllint reads it.
    std::ofstream out(path, std::ios::binary);
    write_html_report(demo_page(), out);
  }
  // The copy is written before the test may skip, so it can be had without xmllint too.
  if (const char* keep = std::getenv("MKMTA_HTML_DEMO")) {
    std::ofstream copy(keep, std::ios::binary);
    write_html_report(demo_page(), copy);
  }
  if (std::system("command -v xmllint >/dev/null 2>&1") != 0) GTEST_SKIP() << "xmllint is not installed";
  // --noout leaves only the error messages and --nonet keeps xmllint off the network. The quotes
  // hold a path with spaces together.
  EXPECT_EQ(std::system(("xmllint --noout --nonet '" + path + "'").c_str()), 0);
}

TEST(HtmlReportDemo, FortyColumnsOfTwoMillionRowsStayUnderTwoMegabytes) {
  const std::size_t usual = size_of(forty_columns(false));
  const std::size_t every_second_flagged = size_of(forty_columns(true));
  // The sizes also go into the test's result file, so growth can be followed while the limit still
  // holds.
  RecordProperty("bytes", std::to_string(usual));
  RecordProperty("bytes_every_second_flagged", std::to_string(every_second_flagged));
  std::printf("40 columns x 800 bins: %zu bytes; every second bin flagged both ways: %zu bytes\n", usual,
              every_second_flagged);
  EXPECT_LT(usual, 2'000'000u);
  EXPECT_LT(every_second_flagged, 2'000'000u);
}

}  // namespace
}  // namespace mkmta::check
