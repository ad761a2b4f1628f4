// One fault at a time, seeded into the Greensboro June (real hourly TMY3
// data, which checks clean): each case lists every finding the check must
// make, and the report may hold no other. The expected lines and counts were
// worked out from the fixture's values and the sun over the site.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/check_texts.h"
#include "support/temp_dir.h"

namespace mkmta {
namespace {

using check::Cause;
using check::Finding;
using check::Severity;
using check::Source;

constexpr Severity kError = Severity::kError;
constexpr Severity kWarning = Severity::kWarning;
constexpr Source kMeta = Source::kMeta;
constexpr Source kMet = Source::kMet;
constexpr std::optional<Cause> kDescription = Cause::kDescription;
constexpr std::optional<Cause> kData = Cause::kData;
constexpr std::optional<Cause> kAnyCause = std::nullopt;
constexpr std::optional<std::int64_t> kAnyCount = std::nullopt;

// Meta file lines of the fixture.
constexpr int kLongitudeLine = 4;
constexpr int kElevationLine = 5;
constexpr int kTimeOffsetLine = 6;
constexpr int kMissingFlagLine = 8;
constexpr int kDataColumnsLine = 10;
constexpr int kPressureLine = 19;
constexpr int kAirTemperatureLine = 20;
constexpr int kMinimumLine = 23;
constexpr int kMaximumLine = 25;
constexpr int kHumidityLine = 27;
constexpr int kDewPointLine = 28;
constexpr int kWindSpeedLine = 30;
constexpr int kWindDirectionLine = 31;
constexpr int kGlobalLine = 47;
constexpr int kDirectLine = 48;
constexpr int kDiffuseLine = 49;

// Met file columns of the fixture.
constexpr int kTemperatureColumn = 7;
constexpr int kHumidityColumn = 9;
constexpr int kPressureColumn = 10;
constexpr int kFirstDataLine = 3;  // after two header lines
constexpr int kNamesLine = 2;      // the header line that names the columns

struct Expected {
  Severity severity;
  Source source;
  std::int64_t line;
  std::string_view code;
  std::optional<Cause> cause;          // unset where the manual leaves the kind open
  std::optional<std::int64_t> count;   // unset where it hangs on fine details of the sun
  std::string_view part = {};          // a piece of the message, where it matters
};

using Edit = std::function<std::string(const std::string&)>;

struct SeededFault {
  std::string name;
  Edit meta;  // empty: unchanged
  Edit met;   // empty: unchanged
  std::vector<Expected> findings;
};

std::vector<std::string> split_lines(const std::string& text, std::string_view end) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t stop = text.find(end, start);
    if (stop == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, stop - start));
    start = stop + end.size();
  }
  return lines;
}

std::string join_lines(const std::vector<std::string>& lines, std::string_view end) {
  std::string text;
  for (const std::string& line : lines) text += line + std::string(end);
  return text;
}

// The meta file with `text` in the value field of line `line`, right-justified
// to the column where that line's value ends, keyword, units and CR LF kept.
Edit meta_value(int line, std::string text) {
  return [line, text](const std::string& meta) {
    std::vector<std::string> lines = split_lines(meta, "\r\n");
    std::string& record = lines.at(static_cast<std::size_t>(line - 1));
    // Keywords end by column 43 and units begin in column 61.
    const std::size_t field_end = record.find_last_not_of(' ', 59);
    for (std::size_t column = 43; column < 60; ++column) record[column] = ' ';
    record.replace(field_end + 1 - text.size(), text.size(), text);
    return join_lines(lines, "\r\n");
  };
}

Edit both(Edit first, Edit second) {
  return [first, second](const std::string& text) { return second(first(text)); };
}

std::string fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// The met file with every value of `column` (from 1) converted.
Edit met_column(int column, std::function<std::string(double)> convert) {
  return [column, convert](const std::string& met) {
    std::vector<std::string> lines = split_lines(met, "\n");
    for (std::size_t i = kFirstDataLine - 1; i < lines.size(); ++i) {
      std::istringstream fields(lines[i]);
      std::string field, row;
      for (int number = 1; fields >> field; ++number) {
        if (!row.empty()) row += ' ';
        row += number == column ? convert(std::stod(field)) : field;
      }
      lines[i] = row;
    }
    return join_lines(lines, "\n");
  };
}

