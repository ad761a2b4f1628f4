// Real met files drafted: with only the site given by --set, the draft
// goes through mkmta to the meta file written by hand for the same file
// (every line that says something: the counts, the step, the flag, each
// assigned column and its units), and that meta file checks clean against
// its met file.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "answers/answers_command.h"
#include "answers/sheet/line_rules.h"
#include "metafile/units_keywords.h"
#include "checker/evaluation/check_run.h"
#include "support/harness.h"
#include "support/memory_files.h"
#include "support/temp_dir.h"
#include "support/text.h"

namespace mkmta::answers {
namespace {

// The value field of meta file line `number` (from 1) of `meta`.
std::string value_of_line(const std::string& meta, int number) {
  std::istringstream line(test::meta_lines(meta).at(static_cast<std::size_t>(number - 1)));
  std::string keyword, value;
  line >> keyword >> value;
  return value;
}

// The met file with its data and names lines comma-separated, as a CSV
// file would have them; the title line stays as it is.
std::string as_csv(const std::string& met) {
  std::istringstream in(met);
  std::string out, line;
  for (bool title = true; std::getline(in, line); title = false) {
    if (!title) {
      std::istringstream fields(line);
      std::string field, joined;
      while (fields >> field) joined += (joined.empty() ? "" : ",") + field;
      line = joined;
    }
    out += line + "\n";
  }
  return out;
}

struct RealCase {
  std::string fixture;  // tests/fixtures/real/<fixture>.mta and .met
  bool csv;
};

TEST(RealDataDraft, TheSiteIsAllThatIsNeeded) {
  for (const RealCase& c : {RealCase{"seattle", false}, RealCase{"greensboro", false},
                            RealCase{"greensboro", true}}) {
    SCOPED_TRACE(c.fixture + (c.csv ? " as CSV" : ""));
    const std::string by_hand = test::fixture("real/" + c.fixture + ".mta");
    std::string met = test::fixture("real/" + c.fixture + ".met");
    if (c.csv) met = as_csv(met);
    // The site lines, and the instrument height, as the hand-written file has them.
    std::vector<std::string> arguments = {"--from-met", "site.met", "--name", "site.mta"};
    for (int line : {3, 4, 6}) arguments.insert(arguments.end(), {"--set", std::to_string(line) + "=" + value_of_line(by_hand, line)});
    for (int line : {5, 12}) arguments.insert(arguments.end(), {"--set", std::to_string(line) + "=" + value_of_line(by_hand, line) + ",m"});
    std::ostringstream out, err;
    FileReader reader = [&met](const std::string& path) -> std::string {
      if (path != "site.met") throw UnreadableFile("cannot read '" + path + "'");
      return met;
    };
    ASSERT_EQ(run_answers(arguments, out, err, reader, reader), kAnswersOk) << err.str();

    test::MemoryFileSystem files;
    test::RunResult mkmta = test::run_with(files, out.str());
    ASSERT_EQ(mkmta.status, 0) << mkmta.err << "\n" << out.str();
    const std::string drafted = files.bytes("site.mta");
    const std::vector<std::string> expected = test::meta_lines(by_hand), got = test::meta_lines(drafted);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      // A column the file lacks may carry other units: they describe nothing.
      if (expected[i].find(" -901 ") != std::string::npos && got[i].find(" -901 ") != std::string::npos) continue;
      EXPECT_EQ(got[i], expected[i]) << "line " << i + 1;
    }

    check::MetSource source{"site.met", [&](const check::ScanPlan& plan) {
                              return check::scan_met_bytes(met, plan, {});
                            }};
    check::CheckReport report = check::check_meta_bytes("site.mta", drafted, &source);
    EXPECT_EQ(report.findings.errors(), 0);
    EXPECT_EQ(report.findings.warnings(), 0);
    for (const check::Finding& finding : report.findings.entries()) ADD_FAILURE() << finding.message;
  }
}

}  // namespace
}  // namespace mkmta::answers

