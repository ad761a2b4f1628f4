#pragma once

// What a met file's column name says: the parameter and the unit it names,
// read from English words and their usual abbreviations ("TEMP_C",
// "Wind Speed (m/s)", "GHI [W/m2]", "wind_mph"). Conservative: a name with a
// word it does not know, or whose words disagree, says nothing, and a word
// that can mean two things ("min", "t", "c", "in") counts only where the
// rest of the name settles it.

#include <cstdint>
#include <span>
#include <string_view>

namespace mkmta {

// What a unit measures.
enum class UnitKind {
  kNone,
  kTemperature,
  kSpeed,
  kPressure,
  kLength,
  kRate,  // a length per hour
  kRatio,
  kIrradiance,
  kAngle,
  kDensity,
  kTime,
  kCode,
};

// A unit a column name may name. Some have no units keyword: a meta file
// cannot declare miles per hour, but a name that says mph still tells.
enum class NamedUnit {
  kNone,
  kCelsius,
  kFahrenheit,
  kKelvin,
  kMetersPerSecond,
  kFeetPerSecond,
  kMilesPerHour,
  kKnots,
  kKilometersPerHour,
  kMillibar,  // hPa too
  kPascal,
  kKilopascal,
  kInchesOfMercury,
  kMillimeter,
  kCentimeter,
  kInch,
  kFoot,
  kMeter,
  kKilometer,
  kMile,
  kMillimetersPerHour,
  kInchesPerHour,
  kPercent,
  kWattsPerSquareMeter,
  kDegreeArc,
};

struct UnitInfo {
  NamedUnit unit = NamedUnit::kNone;
  std::string_view text = {};     // as a person writes it: "mph", "m/s"
  std::string_view keyword = {};  // the units keyword, empty when a meta file has none
  UnitKind kind = UnitKind::kNone;
};

const UnitInfo& unit_info(NamedUnit unit);

// What the units keyword `keyword` measures; kNone when it is not one.
UnitKind kind_of_units(std::string_view keyword);

// Whether `unit` is the unit the keyword declares, under any of its names.
// A depth unit agrees with the rate of that depth per hour (mm, mm/h): a
// rate column often holds the depth of each time step.
bool unit_agrees(NamedUnit unit, std::string_view keyword);

// Catalogue lines as a set: bit n stands for line n.
using LineSet = std::uint64_t;
inline constexpr LineSet line_bit(int line) { return LineSet{1} << line; }

struct ColumnNameReading {
  int line = 0;      // the column line (meta_line::Id) the name plainly names; 0: none
  LineSet fits = 0;  // the column lines the name is consistent with; 0: it names none
  std::string_view what = {};  // what it names in words, when it names no one line
  NamedUnit unit = NamedUnit::kNone;

  bool names_parameter() const { return fits != 0; }
  bool fits_line(int number) const { return (fits & line_bit(number)) != 0; }
};

ColumnNameReading read_column_name(std::string_view name);

// The word tables, for their tests.
enum class NameFamily {
  kNone,  // a word that qualifies or fills, naming no parameter alone
  kYear,
  kDay,
  kHour,
  kMinute,
  kPressure,
  kTemperature,
  kHumidity,
  kDewpoint,
  kDepression,
  kWind,
  kPrecipitation,
  kSnow,
  kCloud,
  kShortwave,
  kLongwave,
  kSoil,
  kVisibility,
};

enum class Qualifier {
  kNone,
  kMean,
  kMinimum,
  kMaximum,
  kTotal,
  kSpeed,
  kDirection,
  kRate,
  kAccumulated,
  kType,
  kDepth,
  kEquivalent,
  kDensity,
  kLow,
  kMiddle,
  kHigh,
  kCover,
  kHeight,
  kGlobal,
  kDirect,
  kDiffuse,
  kDown,
  kUp,
};

struct ParameterWord {
  std::string_view word;
  NameFamily family = NameFamily::kNone;
  Qualifier qualifier = Qualifier::kNone;
  bool ambiguous = false;  // counts only where the rest of the name settles it
};

struct UnitWord {
  std::string_view word;
  NamedUnit unit = NamedUnit::kNone;
  bool ambiguous = false;  // counts only in brackets or after a name it fits
};

struct FamilyLines {
  NameFamily family;
  std::string_view what;  // in words
  LineSet lines;          // every line a word of the family may name
  int plain_line = 0;     // the line the family names without qualifier, if one
};

struct QualifiedLines {
  NameFamily family;
  Qualifier qualifier;
  LineSet lines;
};

std::span<const ParameterWord> parameter_words();
std::span<const UnitWord> unit_words();
std::span<const FamilyLines> family_lines();
std::span<const QualifiedLines> qualified_lines();

}  // namespace mkmta
