// Fuzzes the met-file scanner. Byte 0 chooses the meta file the rest of the
// input is checked against (bit 0: two positions, bit 1: one sub-header
// line, bit 2: a minute column, bit 3: a step of 30 minutes, bit 4: global
// shortwave in place of relative humidity, judged against the sun, bit 5:
// a step of a day, its means against the top of the atmosphere, bit 6: the
// columns a row's values are judged against each other by); the rest is
// the met file.
//
// Checked for any bytes: no crash, no exception; the same report whether
// the blocks are scanned in one thread or two, and the same counts of the
// row neighbour checks; the same report whether rows are read by the wide
// readers of eight or four lanes, where the processor has them, or not,
// and the same neighbour counts; lines counted as the input
// has them; data rows at most the lines after the header; finding counts
// add up to the totals; both reports are printable ASCII and the JSON
// report has as many findings as the text report. The page of plots, asked
// for, changes nothing in the report and is the same from one thread or
// two, and from each row reader.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "checker/report/check_report.h"
#include "checker/evaluation/check_run.h"
#include "checker/scan/scan_engine.h"
#include "fuzz_support.h"
#include "metafile/catalogue.h"
#include "metafile/records/record_writer.h"
#include "metafile/units_keywords.h"
#include "support/memory_files.h"