namespace mkmta::answers {
namespace {

namespace ml = meta_line;

// A column line as the file's documentation gives it: its met column and
// units keyword; column "-901" for a field the draft must not guess.
struct Documented {
  int line;
  std::string column;
  std::string_view units;
};

struct DatedCase {
  std::string fixture;  // tests/fixtures/real/<fixture>.csv
  std::vector<std::string> site;
  std::vector<Documented> columns;  // every column line left out is -901
  std::vector<std::pair<int, std::string>> values;  // other lines: line, value
};

// The CSV files derived from real files by derive_dated_csv.py, their
// dates turned into numbers by the README's recipe: drafted with only the
// site given, through mkmta, checked clean, every column as documented in
// the sources (tests/fixtures/real/README.md).
TEST(RealDataDraft, DatedCsvFilesGuessedAsTheirSourcesDocumentThem) {
  const DatedCase cases[] = {
      // TMY3: irradiance W/m^2, temperatures C, humidity %, pressure mbar,
      // wind direction degrees and speed m/s; hourly, hour-ending.
      {"greensboro_week",
       {"--set", "3=36.10", "--set", "4=-79.95", "--set", "5=273,m", "--set", "6=-5", "--set", "12=10,m"},
       {{ml::kYearColumn, "1", units::kYear},
        {ml::kDayColumn, "2", units::kDay},
        {ml::kHourColumn, "3", units::kHour},
        {ml::kMinuteColumn, "4", units::kMinute},
        {ml::kGlobalSolarColumn, "5", units::kWattsPerSquareMeter},
        {ml::kDirectSolarColumn, "6", units::kWattsPerSquareMeter},
        {ml::kDiffuseSolarColumn, "7", units::kWattsPerSquareMeter},
        {ml::kAirTemperatureColumn, "8", units::kCelsius},
        {ml::kDewpointColumn, "9", units::kCelsius},
        {ml::kRelativeHumidityColumn, "10", units::kPercent},
        {ml::kPressureColumn, "11", units::kMillibar},
        {ml::kWindDirectionColumn, "12", units::kDecreeArc},
        {ml::kWindSpeedColumn, "13", units::kMetersPerSecond}},
       {{ml::kHeaderLines, "2"}, {ml::kObservations, "168"}, {ml::kDataColumns, "13"},
        {ml::kTimeStep, "1.0"}, {ml::kFirstYear, "1988"}}},
      // vega-datasets: precipitation mm, temp_max and temp_min degrees C,
      // wind (km/h by datapackage.json); daily. "precipitation" and "wind"
      // do not say which line they are: not guessed. The temperatures'
      // values rule Kelvin out: Celsius, the next of the question's units.
      {"seattle_weather",
       {"--set", "3=47.44", "--set", "4=-122.31", "--set", "5=112.8,m", "--set", "6=-8", "--set", "12=10,m"},
       {{ml::kYearColumn, "1", units::kYear},
        {ml::kDayColumn, "2", units::kDay},
        {ml::kHourColumn, "3", units::kHour},
        {ml::kMinuteColumn, "4", units::kMinute},
        {ml::kMaximumAirTemperatureColumn, "6", units::kCelsius},
        {ml::kMinimumAirTemperatureColumn, "7", units::kCelsius},
        {ml::kPrecipitationRateColumn, "-901", units::kMillimetersPerHour},
        {ml::kWindSpeedColumn, "-901", units::kMetersPerSecond}},
       {{ml::kHeaderLines, "1"}, {ml::kObservations, "31"}, {ml::kDataColumns, "8"},
        {ml::kTimeStep, "24.0"}, {ml::kFirstYear, "2012"}, {ml::kMinimumPeriod, "24.0"},
        {ml::kMaximumPeriod, "24.0"}}},
  };
  for (const DatedCase& c : cases) {
    SCOPED_TRACE(c.fixture);
    const std::string met = test::fixture("real/" + c.fixture + ".csv");
    std::vector<std::string> arguments = {"--from-met", "data.csv", "--name", "site.mta"};
    arguments.insert(arguments.end(), c.site.begin(), c.site.end());
    std::ostringstream out, err;
    FileReader reader = [&met](const std::string& path) -> std::string {
      if (path != "data.csv") throw UnreadableFile("cannot read '" + path + "'");
      return met;
    };
    ASSERT_EQ(run_answers(arguments, out, err, reader, reader), kAnswersOk) << err.str();
    test::MemoryFileSystem files;
    test::RunResult mkmta = test::run_with(files, out.str());
    ASSERT_EQ(mkmta.status, 0) << mkmta.err << "\n" << out.str();
    const std::string meta = files.bytes("site.mta");

    std::map<int, std::pair<std::string, std::string_view>> expected;
    for (const Documented& d : c.columns) expected[d.line] = {d.column, d.units};
    for (int line = 1; line <= kCatalogueLines; ++line) {
      if (line_rule(line).kind != AnswerKind::kColumn) continue;
      std::istringstream words(test::meta_lines(meta).at(static_cast<std::size_t>(line - 1)));
      std::string keyword, column, units;
      words >> keyword >> column >> units;
      auto documented = expected.find(line);
      if (documented == expected.end()) {
        EXPECT_EQ(column, "-901") << described_line(line);
        continue;
      }
      EXPECT_EQ(column, documented->second.first) << described_line(line);
      EXPECT_EQ(units, documented->second.second) << described_line(line);
    }
    for (const auto& [line, value] : c.values) EXPECT_EQ(value_of_line(meta, line), value) << described_line(line);

    check::MetSource source{"data.csv", [&](const check::ScanPlan& plan) {
                              return check::scan_met_bytes(met, plan, {});
                            }};
    check::CheckReport report = check::check_meta_bytes("site.mta", meta, &source);
    EXPECT_EQ(report.findings.errors(), 0);
    EXPECT_EQ(report.findings.warnings(), 0);
    for (const check::Finding& finding : report.findings.entries()) ADD_FAILURE() << finding.message;
  }
}

}  // namespace
}  // namespace mkmta::answers