// The met file with the column name `from` in its header line named `to`.
Edit met_name(std::string from, std::string to) {
  return [from, to](const std::string& met) {
    std::vector<std::string> lines = split_lines(met, "\n");
    std::string& names = lines.at(kNamesLine - 1);
    const std::size_t at = names.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) names.replace(at, from.size(), to);
    return join_lines(lines, "\n");
  };
}

// The met file with two columns more, 14 and 15: the lowest and the highest
// air temperature of the row's day.
std::string met_daily_min_max(const std::string& met) {
  std::vector<std::string> lines = split_lines(met, "\n");
  std::map<std::string, std::pair<double, double>> days;  // day: lowest, highest
  std::vector<std::pair<std::string, double>> rows;       // day, temperature
  for (std::size_t i = kFirstDataLine - 1; i < lines.size(); ++i) {
    std::istringstream fields(lines[i]);
    std::vector<std::string> row{std::istream_iterator<std::string>(fields), {}};
    const std::string& day = row.at(1);
    const double temperature = std::stod(row.at(kTemperatureColumn - 1));
    auto [entry, added] = days.try_emplace(day, temperature, temperature);
    entry->second.first = std::min(entry->second.first, temperature);
    entry->second.second = std::max(entry->second.second, temperature);
    rows.emplace_back(day, temperature);
  }
  for (std::size_t i = kFirstDataLine - 1; i < lines.size(); ++i) {
    const auto& [lowest, highest] = days.at(rows[i - (kFirstDataLine - 1)].first);
    lines[i] += " " + fixed(lowest, 1) + " " + fixed(highest, 1);
  }
  return join_lines(lines, "\n");
}

// The meta file declaring the two daily columns: the minimum in `minimum`,
// the maximum in `maximum` (both over 24 h, as the fixture declares).
Edit meta_daily_min_max(std::string minimum, std::string maximum) {
  return both(meta_value(kDataColumnsLine, "15"),
              both(meta_value(kMinimumLine, minimum), meta_value(kMaximumLine, maximum)));
}

// The met file with one field more at the end of every data row.
std::string met_extra_field(const std::string& met) {
  std::vector<std::string> lines = split_lines(met, "\n");
  for (std::size_t i = kFirstDataLine - 1; i < lines.size(); ++i) lines[i] += "    7";
  return join_lines(lines, "\n");
}

// The met file with one field more at the end of lines 100, 250 and 700.
std::string met_extra_field_in_three_rows(const std::string& met) {
  std::vector<std::string> lines = split_lines(met, "\n");
  for (std::size_t line : {100, 250, 700}) lines[line - 1] += "    7";
  return join_lines(lines, "\n");
}

std::string describe(const Finding& finding) {
  return test::describe(finding) + " {" +
         (finding.cause == Cause::kData ? "data" : "description") +
         ", count " + std::to_string(finding.count) + "}";
}

std::string describe(const Expected& expected) {
  std::string text = std::string(expected.severity == kError ? "error " : "warning ") +
                     (expected.source == kMeta ? "meta:" : "met:") +
                     std::to_string(expected.line) + " [" + std::string(expected.code) + "]";
  if (expected.cause) text += expected.cause == Cause::kData ? " {data}" : " {description}";
  if (expected.count) text += " count " + std::to_string(*expected.count);
  if (!expected.part.empty()) text += " \"" + std::string(expected.part) + "\"";
  return text;
}

bool matches(const Finding& finding, const Expected& expected) {
  return finding.severity == expected.severity && finding.source == expected.source &&
         finding.line == expected.line && finding.code == expected.code &&
         (!expected.cause || finding.cause == *expected.cause) &&
         (!expected.count || finding.count == *expected.count) &&
         finding.message.find(expected.part) != std::string::npos;
}

