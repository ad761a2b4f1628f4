// The words of column names: the tables point at real catalogue lines and
// units keywords, no word means two things unless marked so, and names read
// as a person reads them, or not at all when they are not clear.

#include "metafile/column_names.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "metafile/catalogue.h"

namespace mkmta {
namespace {

namespace ml = meta_line;

// A line that holds a met-file column: after the separator, and not one of
// the periods that follow the temperature columns.
bool is_column_line(int line) {
  // The upper bound matters to the loop over line sets below, which also tries numbers past the
  // end of the catalogue.
  return line > ml::kSeparator && line <= kCatalogueLines && line != ml::kAveragingPeriod &&
         line != ml::kMinimumPeriod && line != ml::kMaximumPeriod;
}

// Refuses ASCII capitals and the empty word; digits, blanks and signs pass, so phrases and
// spellings such as "m/s" count as lower case.
bool is_lower_case(std::string_view word) {
  for (char c : word) {
    if (c >= 'A' && c <= 'Z') return false;
  }
  return !word.empty();
}

// Gives the first table entry for the family, or nullptr when the table has none; callers check
// for that before they use it.
const FamilyLines* family_of(NameFamily family) {
  for (const FamilyLines& entry : family_lines()) {
    if (entry.family == family) return &entry;
  }
  return nullptr;
}

TEST(ColumnNameTables, EveryFamilyNamesColumnLines) {
  for (const FamilyLines& entry : family_lines()) {
    SCOPED_TRACE(std::string(entry.what));
    EXPECT_NE(entry.lines, 0u);
    // Goes through bits 0 to 63 instead of stopping at the last catalogue line, so that a bit set
    // for a line that does not exist is found and refused by is_column_line().
    for (int line = 0; line < 64; ++line) {
      if (entry.lines & line_bit(line)) {
        EXPECT_TRUE(is_column_line(line)) << line;
      }
    }
    // A plain line of 0 marks a family whose bare name picks no single line, as "wind" may be
    // speed or direction. Where there is a plain line, it has to be one of the family's own.
    if (entry.plain_line != 0) {
      EXPECT_NE(entry.lines & line_bit(entry.plain_line), 0u);
    }
  }
  for (const QualifiedLines& rule : qualified_lines()) {
    const FamilyLines* family = family_of(rule.family);
    // An assertion, not an expectation, because the pointer is dereferenced in the next checks.
    ASSERT_NE(family, nullptr);
    EXPECT_NE(rule.lines, 0u) << family->what;
    // The mask keeps the lines of the rule that the family lacks. With family bits 0110 and rule
    // bits 1010 it leaves 1000, which fails; rule bits 0010 leave 0.
    EXPECT_EQ(rule.lines & ~family->lines, 0u) << family->what << ": a qualifier leaves the family";
  }
}

TEST(ColumnNameTables, EveryParameterWordHasItsLines) {
  for (const ParameterWord& word : parameter_words()) {
    SCOPED_TRACE(std::string(word.word));
    EXPECT_TRUE(is_lower_case(word.word));
    // A word without a family has no lines to look up.
    if (word.family == NameFamily::kNone) continue;
    EXPECT_NE(family_of(word.family), nullptr);
    if (word.qualifier == Qualifier::kNone) continue;
    bool has_rule = false;
    for (const QualifiedLines& rule : qualified_lines()) {
      // Family and qualifier must match in the same rule; a rule for the same qualifier in another
      // family does not help this word.
      has_rule = has_rule || (rule.family == word.family && rule.qualifier == word.qualifier);
    }
    EXPECT_TRUE(has_rule);
  }
}

TEST(ColumnNameTables, EveryUnitWordIsAUnitsKeywordOrHasNone) {
  // The distinct units keywords of the whole catalogue, used in both directions: each must have a
  // kind, and each keyword that a unit word refers to must be among them.
  std::set<std::string_view> catalogue_units;
  for (int line = 1; line <= kCatalogueLines; ++line) {
    for (std::string_view units : catalogue_line(line).units) catalogue_units.insert(units);
  }
  for (std::string_view units : catalogue_units) {
    EXPECT_NE(kind_of_units(units), UnitKind::kNone) << units;
  }
  for (const UnitWord& word : unit_words()) {
    SCOPED_TRACE(std::string(word.word));
    EXPECT_TRUE(word.word == "%" || is_lower_case(word.word));
    const UnitInfo& info = unit_info(word.unit);
    // Catches an info entry that belongs to another unit than the one asked for.
    EXPECT_EQ(info.unit, word.unit);
    EXPECT_NE(info.kind, UnitKind::kNone);
    EXPECT_FALSE(info.text.empty());
    if (info.keyword.empty()) continue;  // mph, knots, Pa: no meta file declares them
    EXPECT_TRUE(catalogue_units.contains(info.keyword)) << info.keyword;
    // The kind is reachable by unit and by keyword, and both ways must give the same answer;
    // otherwise a name's unit and the declared units could be taken for different quantities.
    EXPECT_EQ(kind_of_units(info.keyword), info.kind);
    EXPECT_TRUE(unit_agrees(word.unit, info.keyword));
  }
}

TEST(ColumnNameTables, NoWordMeansTwoThingsUnlessMarked) {
  // One count over both tables, so a word listed once as a parameter and once as a unit reaches 2
  // and fails just like a word listed twice in one table.
  std::map<std::string_view, int> seen;
  for (const ParameterWord& word : parameter_words()) ++seen[word.word];
  for (const UnitWord& word : unit_words()) ++seen[word.word];
  for (const auto& [word, times] : seen) EXPECT_EQ(times, 1) << word << " is listed twice";
  // A word both tables would need ("min": minute or minimum) is in one of
  // them, marked ambiguous; no marked word is also a phrase of another.
  for (const ParameterWord& word : parameter_words()) {
    if (!word.ambiguous) continue;
    EXPECT_TRUE(word.word == "t" || word.word == "min") << word.word;
  }
  for (const UnitWord& word : unit_words()) {
    if (word.ambiguous) {
      // Ambiguous units are abbreviations of one or two characters, such as "c" or "in", which
      // could be something else when they stand alone.
      EXPECT_LE(word.word.size(), 2u) << word.word;
    }
  }
}

// One name and the reading expected of it. A row may leave out the line set, which then stays 0
// and is not compared; but if its line is 0 as well, the name must give no parameter at all.
struct NameCase {
  std::string_view name;
  int line;                  // 0: names no one line
  NamedUnit unit;
  LineSet fits = 0;          // checked when not 0
};

using U = NamedUnit;

// The set of two lines, for names that fit either of them.
constexpr LineSet lines2(int a, int b) { return line_bit(a) | line_bit(b); }

// The rows fix how the parts of a name settle each other. A unit can choose within a family:
// "wind" alone fits two lines, "wind_mph" is the speed and "wind (deg)" the direction. "Rain (mm)"
// stays open between rate and accumulated amount. Brackets make a short unit clear, so "T (C)" is
// a temperature while "T_C" says nothing. One unknown or contradicting word silences the whole
// name: "Module Temp (C)" and "RH (C)" give neither line nor unit.
TEST(ColumnNames, ReadAsAPersonReadsThem) {
  const NameCase cases[] = {
      // The real Greensboro and Seattle headers.
      {"YEAR", ml::kYearColumn, U::kNone},
      {"DAY", ml::kDayColumn, U::kNone},
      {"HOUR", ml::kHourColumn, U::kNone},
      {"GHI_WM2", ml::kGlobalSolarColumn, U::kWattsPerSquareMeter},
      {"DNI_WM2", ml::kDirectSolarColumn, U::kWattsPerSquareMeter},
      {"DHI_WM2", ml::kDiffuseSolarColumn, U::kWattsPerSquareMeter},
      {"TEMP_C", ml::kAirTemperatureColumn, U::kCelsius},
      {"DEWPT_C", ml::kDewpointColumn, U::kCelsius},
      {"RH_PCT", ml::kRelativeHumidityColumn, U::kPercent},
      {"PRES_MB", ml::kPressureColumn, U::kMillibar},
      {"PRES_HPA", ml::kPressureColumn, U::kMillibar},
      {"WDIR_DEG", ml::kWindDirectionColumn, U::kDegreeArc},
      {"WSPD_MS", ml::kWindSpeedColumn, U::kMetersPerSecond},
      {"VIS_KM", ml::kVisibilityDistanceColumn, U::kKilometer},
      // Units in brackets, after an underscore, spelled out.
      {"wind_mph", ml::kWindSpeedColumn, U::kMilesPerHour},
      {"Wind Speed (m/s)", ml::kWindSpeedColumn, U::kMetersPerSecond},
      {"Wspd (kt)", ml::kWindSpeedColumn, U::kKnots},
      {"wind speed [km/h]", ml::kWindSpeedColumn, U::kKilometersPerHour},
      {"Temp (F)", ml::kAirTemperatureColumn, U::kFahrenheit},
      {"Air Temperature [degC]", ml::kAirTemperatureColumn, U::kCelsius},
      {"temp_k", ml::kAirTemperatureColumn, U::kKelvin},
      {"T (C)", ml::kAirTemperatureColumn, U::kCelsius},
      {"GHI [W/m2]", ml::kGlobalSolarColumn, U::kWattsPerSquareMeter},
      {"GHI (W/m^2)", ml::kGlobalSolarColumn, U::kWattsPerSquareMeter},
      {"Direct Normal Irradiance (W m-2)", ml::kDirectSolarColumn, U::kWattsPerSquareMeter},
      {"Dew-point (C)", ml::kDewpointColumn, U::kCelsius},
      {"Dew Point Temp", ml::kDewpointColumn, U::kNone},
      {"dew point depression", ml::kDewpointDepressionColumn, U::kNone},
      {"RHum (%)", ml::kRelativeHumidityColumn, U::kPercent},
      {"Relative Humidity", ml::kRelativeHumidityColumn, U::kNone},
      {"Pressure (mbar)", ml::kPressureColumn, U::kMillibar},
      {"Station Pressure (kPa)", ml::kPressureColumn, U::kKilopascal},
      {"pres_inHg", ml::kPressureColumn, U::kInchesOfMercury},
      {"Wdir (degrees)", ml::kWindDirectionColumn, U::kDegreeArc},
      {"wind (deg)", ml::kWindDirectionColumn, U::kDegreeArc},
      {"Hvis (m)", ml::kVisibilityDistanceColumn, U::kMeter},
      {"precip_mm_hr", ml::kPrecipitationRateColumn, U::kMillimetersPerHour},
      {"Snow Depth (cm)", ml::kSnowDepthColumn, U::kCentimeter},
      {"snow water equivalent", ml::kSnowWaterEquivalentColumn, U::kNone},
      {"Low Cloud Cover", ml::kLowCloudCoverColumn, U::kNone},
      {"Soil Temp (C)", ml::kSoilTemperatureColumn, U::kCelsius},
      {"Day of Year", ml::kDayColumn, U::kNone},
      {"Minute", ml::kMinuteColumn, U::kNone},
      // Minimum, maximum and mean temperatures; the plain one fits them all,
      // and a qualified one fits the plain air temperature too.
      {"Temp", ml::kAirTemperatureColumn, U::kNone,
       line_bit(ml::kAirTemperatureColumn) | line_bit(ml::kMeanAirTemperatureColumn) |
           line_bit(ml::kMinimumAirTemperatureColumn) | line_bit(ml::kMaximumAirTemperatureColumn)},
      {"Tmax", ml::kMaximumAirTemperatureColumn, U::kNone,
       lines2(ml::kMaximumAirTemperatureColumn, ml::kAirTemperatureColumn)},
      {"T_min (C)", ml::kMinimumAirTemperatureColumn, U::kCelsius,
       lines2(ml::kMinimumAirTemperatureColumn, ml::kAirTemperatureColumn)},
      {"Daily High Temp", 0, U::kNone, 0},  // "daily" is not a word of the table
      {"High Temp", ml::kMaximumAirTemperatureColumn, U::kNone},
      {"avg temp", ml::kMeanAirTemperatureColumn, U::kNone},
      // A family without one plain line: the lines it fits.
      {"wind", 0, U::kNone, lines2(ml::kWindSpeedColumn, ml::kWindDirectionColumn)},
      {"Rain (mm)", 0, U::kMillimeter,
       lines2(ml::kPrecipitationRateColumn, ml::kPrecipitationAccumulatedColumn)},
      {"Precip (in)", 0, U::kInch,
       lines2(ml::kPrecipitationRateColumn, ml::kPrecipitationAccumulatedColumn)},
      // A unit alone.
      {"(C)", 0, U::kCelsius, 0},
      {"mph", 0, U::kMilesPerHour, 0},
      // Names that must say nothing: ambiguous words alone, words the table
      // does not know, words that disagree.
      {"min", 0, U::kNone, 0},
      {"t", 0, U::kNone, 0},
      {"c", 0, U::kNone, 0},
      {"f", 0, U::kNone, 0},
      {"k", 0, U::kNone, 0},
      {"in", 0, U::kNone, 0},
      {"T_C", 0, U::kNone, 0},
      {"max", 0, U::kNone, 0},
      {"wind_min", 0, U::kNone, 0},
      {"Module Temp (C)", 0, U::kNone, 0},
      {"Water Temp", 0, U::kNone, 0},
      {"Wet Bulb Temp", 0, U::kNone, 0},
      {"Surface Temp", 0, U::kNone, 0},
      {"GHI source", 0, U::kNone, 0},
      {"GHI uncert (%)", 0, U::kNone, 0},
      {"Wind Gust (m/s)", 0, U::kNone, 0},
      {"RH (C)", 0, U::kNone, 0},
      {"wind_C", 0, U::kNone, 0},
      {"Temp Wind", 0, U::kNone, 0},
      {"Temp (C) (F)", 0, U::kNone, 0},
      {"Date (MM/DD/YYYY)", 0, U::kNone, 0},
      {"Time (HH:MM)", 0, U::kNone, 0},
      {"Solar Elevation", 0, U::kNone, 0},
      {"Sea Level Pressure", 0, U::kNone, 0},
      {"Month", 0, U::kNone, 0},
      {"", 0, U::kNone, 0},
      {"12.5", 0, U::kNone, 0},
      {"col7", 0, U::kNone, 0},
  };
  // Each row is read on its own; the trace puts the name in quotes so that the empty one shows up
  // in a failure.
  for (const NameCase& c : cases) {
    SCOPED_TRACE("'" + std::string(c.name) + "'");
    ColumnNameReading reading = read_column_name(c.name);
    EXPECT_EQ(reading.line, c.line);
    // Compared even when no line is named, because "(C)" gives a unit without a parameter, and a
    // rejected name must not leave its unit behind.
    EXPECT_EQ(reading.unit, c.unit);
    if (c.fits != 0) {
      // The whole set is compared, so a line too many fails as well as one missing.
      EXPECT_EQ(reading.fits, c.fits);
    }
    if (c.line != 0) {
      // The line a name settles on must also be among those it fits, whether or not the row lists
      // the set.
      EXPECT_TRUE(reading.fits_line(c.line));
    }
    if (c.line == 0 && c.fits == 0) {
      // Neither a line nor a set is expected: the name is a unit alone or says nothing.
      EXPECT_FALSE(reading.names_parameter());
    }
  }
}

// Agreement is about the size of the unit, not just the quantity. Millimeters agree with
// millimeters per hour and inches per hour with inches, since the "per hour" is often left out of
// a name, but inches do not agree with millimeters per hour.
TEST(ColumnNames, UnitsAgreeUnderEveryName) {
  EXPECT_TRUE(unit_agrees(NamedUnit::kMillibar, "EDCS_UNITS_MILLIBAR"));
  EXPECT_TRUE(unit_agrees(NamedUnit::kDegreeArc, "EDCS_UNITS_DECREE_ARC"));
  EXPECT_TRUE(unit_agrees(NamedUnit::kMillimeter, "EDCS_UNITS_MILLIMETERS_PER_HOUR"));
  EXPECT_TRUE(unit_agrees(NamedUnit::kInchesPerHour, "EDCS_UNITS_INCH"));
  EXPECT_FALSE(unit_agrees(NamedUnit::kInch, "EDCS_UNITS_MILLIMETERS_PER_HOUR"));
  // Both are speeds, yet a number in one is wrong in the other, so the same kind is not enough.
  EXPECT_FALSE(unit_agrees(NamedUnit::kMilesPerHour, "EDCS_UNITS_METERS_PER_SECOND"));
  EXPECT_FALSE(unit_agrees(NamedUnit::kFahrenheit, "EDCS_UNITS_DEGREE_CELSIUS"));
  // Both are pressures, but one millibar is 100 pascals.
  EXPECT_FALSE(unit_agrees(NamedUnit::kPascal, "EDCS_UNITS_MILLIBAR"));
  EXPECT_FALSE(unit_agrees(NamedUnit::kMeter, "EDCS_UNITS_KILOMETER"));
}

}  // namespace
}  // namespace mkmta