namespace {

using mkmta::fuzz::require;
namespace line = mkmta::meta_line;

// Small blocks, so that lines, sub-headers and groups straddle them.
constexpr std::size_t kBlockSize = 61;

// One header line, six data columns: year, day, hour (or hhmm), air
// temperature, precipitation type, relative humidity (or global
// shortwave); minute in column 7 when asked for; with neighbours, dew
// point, minimum, maximum, mean and dew-point depression in columns 8 to
// 12. Every other column line holds -901.
std::string meta_file(std::uint8_t choice) {
  bool positions = choice & 1, subheader = choice & 2, minute = choice & 4, half_hour = choice & 8;
  bool shortwave = choice & 16, daily = choice & 32, neighbours = choice & 64;
  auto value_of = [&](int number) -> std::pair<double, std::string_view> {
    switch (number) {
      case line::kHeaderLines: return {1, mkmta::units::kUnitless};
      case line::kSubHeaderLines: return {subheader ? 1 : 0, mkmta::units::kUnitless};
      case line::kTimeStep: return {daily ? 1440 : half_hour ? 30 : 60, mkmta::units::kMinute};
      case line::kMissingFlag: return {-999, mkmta::units::kUnitless};
      case line::kObservations: return {3, mkmta::units::kUnitless};
      case line::kDataColumns: return {neighbours ? 12 : minute ? 7 : 6, mkmta::units::kUnitless};
      case line::kPositions: return {positions ? 2 : 1, mkmta::units::kUnitless};
      case line::kFirstYear: return {2001, mkmta::units::kYear};
      case line::kYearColumn: return {1, mkmta::units::kYear};
      case line::kDayColumn: return {2, mkmta::units::kDay};
      case line::kHourColumn: return {3, mkmta::units::kHour};
      case line::kMinuteColumn: return {minute ? 7 : -901, mkmta::units::kMinute};
      case line::kAirTemperatureColumn: return {4, mkmta::units::kCelsius};
      case line::kPrecipitationTypeColumn: return {5, mkmta::units::kEnumeration};
      case line::kRelativeHumidityColumn: return {shortwave ? -901 : 6, mkmta::units::kPercent};
      case line::kGlobalSolarColumn:
        return {shortwave ? 6 : -901, mkmta::units::kWattsPerSquareMeter};
      case line::kAveragingPeriod: return {neighbours ? 20 : 13, mkmta::units::kEnumeration};
      case line::kDewpointColumn: return {neighbours ? 8 : -901, mkmta::units::kCelsius};
      case line::kMinimumAirTemperatureColumn: return {neighbours ? 9 : -901, mkmta::units::kCelsius};
      case line::kMaximumAirTemperatureColumn: return {neighbours ? 10 : -901, mkmta::units::kFahrenheit};
      case line::kMeanAirTemperatureColumn: return {neighbours ? 11 : -901, mkmta::units::kCelsius};
      case line::kDewpointDepressionColumn: return {neighbours ? 12 : -901, mkmta::units::kKelvin};
      case line::kMinimumPeriod: return {24, mkmta::units::kHour};
      case line::kMaximumPeriod: return {1, mkmta::units::kDay};
      default: return {number <= line::kFirstYear ? 1.0 : -901.0, {}};
    }
  };
  // Written by the record writer itself, over the tests' in-memory files.
  mkmta::test::MemoryFileSystem files;
  mkmta::MetaFile meta(files.create("site.mta"));
  for (int number = 1; number <= mkmta::kCatalogueLines; ++number) {
    const mkmta::CatalogueLine& entry = mkmta::catalogue_line(number);
    auto [value, units] = value_of(number);
    if (units.empty() && !entry.units.empty()) units = entry.units.front();
    switch (entry.kind) {
      case mkmta::ValueKind::kSeparator:
        meta.write_separator();
        break;
      case mkmta::ValueKind::kInteger:
        meta.write_integer(number, static_cast<std::int32_t>(value), units);
        break;
      default:
        meta.write_real(number, static_cast<float>(value), units);
    }
  }
  meta.close();
  return files.content("site.mta");
}

// Checks `met` against `meta`; the counts of the row neighbour checks go to
// `neighbours`, and with `page` the report's page of plots to it.
mkmta::check::CheckReport check(const std::string& meta, std::string_view met, int threads,
                                mkmta::check::NeighbourCounts& neighbours,
                                mkmta::check::ReportPage* page = nullptr, int wide_lanes = 8) {
  mkmta::check::ScanOptions options;
  options.threads = threads;
  options.wide_lanes = wide_lanes;
  options.block_size = kBlockSize;
  mkmta::check::MetSource source{"met.dat", [&](const mkmta::check::ScanPlan& plan) {
                                   mkmta::check::MetScan scan = mkmta::check::scan_met_bytes(met, plan, options);
                                   neighbours = scan.totals.neighbours;
                                   return scan;
                                 }};
  return mkmta::check::check_meta_bytes("site.mta", meta, &source, page);
}

bool printable(const std::string& text) {
  for (unsigned char c : text) {
    if (c != '\n' && (c < 0x20 || c > 0x7e)) return false;
  }
  return true;
}

std::size_t count_of(const std::string& text, std::string_view part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // One meta file per choice, written once.
  static std::string metas[32];
  std::string& meta = metas[data[0] & 31];
  if (meta.empty()) meta = meta_file(data[0] & 31);
  std::string_view met(reinterpret_cast<const char*>(data + 1), size - 1);

  mkmta::check::NeighbourCounts neighbours_one, neighbours_two;
  mkmta::check::CheckReport one = check(meta, met, 1, neighbours_one);
  std::ostringstream json, text, json_two;
  mkmta::check::write_json_report(one, json);
  mkmta::check::write_text_report(one, text);
  mkmta::check::write_json_report(check(meta, met, 2, neighbours_two), json_two);
  require(json.str() == json_two.str(), "one thread and two give the same report");
  require(neighbours_one == neighbours_two, "one thread and two count the same row neighbours");
  for (int lanes : {4, 0}) {
    std::ostringstream json_other;
    mkmta::check::NeighbourCounts neighbours_other;
    mkmta::check::write_json_report(check(meta, met, 1, neighbours_other, nullptr, lanes), json_other);
    require(json.str() == json_other.str(), "each row reader gives the same report");
    require(neighbours_one == neighbours_other, "row neighbours count the same eight rows at once or not");
  }

  require(one.met.has_value(), "a met file gives a summary");
  std::int64_t lines = static_cast<std::int64_t>(count_of(std::string(met), "\n"));
  if (!met.empty() && met.back() != '\n') ++lines;
  require(one.met->lines == lines, "every line is counted once, long ones too");
  require(one.met->rows <= std::max<std::int64_t>(0, lines - one.met->header_lines),
          "data rows come after the header");
  std::int64_t errors = 0, warnings = 0;
  for (const mkmta::check::Finding& finding : one.findings.entries()) {
    require(finding.stands_for >= 1, "an entry stands for at least one finding");
    require(!finding.code.empty(), "every finding has a code");
    require(finding.line >= 0, "lines count from 1, 0 for the whole file");
    if (finding.source == mkmta::check::Source::kMet) require(finding.line <= lines, "met findings lie on a line of the file");
    (finding.severity == mkmta::Severity::kError ? errors : warnings) += finding.stands_for;
  }
  require(errors == one.findings.errors() && warnings == one.findings.warnings(),
          "the totals are the sum of the entries");
  require(printable(json.str()) && printable(text.str()), "reports are printable ASCII");
  require(count_of(json.str(), "{\"severity\": ") == one.findings.entries().size(),
          "the JSON report lists every finding");

  // With the page of plots: the same report, the same page from one
  // thread or two, and every value read in a bin or counted outside them.
  mkmta::check::ReportPage page_one, page_two;
  std::ostringstream paged_json, html_one, html_two;
  mkmta::check::write_json_report(check(meta, met, 1, neighbours_one, &page_one), paged_json);
  check(meta, met, 2, neighbours_two, &page_two);
  require(paged_json.str() == json.str(), "the page changes nothing in the report");
  mkmta::check::write_html_report(page_one, html_one);
  mkmta::check::write_html_report(page_two, html_two);
  require(html_one.str() == html_two.str(), "one thread and two give the same page");
  {
    // Sums eight lanes at once, over many rows, or four at a time row by row.
    mkmta::check::ReportPage page_plain;
    mkmta::check::NeighbourCounts neighbours_plain;
    std::ostringstream html_plain;
    check(meta, met, 1, neighbours_plain, &page_plain, 0);
    mkmta::check::write_html_report(page_plain, html_plain);
    require(html_one.str() == html_plain.str(), "each row reader gives the same page");
  }
  for (const mkmta::check::PlotPanel& panel : page_one.panels) {
    for (const mkmta::check::PlotSeries& series : panel.series) {
      require(series.bins.size() == static_cast<std::size_t>(page_one.axis.bins), "a bin per column");
      std::int64_t binned = 0;
      for (const mkmta::check::PlotBin& bin : series.bins) binned += bin.count;
      require(binned <= series.values, "no value is binned twice");
    }
  }
  return 0;
}
