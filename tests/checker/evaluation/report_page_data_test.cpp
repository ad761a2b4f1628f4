// The page of plots as the check fills it: a panel per parameter in the
// meta file's order, the minimum, mean and maximum temperature together,
// each finding under its parameter, and the daily cycle of shortwave
// radiation beside the sun's.

#include "checker/evaluation/report_page_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "checker/evaluation/check_run.h"
#include "support/check_texts.h"
#include "support/temp_dir.h"

namespace mkmta::check {
namespace {

namespace line = meta_line;

ReportPage page_of(const std::string& meta, const std::string& met) {
  ReportPage page;
  MetSource source{"site.dat", [&](const ScanPlan& plan) { return scan_met_bytes(met, plan, {}); }};
  check_meta_bytes("site.mta", meta, &source, &page);
  return page;
}

std::vector<std::string> keywords_of(const PlotPanel& panel) {
  std::vector<std::string> keywords;
  for (const PlotSeries& series : panel.series) keywords.push_back(series.keyword + "/" + series.role);
  return keywords;
}

TEST(ReportPageData, PanelsInOrderTemperaturesTogether) {
  // Year, day, hour, air temperature 4, pressure 5, minimum 6, maximum 7,
  // mean 8 (all Celsius), the mean over an hour (code 13).
  const std::string meta = test::meta_with({{line::kDataColumns, 8},
                                            {line::kObservations, 2},
                                            {line::kMinimumAirTemperatureColumn, 6, units::kCelsius},
                                            {line::kMaximumAirTemperatureColumn, 7, units::kCelsius},
                                            {line::kMeanAirTemperatureColumn, 8, units::kCelsius}});
  const std::string met =
      "year day hour t p tmin tmax tmean\n"
      "2001 1 1 5 1000 2 8 5\n"
      "2001 1 2 6 1000 2 8 5\n";
  ReportPage page = page_of(meta, met);
  // The catalogue's order: year, day, hour, pressure, air temperature, the
  // mean (line 21), the minimum and the maximum in the mean's panel.
  std::vector<std::vector<std::string>> expected = {
      {"EDCS_AC_YEAR_COMMON_ERA/"},
      {"EDCS_AC_DAY_OF_YEAR/"},
      {"EDCS_AC_HOUR_OF_DAY/"},
      {"EDCS_AC_ATMOSPHERIC_PRESSURE/"},
      {"EDCS_AC_AIR_TEMPERATURE/"},
      {"EDCS_AC_AIR_TEMPERATURE_MEAN/mean", "EDCS_AC_AIR_TEMPERATURE_MINIMUM/minimum",
       "EDCS_AC_AIR_TEMPERATURE_MAXIMUM/maximum"},
  };
  ASSERT_EQ(page.panels.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(keywords_of(page.panels[i]), expected[i]);
  EXPECT_EQ(page.panels[4].title, "EDCS_AC_AIR_TEMPERATURE, column 4 't'");
  EXPECT_EQ(page.summary, "0 errors, 0 warnings");
  EXPECT_EQ(page.latitude, "38.50 DEGREE_ARC");
  EXPECT_TRUE(page.diurnal.empty());
}

TEST(ReportPageData, FindingsUnderTheirParameter) {
  // Pressure in Pascals declared as millibars: the units' fingerprint (meta
  // line 19) and the values beyond the hard span from line 2, both under
  // the pressure panel; a row with too few fields, under none.
  const std::string met =
      "year day hour t p\n"
      "2001 1 1 5 101300\n"
      "2001 1 2 6 101300\n"
      "2001 1 3 7\n";
  ReportPage page = page_of(test::meta_with({}), met);
  auto panel_of = [&](const std::string& keyword) -> const PlotPanel& {
    for (const PlotPanel& panel : page.panels) {
      if (panel.series.front().keyword == keyword) return panel;
    }
    ADD_FAILURE() << keyword;
    return page.panels.front();
  };
  const PlotPanel& pressure = panel_of("EDCS_AC_ATMOSPHERIC_PRESSURE");
  std::vector<std::string> codes_and_lines;
  for (const PlotFinding& finding : pressure.findings) {
    std::size_t code = finding.text.rfind('[');
    codes_and_lines.push_back(finding.text.substr(code, finding.text.find(',', code) - code) + " " +
                              std::to_string(finding.line));
  }
  EXPECT_EQ(codes_and_lines,
            (std::vector<std::string>{"[units-fingerprint 19", "[value-hard-span 2"}));
  EXPECT_TRUE(panel_of("EDCS_AC_AIR_TEMPERATURE").findings.empty());
  bool few_fields = false;
  for (const PlotFinding& finding : page.other_findings) {
    few_fields = few_fields || finding.text.find("[row-too-few-fields, ") != std::string::npos;
  }
  EXPECT_TRUE(few_fields);
  // The pressure's flagged values, errors, in the bins of hours 1 and 2.
  const PlotSeries& p = pressure.series.front();
  ASSERT_GE(p.bins.size(), 2u);
  EXPECT_EQ(p.bins[0].flagged_errors + p.bins[1].flagged_errors, 2);
  EXPECT_EQ(page.errors, 2);
}

TEST(ReportPageData, AnEmptyMetFileStillHasItsPanels) {
  for (const char* met : {"", "year day hour t p\n"}) {
    ReportPage page = page_of(test::meta_with({}), met);
    ASSERT_EQ(page.panels.size(), 5u) << met;  // year, day, hour, pressure, temperature
    for (const PlotPanel& panel : page.panels) {
      EXPECT_EQ(panel.series.front().values, 0);
      EXPECT_TRUE(panel.series.front().bins.empty());
    }
  }
}

// The half hour of the greatest of `values`.
int peak_of(const std::array<std::optional<double>, DiurnalPanel::kBins>& values) {
  int peak = 0;
  for (int i = 1; i < DiurnalPanel::kBins; ++i) {
    if (values[static_cast<std::size_t>(i)].value_or(-1) > values[static_cast<std::size_t>(peak)].value_or(-1)) peak = i;
  }
  return peak;
}

TEST(ReportPageData, RadiationBesideTheSunOnRealData) {
  // Greensboro, June, hour-ending local standard time at 79.95 W, 5 h
  // behind UTC: the sun is highest at about 12:00 + (79.95 - 75) * 4 min
  // = 12:20, less the equation of time (about 1 min in June). A value
  // stamped 13:00 is the mean of 12:00 to 13:00, and the sun beside it is
  // the sun of 12:30, 10 min from its highest: the stamp 13:00 (bin 26)
  // has the highest sun. The radiation's hump peaks within an hour of it.
  const std::string meta = test::fixture("real/greensboro.mta");
  const std::string met = test::fixture("real/greensboro.met");
  ReportPage page = page_of(meta, met);
  ASSERT_EQ(page.diurnal.size(), 3u);  // global, direct, diffuse
  EXPECT_EQ(page.diurnal[0].title, "RADIATION_SOLAR_GLOBAL, column 4 'GHI_WM2'");
  const DiurnalPanel& global = page.diurnal[0];
  EXPECT_EQ(peak_of(global.cos_zenith), 26);
  EXPECT_LE(std::abs(peak_of(global.radiation) - 26), 2);
  // Hourly stamps: only the whole hours have stamps; the night ones are 0.
  EXPECT_FALSE(global.radiation[1].has_value());
  EXPECT_EQ(global.radiation[2].value_or(-1), 0);  // 01:00
  EXPECT_EQ(global.cos_zenith[2].value_or(-1), 0);
  // A month of hourly rows from 1 June 01:00 in bins of whole hours.
  EXPECT_EQ(page.axis.kind, PlotAxis::Kind::kTime);
  EXPECT_EQ(page.axis.origin_year, 1989);
  EXPECT_EQ(page.axis.origin_day, 152);
  EXPECT_EQ(page.axis.origin_minutes, 60);
  EXPECT_EQ(page.axis.width, 60);
  EXPECT_EQ(page.axis.bins, 720);
}

}  // namespace
}  // namespace mkmta::check