// Every expected finding is in the report, once, and nothing else is; the
// order does not matter.
void expect_exactly(const std::vector<Finding>& found, const std::vector<Expected>& expected) {
  std::vector<bool> taken(found.size(), false);
  std::string missing;
  for (const Expected& want : expected) {
    bool seen = false;
    for (std::size_t i = 0; i < found.size() && !seen; ++i) {
      if (!taken[i] && matches(found[i], want)) taken[i] = seen = true;
    }
    if (!seen) missing += "  " + describe(want) + "\n";
  }
  std::string unexpected, all;
  for (std::size_t i = 0; i < found.size(); ++i) {
    all += "  " + describe(found[i]) + "\n";
    if (!taken[i]) unexpected += "  " + describe(found[i]) + "\n";
  }
  EXPECT_TRUE(missing.empty() && unexpected.empty())
      << "missing:\n" << missing << "unexpected:\n" << unexpected << "all findings:\n" << all;
}

const std::vector<SeededFault>& seeded_faults() {
  static const std::vector<SeededFault> cases = {
      {"Unchanged", {}, {}, {}},

      // The site and the clock. Declared 36.10 N, -79.95, 273 m, UTC-5.
      //
      // Elevation: the mean station pressure, 985.13 hPa, implies 237 m in the
      // standard atmosphere; 896 is 659 m from it, and 896 feet are 273 m.
      {"ElevationInFeetDeclaredMetres",
       meta_value(kElevationLine, "896.0"),
       {},
       {{kWarning, kMeta, kElevationLine, "site-elevation", kDescription, kAnyCount}}},
      // Without a radiation column to judge by, the sign decides: an offset west
      // of Greenwich against a longitude 5.33 h east is 10.33 h apart.
      {"LongitudeSignFlippedNoRadiation",
       both(both(meta_value(kLongitudeLine, "79.95"), meta_value(kGlobalLine, "-901")),
            both(meta_value(kDirectLine, "-901"), meta_value(kDiffuseLine, "-901"))),
       {},
       {{kWarning, kMeta, kTimeOffsetLine, "site-offset-sign", kDescription, kAnyCount}}},

      // The clock against the sun. Each value is judged against the highest
      // sun from an hour before its stamp to an hour after, with the BSRN
      // limits taken at a cosine of 0 once the sun is down; the counts hang on
      // how the three overlap, the first lines do not. Only the global column
      // is kept: a diffuse value comes within 1 W/m2 of its limit on line 12,
      // and the direct column's extremely-rare limit with the sun down
      // (10 W/m2) lies below the night threshold of 20.
      //
      // 0 (UTC): never a warning on the sign, but the sun is put 5 h late, so
      // the radiation peaks 4.5 to 5 h before it, and the morning meets a sun
      // below the horizon: 181 at 07:00 with the sun 20 degrees down, against
      // a limit of 100; 916 at 12:00 against 816; 35 at 06:00, the sun 27
      // degrees down.
      {"TimeOffsetZeroNotMinus5",
       both(meta_value(kTimeOffsetLine, "0.0"),
            both(meta_value(kDirectLine, "-901"), meta_value(kDiffuseLine, "-901"))),
       {},
       {{kWarning, kMeta, kTimeOffsetLine, "sun-timing", kDescription, kAnyCount, "earlier"},
        {kError, kMet, 9, "sun-possible", kAnyCause, kAnyCount},
        {kWarning, kMet, 14, "sun-rare", kAnyCause, kAnyCount},
        {kWarning, kMet, 8, "sun-night", kAnyCause, kAnyCount}}},

      // A column off by one.
      //
      // Global radiation read from the direct column: one value, 430 on line
      // 309 (day 164, 19:00, sun 17 degrees up at best), beyond the global
      // extremely-rare limit of 416; a handful, so about the data.
      {"GlobalOnDirectColumn",
       both(meta_value(kGlobalLine, "5"), meta_value(kDirectLine, "-901")),
       {},
       {{kWarning, kMet, 309, "sun-rare", kData, 1},
        // Its column is named DNI_WM2.
        {kWarning, kMeta, kGlobalLine, "column-name-parameter", kDescription, kAnyCount}}},
      // Air temperature read from the dew point's column, the dew point line
      // unassigned: 11.1 to 22.8 C are plausible temperatures and nothing is
      // left to compare them with; only the column's name, DEWPT_C, tells.
      {"TemperatureOnDewPointColumn",
       both(meta_value(kAirTemperatureLine, "8"), meta_value(kDewPointLine, "-901")),
       {},
       {{kWarning, kMeta, kAirTemperatureLine, "column-name-parameter", kDescription, kAnyCount}}},
      // Wind speed read from the wind direction column (0 to 360, mean 192):
      // 580 of 720 values above 113 m/s, the first on the first row (240);
      // 34 from 75 to 113, the first on line 60 (80).
      {"WindSpeedOnDirectionColumn",
       both(meta_value(kWindSpeedLine, "11"), meta_value(kWindDirectionLine, "-901")),
       {},
       {{kWarning, kMeta, kWindSpeedLine, "units-fingerprint", kDescription, kAnyCount},
        {kError, kMet, kFirstDataLine, "value-hard-span", kDescription, 580},
        {kWarning, kMet, 60, "value-suspect-span", kAnyCause, 34},
        // Its column is named WDIR_DEG.
        {kWarning, kMeta, kWindSpeedLine, "column-name-parameter", kDescription, kAnyCount}}},
      // Relative humidity read from the pressure column (named PRES_MB): 977
      // to 992 %, every row far from the 38 to 100 % that the temperature and
      // dew point give.
      {"HumidityOnPressureColumn",
       both(meta_value(kHumidityLine, "10"), meta_value(kPressureLine, "-901")),
       {},
       {{kError, kMet, kFirstDataLine, "value-hard-span", kDescription, 720},
        {kError, kMet, kFirstDataLine, "row-humidity-magnus", kDescription, 720},
        {kWarning, kMeta, kHumidityLine, "column-name-parameter", kDescription, kAnyCount}}},
      // Air temperature and dew point swapped: the "dew point" lies more than
      // 0.5 K above the "temperature" in 686 of 720 rows, the first on the
      // first row; the humidity that follows from the pair is left out. Each
      // column's name (TEMP_C, DEWPT_C) names the other parameter.
      {"TemperatureAndDewPointSwapped",
       both(meta_value(kAirTemperatureLine, "8"), meta_value(kDewPointLine, "7")),
       {},
       {{kError, kMet, kFirstDataLine, "row-dewpoint-above-temperature", kDescription, 686},
        {kWarning, kMeta, kAirTemperatureLine, "column-name-parameter", kDescription, kAnyCount},
        {kWarning, kMeta, kDewPointLine, "column-name-parameter", kDescription, kAnyCount}}},

      // Minimum and maximum: the day's lowest and highest temperature added as
      // columns 14 and 15 (the header line, with 13 names, then names none).
      // In order they agree in every row; swapped, the minimum lies above the
      // maximum in all 720 (the smallest daily range is 5 K).
      {"DailyMinimumAndMaximum",
       meta_daily_min_max("14", "15"),
       met_daily_min_max,
       {}},
      {"DailyMinimumAndMaximumSwapped",
       meta_daily_min_max("15", "14"),
       met_daily_min_max,
       {{kError, kMet, kFirstDataLine, "row-min-mean-max", kDescription, 720}}},

      // Units slips, each against its fingerprint.
      //
      // Fahrenheit declared Celsius: mean 74.5 "C"; 61.0 to 93.0, so 717
      // values above 335 K and the other three, 61.0 (lines 223, 247 and
      // 415), above 60 C. The humidity is left unassigned, so that only the
      // temperature's own findings show; the dew point stays below it.
      {"TemperatureInFahrenheit",
       meta_value(kHumidityLine, "-901"),
       met_column(kTemperatureColumn, [](double c) { return fixed(c * 9 / 5 + 32, 1); }),
       {{kWarning, kMeta, kAirTemperatureLine, "units-fingerprint", kDescription, kAnyCount},
        {kError, kMet, kFirstDataLine, "value-hard-span", kDescription, 717},
        {kWarning, kMet, 223, "value-suspect-span", kAnyCause, 3}}},
      // Pressure declared in millibars: every value below 300 hPa or above
      // 1100, and the mean outside 500 to 1100 hPa, so no elevation from it.
      {"PressureInKilopascals",
       {},
       met_column(kPressureColumn, [](double mb) { return fixed(mb / 10, 1); }),
       {{kWarning, kMeta, kPressureLine, "units-fingerprint", kDescription, kAnyCount},
        {kError, kMet, kFirstDataLine, "value-hard-span", kDescription, 720}}},
      {"PressureInPascals",
       {},
       met_column(kPressureColumn, [](double mb) { return fixed(mb * 100, 0); }),
       {{kWarning, kMeta, kPressureLine, "units-fingerprint", kDescription, kAnyCount},
        {kError, kMet, kFirstDataLine, "value-hard-span", kDescription, 720}}},
      {"PressureInInchesOfMercury",
       {},
       met_column(kPressureColumn, [](double mb) { return fixed(mb * 0.02953, 2); }),
       {{kWarning, kMeta, kPressureLine, "units-fingerprint", kDescription, kAnyCount},
        {kError, kMet, kFirstDataLine, "value-hard-span", kDescription, 720}}},
      // Relative humidity as a fraction declared percent: 0.38 to 1.00, and
      // every row 37 points or more below what Magnus gives.
      {"HumidityAsFraction",
       {},
       met_column(kHumidityColumn, [](double percent) { return fixed(percent / 100, 2); }),
       {{kWarning, kMeta, kHumidityLine, "units-fingerprint", kDescription, kAnyCount},
        {kError, kMet, kFirstDataLine, "row-humidity-magnus", kDescription, 720}}},

      // A header line naming other units than the meta file declares.
      {"HeaderNamesMilesPerHour",
       {},
       met_name("WSPD_MS", "WSPD_MPH"),
       {{kWarning, kMeta, kWindSpeedLine, "column-name-units", kDescription, kAnyCount}}},
      {"HeaderNamesFahrenheit",
       {},
       met_name("TEMP_C", "TEMP_F"),
       {{kWarning, kMeta, kAirTemperatureLine, "column-name-units", kDescription, kAnyCount}}},
      // And naming other parameters: humidity and dew point names swapped.
      {"HeaderNamesSwapped",
       {},
       both(both(met_name("DEWPT_C", "HOLD"), met_name("RH_PCT", "DEWPT_C")),
            met_name("HOLD", "RH_PCT")),
       {{kWarning, kMeta, kHumidityLine, "column-name-parameter", kDescription, kAnyCount},
        {kWarning, kMeta, kDewPointLine, "column-name-parameter", kDescription, kAnyCount}}},

      // A missing flag of 0 takes away the night hours of the three radiation
      // columns (270, 293 and 270 of 720 values); wind direction (20) and
      // speed (19) stay under 5 %.
      {"MissingFlagZero",
       meta_value(kMissingFlagLine, "0.0"),
       {},
       {{kWarning, kMeta, kMissingFlagLine, "flag-valid-value", kDescription, 270},
        {kWarning, kMeta, kMissingFlagLine, "flag-valid-value", kDescription, 293},
        {kWarning, kMeta, kMissingFlagLine, "flag-valid-value", kDescription, 270}}},

      // Rows with more fields than NO_DATA_COLUMNS, all of them.
      {"ExtraFieldInEveryRow",
       {},
       met_extra_field,
       {{kWarning, kMet, kFirstDataLine, "row-too-many-fields", kDescription, 720}}},

      // Three rows in 720 with a field more: the data, not the declared
      // data columns, is at fault.
      {"ExtraFieldInThreeRows",
       {},
       met_extra_field_in_three_rows,
       {{kWarning, kMet, 100, "row-too-many-fields", kData, 3}}},
  };
  return cases;
}

void PrintTo(const SeededFault& fault, std::ostream* out) { *out << fault.name; }

class Greensboro : public ::testing::TestWithParam<SeededFault> {};

TEST_P(Greensboro, MakesExactlyTheExpectedFindings) {
  const SeededFault& fault = GetParam();
  std::string meta = test::fixture("real/greensboro.mta");
  std::string met = test::fixture("real/greensboro.met");
  if (fault.meta) meta = fault.meta(meta);
  if (fault.met) met = fault.met(met);
  const check::CheckReport report = test::check_texts(meta, met);
  expect_exactly(report.findings.entries(), fault.findings);
}

INSTANTIATE_TEST_SUITE_P(SeededFaults, Greensboro, ::testing::ValuesIn(seeded_faults()),
                         [](const ::testing::TestParamInfo<SeededFault>& param) {
                           return param.param.name;
                         });

}  // namespace
}  // namespace mkmta
