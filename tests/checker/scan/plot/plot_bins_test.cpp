// The values binned for the report's plots: how the bins are planned, what
// each bin holds, gaps, flagged values, and that the bins do not depend on
// how many threads read the blocks.

#include "checker/scan/plot/plot_bins.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "checker/evaluation/check_run.h"
#include "support/check_texts.h"

namespace mkmta::check {
namespace {

namespace line = meta_line;

TEST(PlotBins, PlanFromTheFileAndItsFirstBlock) {
  TimePlan hourly;
  hourly.enabled = true;
  hourly.step_seconds = 3600;
  TimePlan no_time;
  Stamp first;
  first.minutes = 1000;
  struct Case {
    const char* what;
    TimePlan time;
    int positions;
    std::int64_t observations;
    FirstBlockSample first;
    std::optional<std::uint64_t> file_bytes;
    bool by_time;
    std::int64_t width;
    int bins;
  } cases[] = {
      // 720 rows, one per bin: 720 bins of an hour.
      {"a month, one block", hourly, 1, 720, {720, 30000, first}, 30000, true, 60, 720},
      // 8760 / 800 = 10.95: 11 steps a bin, ceil(8760 / 11) = 797 bins.
      {"a year, one block", hourly, 1, 8760, {8760, 400000, first}, 400000, true, 660, 797},
      // Two positions, 1440 rows: each group covers 720 hours.
      {"two positions", hourly, 2, 1440, {1440, 60000, first}, 60000, true, 60, 720},
      // 1000 rows in 100 000 of 1 000 000 bytes: 10 000 rows, and 2 % of
      // room: 10 201; 13 rows a bin, ceil(10201 / 13) = 785 bins.
      {"rows estimated from the size", no_time, 1, 0, {1000, 100000, std::nullopt}, 1000000, false,
       13, 785},
      // A pipe: the declared 8760.
      {"size unknown", hourly, 1, 8760, {100, 4000, first}, std::nullopt, true, 660, 797},
      // No stamp in the first block: by rows, 2000 of them, 3 a bin.
      {"no stamp", hourly, 1, 2000, {2000, 80000, std::nullopt}, 80000, false, 3, 667},
  };
  for (const Case& c : cases) {
    PlotPlan plan = make_plot_plan(c.time, c.positions, c.observations, c.first, c.file_bytes);
    EXPECT_EQ(plan.by_time, c.by_time) << c.what;
    EXPECT_EQ(plan.width, c.width) << c.what;
    EXPECT_EQ(plan.bins, c.bins) << c.what;
    if (c.by_time) {
      EXPECT_EQ(plan.origin, 1000) << c.what;
    }
  }
}

// A check of `meta` against `met` that also makes the report's page.
ReportPage page_of(const std::string& meta, const std::string& met, const ScanOptions& options = {}) {
  ReportPage page;
  MetSource source{"site.dat", [&](const ScanPlan& plan) { return scan_met_bytes(met, plan, options); }};
  check_meta_bytes("site.mta", meta, &source, &page);
  return page;
}

const PlotSeries& series_named(const ReportPage& page, const std::string& keyword) {
  for (const PlotPanel& panel : page.panels) {
    for (const PlotSeries& series : panel.series) {
      if (series.keyword == keyword) return series;
    }
  }
  ADD_FAILURE() << "no series " << keyword;
  static PlotSeries none;
  return none;
}

TEST(PlotBins, EachHourItsBinAMissingValueAGap) {
  // Year, day, hour, temperature (C), pressure (mb); 4 hourly rows.
  const std::string met =
      "year day hour t p\n"
      "2001 1 1 10 1000\n"
      "2001 1 2 12.5 1001\n"
      "2001 1 3 -999 1002\n"
      "2001 1 4 14 1003\n";
  ReportPage page = page_of(test::meta_with({{line::kObservations, 4}}), met);
  EXPECT_EQ(page.axis.kind, PlotAxis::Kind::kTime);
  EXPECT_EQ(page.axis.bins, 4);
  EXPECT_EQ(page.axis.width, 60);
  EXPECT_EQ(page.axis.origin_year, 2001);
  EXPECT_EQ(page.axis.origin_day, 1);
  EXPECT_EQ(page.axis.origin_minutes, 60);
  const PlotSeries& t = series_named(page, "EDCS_AC_AIR_TEMPERATURE");
  ASSERT_EQ(t.bins.size(), 4u);
  EXPECT_EQ(t.values, 3);
  EXPECT_EQ(t.missing, 1);
  EXPECT_EQ(t.units, "DEGREE_CELSIUS");
  struct Expected {
    std::int64_t count;
    double value;
  } expected[] = {{1, 10}, {1, 12.5}, {0, 0}, {1, 14}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(t.bins[i].count, expected[i].count) << i;
    if (expected[i].count == 0) continue;
    EXPECT_EQ(t.bins[i].min, expected[i].value) << i;
    EXPECT_EQ(t.bins[i].max, expected[i].value) << i;
    EXPECT_EQ(t.bins[i].sum, expected[i].value) << i;
  }
  // The spans in Celsius: hard 183..335 K, suspect -80..60 C.
  ASSERT_TRUE(t.hard && t.suspect);
  EXPECT_NEAR(t.hard->low, -90.15, 1e-9);
  EXPECT_NEAR(t.hard->high, 61.85, 1e-9);
  EXPECT_NEAR(t.suspect->low, -80, 1e-9);
  EXPECT_NEAR(t.suspect->high, 60, 1e-9);
}

TEST(PlotBins, AFileLongerThanPlannedTakesWiderBins) {
  // Hours 1, 2, 5, 6: four rows planned as four hourly bins from 01:00; hour
  // 5 falls beyond them, so bins become two hours wide: 01-03 holds hours 1
  // and 2, 03-05 nothing (a gap), 05-07 hours 5 and 6.
  const std::string met =
      "year day hour t p\n"
      "2001 1 1 1 1000\n"
      "2001 1 2 2 1000\n"
      "2001 1 5 5 1000\n"
      "2001 1 6 7 1000\n";
  ReportPage page = page_of(test::meta_with({{line::kObservations, 4}}), met);
  EXPECT_EQ(page.axis.bins, 3);
  EXPECT_EQ(page.axis.width, 120);
  const PlotSeries& t = series_named(page, "EDCS_AC_AIR_TEMPERATURE");
  ASSERT_EQ(t.bins.size(), 3u);
  EXPECT_EQ(t.bins[0].count, 2);
  EXPECT_EQ(t.bins[0].min, 1);
  EXPECT_EQ(t.bins[0].max, 2);
  EXPECT_EQ(t.bins[0].sum, 3);
  EXPECT_EQ(t.bins[1].count, 0);
  EXPECT_EQ(t.bins[2].count, 2);
  EXPECT_EQ(t.bins[2].min, 5);
  EXPECT_EQ(t.bins[2].max, 7);
  EXPECT_EQ(t.bins[2].sum, 12);
}

// The totals widen their bins as blocks reach beyond them, whether they hold
// parameters or none (a meta file that assigns no column).
TEST(PlotBins, TotalsWidenWithParametersOrNone) {
  PlotPlan plan;  // by rows: bin i holds rows 2i and 2i + 1
  plan.bins = 2;
  plan.width = 2;
  for (std::size_t parameters : {std::size_t{0}, std::size_t{1}}) {
    SCOPED_TRACE(parameters);
    PlotTotals totals;
    totals.start(plan, parameters);
    PlotEntries block;  // rows 0 to 9, one stretch of two rows a key
    block.outside.assign(parameters, PlotCell{});
    for (std::int64_t key = 0; key < 5; ++key) {
      block.keys.push_back(key);
      for (std::size_t p = 0; p < parameters; ++p) {
        PlotCell cell;
        cell.count = 2;
        cell.sum = static_cast<double>(key);
        block.cells.push_back(cell);
      }
    }
    totals.merge(block, 0, plan);
    // Rows 0 to 9 in two bins planned: each bin becomes eight rows wide.
    EXPECT_EQ(totals.factor, 4);
    EXPECT_EQ(totals.used, 2);
    ASSERT_EQ(totals.cells.size(), 2 * parameters);
    if (parameters == 1) {
      EXPECT_EQ(totals.cells[0].count, 8);  // keys 0 to 3
      EXPECT_EQ(totals.cells[0].sum, 6);
      EXPECT_EQ(totals.cells[1].count, 2);  // key 4
      EXPECT_EQ(totals.cells[1].sum, 4);
    }
  }
}

TEST(PlotBins, FlaggedValuesCountInTheirBin) {
  // 99 C is beyond the hard span, 60.5 C beyond the suspect one only.
  const std::string met =
      "year day hour t p\n"
      "2001 1 1 10 1000\n"
      "2001 1 2 99 1000\n"
      "2001 1 3 60.5 1000\n"
      "2001 1 4 11 1000\n";
  ReportPage page = page_of(test::meta_with({{line::kObservations, 4}}), met);
  const PlotSeries& t = series_named(page, "EDCS_AC_AIR_TEMPERATURE");
  ASSERT_EQ(t.bins.size(), 4u);
  std::int64_t flagged[4];
  for (std::size_t i = 0; i < 4; ++i) flagged[i] = t.bins[i].flagged_errors + t.bins[i].flagged_warnings;
  EXPECT_EQ(flagged[0], 0);
  EXPECT_EQ(flagged[1], 1);
  EXPECT_EQ(flagged[2], 1);
  EXPECT_EQ(flagged[3], 0);
  EXPECT_EQ(t.bins[2].flagged_warnings, 1);  // suspect values are warnings
  // Their findings are listed under the panel.
  bool listed = false;
  for (const PlotPanel& panel : page.panels) {
    if (panel.series.front().keyword != "EDCS_AC_AIR_TEMPERATURE") continue;
    for (const PlotFinding& finding : panel.findings) listed = listed || finding.line == 3;
  }
  EXPECT_TRUE(listed);
}

// `rows` hourly rows from 2001-001 01:00, temperature row % 37, pressure
// 1000 + row % 11.
std::string hourly_rows(int rows) {
  std::string met = "year day hour t p\n";
  for (int row = 0; row < rows; ++row) {
    int hour = row % 24 + 1, day = row / 24 + 1;
    met += "2001 " + std::to_string(day) + " " + std::to_string(hour) + " " +
           std::to_string(row % 37) + ".25 " + std::to_string(1000 + row % 11) + "\n";
  }
  return met;
}

TEST(PlotBins, SameBinsWithOneThreadOrTwo) {
  const std::string met = hourly_rows(8000);
  const std::string meta = test::meta_with({{line::kObservations, 8000}});
  ScanOptions one{.threads = 1, .block_size = 4096};
  ScanOptions two{.threads = 2, .block_size = 4096};
  ReportPage a = page_of(meta, met, one), b = page_of(meta, met, two);
  ASSERT_EQ(a.panels.size(), b.panels.size());
  // The first block of 4096 bytes estimates the rows from the size, a
  // little over 8000: some whole number k of hours a bin, k >= 10, and the
  // 8000 hours in ceil(8000 / k) bins.
  const std::int64_t k = a.axis.width / 60;
  EXPECT_EQ(a.axis.width % 60, 0);
  EXPECT_GE(k, 10);
  EXPECT_LE(k, 12);
  EXPECT_EQ(a.axis.bins, (8000 + k - 1) / k);
  for (std::size_t p = 0; p < a.panels.size(); ++p) {
    const PlotSeries &x = a.panels[p].series.front(), &y = b.panels[p].series.front();
    ASSERT_EQ(x.bins.size(), y.bins.size());
    std::int64_t total = 0;
    for (std::size_t i = 0; i < x.bins.size(); ++i) {
      EXPECT_EQ(x.bins[i].count, y.bins[i].count);
      EXPECT_EQ(x.bins[i].sum, y.bins[i].sum);  // to the bit
      EXPECT_EQ(x.bins[i].min, y.bins[i].min);
      EXPECT_EQ(x.bins[i].max, y.bins[i].max);
      total += x.bins[i].count;
    }
    EXPECT_EQ(total, 8000) << x.keyword;
  }
  // Bin 1 holds rows k to 2k - 1, temperatures k + 0.25 to 2k - 0.75.
  const PlotSeries& t = series_named(a, "EDCS_AC_AIR_TEMPERATURE");
  EXPECT_EQ(t.bins[1].count, k);
  EXPECT_EQ(t.bins[1].min, static_cast<double>(k) + 0.25);
  EXPECT_EQ(t.bins[1].max, static_cast<double>(2 * k) - 0.75);
}

TEST(PlotBins, TotalsAreTheSameWithBinsOrWithout) {
  const std::string met = hourly_rows(3000);
  const std::string meta = test::meta_with({{line::kObservations, 3000}});
  ScanOptions options{.threads = 1, .block_size = 4096};
  CheckReport plain = test::check_texts(meta, met, options);
  ReportPage page;
  MetSource source{"site.dat", [&](const ScanPlan& plan) { return scan_met_bytes(met, plan, options); }};
  CheckReport binned = check_meta_bytes("site.mta", meta, &source, &page);
  std::ostringstream a, b;
  write_json_report(plain, a);
  write_json_report(binned, b);
  EXPECT_EQ(a.str(), b.str());
}

TEST(PlotBins, WithoutTimeStampsByRows) {
  // No day column: no time stamps, so bins of data rows. 2000 rows in
  // blocks of 1024 bytes, 3 rows a bin: 667 bins. A block's rows go in
  // stretches of 3 to the bin where each stretch begins, so a bin may hold
  // a stretch from either side of a block's edge.
  std::string met = "year day hour t p\n";
  for (int row = 0; row < 2000; ++row) met += "2001 1 1 " + std::to_string(row % 30) + " 1000\n";
  const std::string meta = test::meta_with({{line::kObservations, 2000}, {line::kDayColumn, -901}});
  ReportPage page = page_of(meta, met, {.threads = 2, .block_size = 1024});
  EXPECT_EQ(page.axis.kind, PlotAxis::Kind::kRow);
  EXPECT_EQ(page.axis.width, 3);
  const PlotSeries& t = series_named(page, "EDCS_AC_AIR_TEMPERATURE");
  std::int64_t total = 0, widest = 0;
  for (const PlotBin& bin : t.bins) {
    total += bin.count;
    widest = std::max(widest, bin.count);
  }
  EXPECT_EQ(total, 2000);
  EXPECT_LE(widest, 6);
  EXPECT_GE(t.bins.size(), 660u);
  EXPECT_LE(t.bins.size(), 667u);
}

}  // namespace
}  // namespace mkmta::check
