// The word tables of column names and the reading of a name: split into
// words, phrases of up to three words joined ("dew point", "m/s"), each word
// looked up, then the family, its qualifiers and the unit settled together.
#include "metafile/column_names.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "metafile/catalogue.h"
#include "metafile/units_keywords.h"

namespace mkmta {
namespace {

using F = NameFamily;
using Q = Qualifier;
using U = NamedUnit;
using K = UnitKind;

// Words are lower case; a phrase is its words joined without separators.
constexpr ParameterWord kParameterWords[] = {
    // Time columns.
    {"year", F::kYear}, {"yr", F::kYear}, {"yyyy", F::kYear},
    {"doy", F::kDay}, {"jday", F::kDay}, {"julian", F::kDay}, {"julianday", F::kDay},
    {"dayofyear", F::kDay}, {"day", F::kDay},
    {"hour", F::kHour}, {"hr", F::kHour}, {"hh", F::kHour}, {"hhmm", F::kHour},
    {"minute", F::kMinute}, {"minutes", F::kMinute},
    // Pressure.
    {"pressure", F::kPressure}, {"pres", F::kPressure}, {"press", F::kPressure},
    {"baro", F::kPressure}, {"barometric", F::kPressure}, {"slp", F::kPressure},
    {"mslp", F::kPressure}, {"stnpres", F::kPressure},
    {"bp", F::kPressure},  // Campbell Scientific: barometric pressure
    // Temperatures.
    {"temperature", F::kTemperature}, {"temp", F::kTemperature}, {"tmp", F::kTemperature},
    {"tair", F::kTemperature}, {"airtemp", F::kTemperature}, {"ta", F::kTemperature},
    {"tdry", F::kTemperature}, {"drybulb", F::kTemperature},
    {"t2m", F::kTemperature},  // PVGIS: the air temperature 2 m above the ground
    {"airtc", F::kTemperature},  // Campbell Scientific: air temperature in C
    {"t", F::kTemperature, Q::kNone, true},
    {"tmean", F::kTemperature, Q::kMean}, {"tavg", F::kTemperature, Q::kMean},
    {"tmin", F::kTemperature, Q::kMinimum}, {"tmax", F::kTemperature, Q::kMaximum},
    {"dewpoint", F::kDewpoint}, {"dewpt", F::kDewpoint}, {"dew", F::kDewpoint},
    {"td", F::kDewpoint}, {"tdew", F::kDewpoint}, {"dpt", F::kDewpoint},
    {"depression", F::kDepression}, {"dpd", F::kDepression},
    {"soil", F::kSoil}, {"tsoil", F::kSoil},
    // Humidity.
    {"rh", F::kHumidity}, {"relhum", F::kHumidity}, {"rhum", F::kHumidity},
    {"humidity", F::kHumidity}, {"relativehumidity", F::kHumidity},
    // Wind.
    {"wind", F::kWind},
    {"windspeed", F::kWind, Q::kSpeed}, {"wspd", F::kWind, Q::kSpeed}, {"ws", F::kWind, Q::kSpeed},
    {"wspeed", F::kWind, Q::kSpeed}, {"speed", F::kWind, Q::kSpeed}, {"spd", F::kWind, Q::kSpeed},
    {"winddirection", F::kWind, Q::kDirection}, {"winddir", F::kWind, Q::kDirection},
    {"wdir", F::kWind, Q::kDirection}, {"wd", F::kWind, Q::kDirection},
    // PVGIS: wind 10 m above the ground.
    {"ws10m", F::kWind, Q::kSpeed}, {"wd10m", F::kWind, Q::kDirection},
    {"direction", F::kWind, Q::kDirection}, {"dir", F::kWind, Q::kDirection},
    // Precipitation and snow.
    {"precipitation", F::kPrecipitation}, {"precip", F::kPrecipitation},
    {"prcp", F::kPrecipitation}, {"rain", F::kPrecipitation}, {"rainfall", F::kPrecipitation},
    {"ppt", F::kPrecipitation}, {"pcp", F::kPrecipitation},
    {"snow", F::kSnow}, {"snowfall", F::kSnow}, {"snwd", F::kSnow, Q::kDepth},
    {"swe", F::kSnow, Q::kEquivalent}, {"snowwaterequivalent", F::kSnow, Q::kEquivalent},
    // Clouds.
    {"cloud", F::kCloud}, {"clouds", F::kCloud}, {"cld", F::kCloud},
    {"cloudcover", F::kCloud, Q::kCover}, {"skycover", F::kCloud, Q::kCover},
    {"tcc", F::kCloud, Q::kCover},
    // Radiation.
    {"ghi", F::kShortwave, Q::kGlobal}, {"global", F::kShortwave, Q::kGlobal},
    {"dni", F::kShortwave, Q::kDirect}, {"direct", F::kShortwave, Q::kDirect},
    {"beam", F::kShortwave, Q::kDirect},
    {"dhi", F::kShortwave, Q::kDiffuse}, {"diffuse", F::kShortwave, Q::kDiffuse},
    {"slrw", F::kShortwave, Q::kGlobal},  // Campbell Scientific: a pyranometer's W/m2
    {"shortwave", F::kShortwave}, {"sw", F::kShortwave}, {"radiation", F::kShortwave},
    {"rad", F::kShortwave}, {"insolation", F::kShortwave},
    {"longwave", F::kLongwave}, {"lw", F::kLongwave}, {"infrared", F::kLongwave},
    {"ir", F::kLongwave},
    // Visibility.
    {"visibility", F::kVisibility}, {"vis", F::kVisibility}, {"hvis", F::kVisibility},
    {"vsby", F::kVisibility},
    // Qualifiers, which name no parameter alone. "min" is also a minute.
    {"mean", F::kNone, Q::kMean}, {"avg", F::kNone, Q::kMean}, {"average", F::kNone, Q::kMean},
    {"ave", F::kNone, Q::kMean},
    {"min", F::kNone, Q::kMinimum, true}, {"minimum", F::kNone, Q::kMinimum},
    {"max", F::kNone, Q::kMaximum}, {"maximum", F::kNone, Q::kMaximum},
    {"total", F::kNone, Q::kTotal},
    {"rate", F::kNone, Q::kRate}, {"intensity", F::kNone, Q::kRate},
    {"accumulated", F::kNone, Q::kAccumulated}, {"accum", F::kNone, Q::kAccumulated},
    {"acc", F::kNone, Q::kAccumulated}, {"cumulative", F::kNone, Q::kAccumulated},
    {"type", F::kNone, Q::kType}, {"depth", F::kNone, Q::kDepth},
    {"equivalent", F::kNone, Q::kEquivalent}, {"density", F::kNone, Q::kDensity},
    {"low", F::kNone, Q::kLow}, {"middle", F::kNone, Q::kMiddle}, {"mid", F::kNone, Q::kMiddle},
    {"high", F::kNone, Q::kHigh},
    {"cover", F::kNone, Q::kCover}, {"amount", F::kNone, Q::kCover},
    {"fraction", F::kNone, Q::kCover},
    {"height", F::kNone, Q::kHeight}, {"base", F::kNone, Q::kHeight},
    {"ceiling", F::kNone, Q::kHeight},
    {"down", F::kNone, Q::kDown}, {"downwelling", F::kNone, Q::kDown},
    {"downward", F::kNone, Q::kDown}, {"incoming", F::kNone, Q::kDown},
    {"up", F::kNone, Q::kUp}, {"upwelling", F::kNone, Q::kUp}, {"upward", F::kNone, Q::kUp},
    {"outgoing", F::kNone, Q::kUp}, {"emitted", F::kNone, Q::kUp},
    {"reflected", F::kNone, Q::kUp},
    // Words that add nothing to what the rest of the name says.
    // Not "surface" or "water": a surface or water temperature is not the
    // air's.
    {"air"}, {"station"}, {"stn"}, {"solar"}, {"horizontal"}, {"normal"}, {"irradiance"},
    {"of"}, {"at"},
};

// Units are looked up by the same joined spelling as parameters: the slash of "m/s" or "W/m2" only
// separates words, so read_words finds them here as "ms" and "wm2". "m s-1" arrives as "m", "s",
// "1" and matches "ms1". "%" is listed because split_words hands it over as a word of its own.
// Spellings marked true need brackets or a fitting family before read_column_name accepts them.
constexpr UnitWord kUnitWords[] = {
    {"degc", U::kCelsius}, {"celsius", U::kCelsius}, {"c", U::kCelsius, true},
    {"degf", U::kFahrenheit}, {"fahrenheit", U::kFahrenheit}, {"f", U::kFahrenheit, true},
    {"kelvin", U::kKelvin}, {"degk", U::kKelvin}, {"k", U::kKelvin, true},
    {"ms", U::kMetersPerSecond}, {"mps", U::kMetersPerSecond}, {"ms1", U::kMetersPerSecond},
    {"fps", U::kFeetPerSecond}, {"fts", U::kFeetPerSecond},
    {"mph", U::kMilesPerHour},
    {"kt", U::kKnots}, {"kts", U::kKnots}, {"knot", U::kKnots}, {"knots", U::kKnots},
    {"kmh", U::kKilometersPerHour}, {"kph", U::kKilometersPerHour},
    {"kmhr", U::kKilometersPerHour},
    {"mb", U::kMillibar}, {"mbar", U::kMillibar}, {"millibar", U::kMillibar},
    {"millibars", U::kMillibar}, {"hpa", U::kMillibar},
    {"pa", U::kPascal}, {"pascal", U::kPascal}, {"kpa", U::kKilopascal},
    {"inhg", U::kInchesOfMercury},
    {"mm", U::kMillimeter}, {"millimeter", U::kMillimeter}, {"millimeters", U::kMillimeter},
    {"cm", U::kCentimeter},
    {"in", U::kInch, true}, {"inch", U::kInch}, {"inches", U::kInch},
    {"ft", U::kFoot}, {"feet", U::kFoot}, {"foot", U::kFoot},
    {"m", U::kMeter, true}, {"meter", U::kMeter}, {"meters", U::kMeter},
    {"metre", U::kMeter}, {"metres", U::kMeter},
    {"km", U::kKilometer}, {"kilometer", U::kKilometer}, {"kilometers", U::kKilometer},
    {"mi", U::kMile, true}, {"mile", U::kMile}, {"miles", U::kMile},
    {"mmh", U::kMillimetersPerHour}, {"mmhr", U::kMillimetersPerHour},
    {"inh", U::kInchesPerHour}, {"inhr", U::kInchesPerHour},
    {"%", U::kPercent}, {"pct", U::kPercent}, {"percent", U::kPercent},
    {"wm2", U::kWattsPerSquareMeter}, {"wattsm2", U::kWattsPerSquareMeter},
    {"deg", U::kDegreeArc}, {"degree", U::kDegreeArc}, {"degrees", U::kDegreeArc},
};

// Each NamedUnit needs a row here, and the kNone row must stay first because unit_info falls back
// to it. A row with an empty keyword, such as mph or inHg, never passes unit_agrees, but its kind
// still narrows the lines in read_column_name.
constexpr UnitInfo kUnits[] = {
    {U::kNone, "", "", K::kNone},
    {U::kCelsius, "degrees Celsius", units::kCelsius, K::kTemperature},
    {U::kFahrenheit, "degrees Fahrenheit", units::kFahrenheit, K::kTemperature},
    {U::kKelvin, "kelvin", units::kKelvin, K::kTemperature},
    {U::kMetersPerSecond, "m/s", units::kMetersPerSecond, K::kSpeed},
    {U::kFeetPerSecond, "ft/s", units::kFeetPerSecond, K::kSpeed},
    {U::kMilesPerHour, "mph", "", K::kSpeed},
    {U::kKnots, "knots", "", K::kSpeed},
    {U::kKilometersPerHour, "km/h", "", K::kSpeed},
    {U::kMillibar, "hPa", units::kMillibar, K::kPressure},
    {U::kPascal, "Pa", "", K::kPressure},
    {U::kKilopascal, "kPa", "", K::kPressure},
    {U::kInchesOfMercury, "inHg", "", K::kPressure},
    {U::kMillimeter, "mm", units::kMillimeter, K::kLength},
    {U::kCentimeter, "cm", units::kCentimeter, K::kLength},
    {U::kInch, "inches", units::kInch, K::kLength},
    {U::kFoot, "feet", units::kFoot, K::kLength},
    {U::kMeter, "m", units::kMeter, K::kLength},
    {U::kKilometer, "km", units::kKilometer, K::kLength},
    {U::kMile, "miles", units::kMile, K::kLength},
    {U::kMillimetersPerHour, "mm/h", units::kMillimetersPerHour, K::kRate},
    {U::kInchesPerHour, "in/h", units::kInchesPerHour, K::kRate},
    {U::kPercent, "%", units::kPercent, K::kRatio},
    {U::kWattsPerSquareMeter, "W/m2", units::kWattsPerSquareMeter, K::kIrradiance},
    {U::kDegreeArc, "degrees", units::kDegreeArc, K::kAngle},
};

// Folds line numbers into one mask while compiling: lines({3, 5}) is 8 | 32 = 40. A number must
// lie between 0 and 63; in these constexpr tables a larger one shifts past the 64-bit set and
// stops the build.
constexpr LineSet lines(std::initializer_list<int> numbers) {
  LineSet set = 0;
  // OR makes a repeated number harmless, and an empty list leaves the empty set.
  for (int number : numbers) set |= line_bit(number);
  return set;
}

namespace ml = meta_line;

// Where a reading starts: read_column_name takes the family's full set and only cuts it down,
// apart from adding the plain line back at the end. A line absent from its family's set here
// therefore cannot come out of a kQualified row. A final 0 means the family word alone picks no
// line, as with "wind", which may be speed or direction. A new family needs a row, or family_entry
// gives it the year's.
constexpr FamilyLines kFamilies[] = {
    {F::kYear, "a year", lines({ml::kYearColumn}), ml::kYearColumn},
    {F::kDay, "a day", lines({ml::kDayColumn}), ml::kDayColumn},
    {F::kHour, "an hour", lines({ml::kHourColumn}), ml::kHourColumn},
    {F::kMinute, "a minute", lines({ml::kMinuteColumn}), ml::kMinuteColumn},
    {F::kPressure, "a pressure", lines({ml::kPressureColumn}), ml::kPressureColumn},
    {F::kTemperature, "an air temperature",
     lines({ml::kAirTemperatureColumn, ml::kMeanAirTemperatureColumn,
            ml::kMinimumAirTemperatureColumn, ml::kMaximumAirTemperatureColumn}),
     ml::kAirTemperatureColumn},
    {F::kHumidity, "a humidity", lines({ml::kRelativeHumidityColumn}), ml::kRelativeHumidityColumn},
    {F::kDewpoint, "a dew point", lines({ml::kDewpointColumn}), ml::kDewpointColumn},
    {F::kDepression, "a dew point depression", lines({ml::kDewpointDepressionColumn}),
     ml::kDewpointDepressionColumn},
    {F::kWind, "wind", lines({ml::kWindSpeedColumn, ml::kWindDirectionColumn}), 0},
    {F::kPrecipitation, "precipitation",
     lines({ml::kPrecipitationRateColumn, ml::kPrecipitationTypeColumn,
            ml::kPrecipitationAccumulatedColumn}),
     0},
    {F::kSnow, "snow",
     lines({ml::kSnowRateColumn, ml::kSnowTypeColumn, ml::kSnowAccumulatedColumn,
            ml::kSnowDepthColumn, ml::kSnowWaterEquivalentColumn, ml::kSnowDensityColumn}),
     0},
    {F::kCloud, "clouds",
     lines({ml::kLowCloudCoverColumn, ml::kLowCloudTypeColumn, ml::kLowCloudHeightColumn,
            ml::kMiddleCloudCoverColumn, ml::kMiddleCloudTypeColumn, ml::kMiddleCloudHeightColumn,
            ml::kHighCloudCoverColumn, ml::kHighCloudTypeColumn, ml::kHighCloudHeightColumn}),
     0},
    {F::kShortwave, "shortwave radiation",
     lines({ml::kGlobalSolarColumn, ml::kDirectSolarColumn, ml::kDiffuseSolarColumn,
            ml::kReflectedSolarColumn}),
     0},
    {F::kLongwave, "infrared radiation",
     lines({ml::kDownwellingInfraredColumn, ml::kEmittedInfraredColumn}), 0},
    {F::kSoil, "a soil temperature", lines({ml::kSoilTemperatureColumn}), ml::kSoilTemperatureColumn},
    {F::kVisibility, "visibility", lines({ml::kVisibilityDistanceColumn, ml::kVisibilityTypeColumn}),
     ml::kVisibilityDistanceColumn},
};

// Each row is intersected with what is left of the family's lines, so qualifiers combine: "low
// cloud cover" meets the three low-cloud lines with the three cover lines and leaves the low cover
// column. Keep one row per family and qualifier, since the search stops at the first. A pair
// without a row makes the name unreadable, except for kMean and kTotal, which are then ignored.
constexpr QualifiedLines kQualified[] = {
    {F::kTemperature, Q::kMean, lines({ml::kMeanAirTemperatureColumn})},
    {F::kTemperature, Q::kMinimum, lines({ml::kMinimumAirTemperatureColumn})},
    {F::kTemperature, Q::kLow, lines({ml::kMinimumAirTemperatureColumn})},
    {F::kTemperature, Q::kMaximum, lines({ml::kMaximumAirTemperatureColumn})},
    {F::kTemperature, Q::kHigh, lines({ml::kMaximumAirTemperatureColumn})},
    {F::kWind, Q::kSpeed, lines({ml::kWindSpeedColumn})},
    {F::kWind, Q::kDirection, lines({ml::kWindDirectionColumn})},
    {F::kPrecipitation, Q::kRate, lines({ml::kPrecipitationRateColumn})},
    {F::kPrecipitation, Q::kType, lines({ml::kPrecipitationTypeColumn})},
    {F::kPrecipitation, Q::kAccumulated, lines({ml::kPrecipitationAccumulatedColumn})},
    {F::kPrecipitation, Q::kTotal, lines({ml::kPrecipitationAccumulatedColumn})},
    {F::kSnow, Q::kRate, lines({ml::kSnowRateColumn})},
    {F::kSnow, Q::kType, lines({ml::kSnowTypeColumn})},
    {F::kSnow, Q::kAccumulated, lines({ml::kSnowAccumulatedColumn})},
    {F::kSnow, Q::kTotal, lines({ml::kSnowAccumulatedColumn})},
    {F::kSnow, Q::kDepth, lines({ml::kSnowDepthColumn})},
    {F::kSnow, Q::kEquivalent, lines({ml::kSnowWaterEquivalentColumn})},
    {F::kSnow, Q::kDensity, lines({ml::kSnowDensityColumn})},
    {F::kCloud, Q::kLow, lines({ml::kLowCloudCoverColumn, ml::kLowCloudTypeColumn, ml::kLowCloudHeightColumn})},
    {F::kCloud, Q::kMiddle, lines({ml::kMiddleCloudCoverColumn, ml::kMiddleCloudTypeColumn, ml::kMiddleCloudHeightColumn})},
    {F::kCloud, Q::kHigh, lines({ml::kHighCloudCoverColumn, ml::kHighCloudTypeColumn, ml::kHighCloudHeightColumn})},
    {F::kCloud, Q::kCover, lines({ml::kLowCloudCoverColumn, ml::kMiddleCloudCoverColumn, ml::kHighCloudCoverColumn})},
    {F::kCloud, Q::kType, lines({ml::kLowCloudTypeColumn, ml::kMiddleCloudTypeColumn, ml::kHighCloudTypeColumn})},
    {F::kCloud, Q::kHeight, lines({ml::kLowCloudHeightColumn, ml::kMiddleCloudHeightColumn, ml::kHighCloudHeightColumn})},
    {F::kShortwave, Q::kGlobal, lines({ml::kGlobalSolarColumn})},
    {F::kShortwave, Q::kDirect, lines({ml::kDirectSolarColumn})},
    {F::kShortwave, Q::kDiffuse, lines({ml::kDiffuseSolarColumn})},
    {F::kShortwave, Q::kDown, lines({ml::kGlobalSolarColumn, ml::kDirectSolarColumn, ml::kDiffuseSolarColumn})},
    {F::kShortwave, Q::kUp, lines({ml::kReflectedSolarColumn})},
    {F::kLongwave, Q::kDown, lines({ml::kDownwellingInfraredColumn})},
    {F::kLongwave, Q::kUp, lines({ml::kEmittedInfraredColumn})},
    {F::kVisibility, Q::kType, lines({ml::kVisibilityTypeColumn})},
};

// ---- Words ----

struct Word {
  // Lower case and never empty: a word is created together with its first character.
  std::string text;
  // Fixed when the word starts; brackets end a word, so the depth cannot change inside one.
  bool bracketed = false;
};

// The name cut into lower-case words: ASCII letters and digits, and '%'
// alone; '^' (m^2) and the degree sign go, a superscript two is a 2.
std::vector<Word> split_words(std::string_view name) {
  // "Wind Speed (m/s)" becomes "wind", "speed", then "m" and "s" marked as bracketed.
  std::vector<Word> words;
  // Counts round and square brackets together, without pairing their kinds.
  int depth = 0;
  bool open = false;  // the last word may grow
  // Starts a word if the last one was ended, otherwise extends it. Letters and digits share a
  // word, so "T2M" stays whole as "t2m".
  auto add = [&](char c) {
    if (!open) words.push_back({std::string(), depth > 0});
    words.back().text += c;
    open = true;
  };
  for (std::size_t i = 0; i < name.size(); ++i) {
    // The character functions below need a value in the unsigned char range; a plain char holding
    // a UTF-8 byte may be negative, which is undefined behaviour for them.
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (std::isalnum(c)) {
      add(static_cast<char>(std::tolower(c)));
    } else if (c == '^') {
      // m^2 reads as m2
    } else if (c == 0xC2 && i + 1 < name.size() &&
               (name[i + 1] == '\xB2' || name[i + 1] == '\xB0')) {
      // The superscript extends the open word, so "W/m²" gives "w" and "m2", just as "W/m2" does.
      if (name[i + 1] == '\xB2') add('2');  // the degree sign separates, as "deg" would
      else open = false;
      // Steps over the second byte of the UTF-8 pair, which has been dealt with here.
      ++i;
    } else {
      // Any other character ends the word, including spaces, underscores, slashes and hyphens:
      // "wind_mph" gives "wind" and "mph".
      open = false;
      if (c == '(' || c == '[') ++depth;
      // An unmatched closing bracket leaves the depth at zero; a negative depth would make a later
      // bracketed word look unbracketed.
      if ((c == ')' || c == ']') && depth > 0) --depth;
      if (c == '%') {
        // Pushed directly while `open` is false, so the sign neither joins the word before it nor
        // takes in the letters after it: "RH%" gives "rh" and "%".
        words.push_back({"%", depth > 0});
      }
    }
  }
  return words;
}

// Compares whole words exactly, so the caller must pass lower case without separators. The result
// points into the static table and is null when the word is not there.
const ParameterWord* find_parameter_word(std::string_view word) {
  for (const ParameterWord& entry : kParameterWords) {
    if (entry.word == word) return &entry;
  }
  return nullptr;
}

const UnitWord* find_unit_word(std::string_view word) {
  for (const UnitWord& entry : kUnitWords) {
    if (entry.word == word) return &entry;
  }
  return nullptr;
}

// Tells read_words whether a joined phrase is worth taking. Either table will do, since take_word
// sorts out afterwards which one it came from.
bool known(std::string_view word) { return find_parameter_word(word) || find_unit_word(word); }

// A number, or a height such as "2m" or "10ft": it says where or which, not what.
bool is_number_or_height(std::string_view word) {
  std::size_t digits = 0;
  while (digits < word.size() && std::isdigit(static_cast<unsigned char>(word[digits]))) ++digits;
  // At least one leading digit is required; otherwise an empty word would pass as a number.
  if (digits == 0) return false;
  std::string_view rest = word.substr(digits);
  // Only metres and feet count as a height: "10m" is passed over, while "10cm" written as one word
  // is unknown and voids the name.
  return rest.empty() || rest == "m" || rest == "ft";
}

// What the words say, before they are settled together.
struct Said {
  // May hold repeats, as "barometric pressure" adds kPressure twice; settle_family reduces them.
  std::vector<F> families;
  bool weak_temperature = false;  // "t"
  // Repeats do no harm here, because intersecting with the same lines again changes nothing.
  std::vector<Q> qualifiers;
  std::vector<U> units;  // certain ones
  struct Weak {
    U unit;
    bool bracketed;
  };
  std::vector<Weak> weak_units;
  // One unknown word is enough to make read_column_name give up on the whole name.
  bool unknown = false;
};

// Files one word or joined phrase under what it may mean. The parameter table is asked first, so a
// spelling in both tables would count as a parameter. Nothing is decided here: doubtful words are
// set aside until the whole name has been read.
void take_word(std::string_view word, bool bracketed, Said& said) {
  if (const ParameterWord* entry = find_parameter_word(word)) {
    // Catches "t" alone. "min" carries the same flag but has no family, so it goes on as an
    // ordinary qualifier.
    if (entry->family == F::kTemperature && entry->ambiguous) {
      said.weak_temperature = true;
      return;
    }
    // One word can give both parts: "tmax" adds kTemperature and kMaximum, "max" only the
    // qualifier, and a filler such as "air" neither, though it still counts as known.
    if (entry->family != F::kNone) said.families.push_back(entry->family);
    if (entry->qualifier != Q::kNone) said.qualifiers.push_back(entry->qualifier);
    return;
  }
  if (const UnitWord* entry = find_unit_word(word)) {
    if (entry->ambiguous) {
      // The brackets are remembered because they settle the unit even without a family: "(c)" is
      // Celsius, a bare "c" is not yet.
      said.weak_units.push_back({entry->unit, bracketed});
    } else {
      said.units.push_back(entry->unit);
    }
    return;
  }
  if (!is_number_or_height(word)) said.unknown = true;
}

// Joins phrases, longest first, from words alike in brackets.
Said read_words(const std::vector<Word>& words) {
  // Walks the words from left to right, taking at each place the longest phrase that is known.
  // "snow water equivalent" must be tried as three words, since "water" alone is unknown, and "day
  // of year" would otherwise name both a day and a year.
  Said said;
  for (std::size_t i = 0; i < words.size();) {
    std::size_t taken = 1;
    std::string phrase = words[i].text;
    // Capped by the words that remain, so the inner loop stays within the list; for the last word
    // the loop does not run.
    for (std::size_t n = std::min<std::size_t>(3, words.size() - i); n > 1; --n) {
      std::string joined;
      bool alike = true;
      for (std::size_t j = i; j < i + n; ++j) {
        joined += words[j].text;
        // Joining across a bracket would mix the name with its unit: in "Rain (mm) hr" the "mm"
        // and "hr" must not become "mmhr".
        alike = alike && words[j].bracketed == words[i].bracketed;
      }
      if (alike && known(joined)) {
        phrase = joined;
        taken = n;
        break;
      }
    }
    // With no phrase found this is the single word, known or not. The first word's bracket flag
    // holds for the whole phrase, because only words alike in brackets were joined.
    take_word(phrase, words[i].bracketed, said);
    // Skips the words used up by the phrase, so "mm/hr" counts as one rate and its "hr" is not
    // read again as an hour.
    i += taken;
  }
  return said;
}

// Temperature with dew point, its depression or the soil is that one.
std::optional<F> settle_family(std::vector<F> families) {
  // Sorted first because std::unique removes only neighbouring repeats.
  std::sort(families.begin(), families.end());
  families.erase(std::unique(families.begin(), families.end()), families.end());
  auto has = [&](F family) { return std::find(families.begin(), families.end(), family) != families.end(); };
  auto drop = [&](F family) { std::erase(families, family); };
  // "dew point depression" is read as "dewpoint" and then "depression", which gives two families;
  // the depression wins.
  if (has(F::kDepression)) drop(F::kDewpoint);
  // This relies on the line above only for the dew point; a depression still drops the temperature
  // by its own test.
  if (has(F::kDewpoint) || has(F::kDepression) || has(F::kSoil)) drop(F::kTemperature);
  if (has(F::kSnow)) drop(F::kPrecipitation);
  // Two families left over, as in "wind pressure", contradict each other. That is kept apart from
  // kNone below, which means no family was named and may still lead to a unit or to "t".
  if (families.size() > 1) return std::nullopt;
  return families.empty() ? F::kNone : families.front();
}

// Pass a family other than kNone: it has no row and would get the year's entry, so both uses in
// read_column_name rule it out first.
const FamilyLines& family_entry(F family) {
  for (const FamilyLines& entry : kFamilies) {
    if (entry.family == family) return entry;
  }
  return kFamilies[0];  // not reached: every family has its lines
}

// The lines of `set` one of whose units keywords measures `kind` (a depth
// fits a rate column too).
LineSet lines_measuring(LineSet set, UnitKind kind) {
  LineSet kept = 0;
  for (int line = 1; line <= kCatalogueLines; ++line) {
    if ((set & line_bit(line)) == 0) continue;
    for (std::string_view keyword : catalogue_line(line).units) {
      UnitKind declared = kind_of_units(keyword);
      if (declared == kind || (kind == K::kLength && declared == K::kRate)) kept |= line_bit(line);
    }
  }
  return kept;
}

// False for the empty set as well as for several lines, so it guards line_of.
bool single_line(LineSet set) { return std::popcount(set) == 1; }

// The position of the lowest bit is the line number: a set of 1 << 5 gives 5. An empty set would
// give 64, which is no line.
int line_of(LineSet set) { return std::countr_zero(set); }

}  // namespace

// Returns a reference into the static table, so it stays valid. A value without a row gets the
// kNone entry with its empty texts.
const UnitInfo& unit_info(NamedUnit unit) {
  for (const UnitInfo& info : kUnits) {
    if (info.unit == unit) return info;
  }
  return kUnits[0];
}

// Matches the keyword exactly, case included. Keywords of different scale share a kind, so two
// equal kinds mean that units are comparable, not that they are the same; unit_agrees tests the
// latter.
UnitKind kind_of_units(std::string_view keyword) {
  using namespace units;
  constexpr std::pair<std::string_view, UnitKind> kKinds[] = {
      {kUnitless, K::kRatio}, {kPercent, K::kRatio}, {kEnumeration, K::kCode},
      {kDegreeArc, K::kAngle}, {kDecreeArc, K::kAngle}, {kYear, K::kTime}, {kDay, K::kTime},
      {kHour, K::kTime}, {kMinute, K::kTime}, {kMillibar, K::kPressure},
      {kFahrenheit, K::kTemperature}, {kCelsius, K::kTemperature}, {kKelvin, K::kTemperature},
      {kFeetPerSecond, K::kSpeed}, {kMetersPerSecond, K::kSpeed}, {kFeetPerHour, K::kRate},
      {kInchesPerHour, K::kRate}, {kMetersPerHour, K::kRate}, {kMillimetersPerHour, K::kRate},
      {kMillimeter, K::kLength}, {kCentimeter, K::kLength}, {kInch, K::kLength},
      {kFoot, K::kLength}, {kMeter, K::kLength}, {kKilometer, K::kLength}, {kMile, K::kLength},
      {kWattsPerSquareMeter, K::kIrradiance}, {kPoundsPerCubicFoot, K::kDensity},
      {kKilogramsPerCubicMeter, K::kDensity}, {kGramsPerCubicCentimeter, K::kDensity},
  };
  for (const auto& [name, kind] : kKinds) {
    if (name == keyword) return kind;
  }
  return K::kNone;
}

bool unit_agrees(NamedUnit unit, std::string_view keyword) {
  std::string_view own = unit_info(unit).keyword;
  // A unit without a keyword, such as knots, cannot be what a meta file declares, so it agrees
  // with nothing.
  if (own.empty()) return false;
  if (own == keyword) return true;
  if (own == units::kDegreeArc && keyword == units::kDecreeArc) return true;
  // A depth per time step, against the same depth per hour, either way.
  constexpr std::pair<std::string_view, std::string_view> kDepthRates[] = {
      {units::kMillimeter, units::kMillimetersPerHour},
      {units::kInch, units::kInchesPerHour},
      {units::kMeter, units::kMetersPerHour},
      {units::kFoot, units::kFeetPerHour},
  };
  for (const auto& [depth, rate] : kDepthRates) {
    // Only the same depth is paired with its rate: millimetres agree with mm/h, but neither with
    // centimetres nor with in/h.
    if ((own == depth && keyword == rate) || (own == rate && keyword == depth)) return true;
  }
  return false;
}

// Gathers the words, settles one family and one unit, then narrows the family's lines by
// qualifiers and unit. A rejected name returns the default reading, and so does an empty one, so a
// caller cannot tell these apart.
ColumnNameReading read_column_name(std::string_view name) {
  Said said = read_words(split_words(name));
  if (said.unknown) return {};
  std::optional<F> family = settle_family(said.families);
  if (!family) return {};

  // The unit: certain ones, then those that can mean something else where
  // brackets, or a family they fit, settle them.
  std::vector<U> units = said.units;
  // For "TEMP_C" the family is temperature and "c" is accepted if one of its lines takes a
  // temperature unit. "RH (C)" also gets through here because of its brackets and fails later on
  // the lines. "t" has not been settled yet and lends no family, so "T_C" stops here while "T (C)"
  // goes on.
  for (const Said::Weak& weak : said.weak_units) {
    bool fits = *family != F::kNone &&
                lines_measuring(family_entry(*family).lines, unit_info(weak.unit).kind) != 0;
    if (!weak.bracketed && !fits) return {};
    units.push_back(weak.unit);
  }
  std::sort(units.begin(), units.end());
  units.erase(std::unique(units.begin(), units.end()), units.end());
  // The same unit given twice has become one, as in "temp degC (C)"; Celsius beside Fahrenheit
  // leaves two and the name is dropped.
  if (units.size() > 1) return {};
  ColumnNameReading reading;
  if (!units.empty()) reading.unit = units.front();

  // "t" is a temperature only beside a temperature unit or another
  // temperature word.
  if (said.weak_temperature) {
    // "T (C)" has no family yet and becomes a temperature through its unit. This must happen
    // before the kNone test below, which would otherwise return the unit alone.
    bool temperature_unit = unit_info(reading.unit).kind == K::kTemperature;
    if (*family == F::kNone && temperature_unit) {
      family = F::kTemperature;
    } else if (*family != F::kTemperature && *family != F::kDewpoint && *family != F::kSoil &&
               *family != F::kDepression) {
      // Reached by a bare "T", or by "t" beside an unrelated family such as wind.
      return {};
    }
  }
  if (*family == F::kNone) {
    if (!said.qualifiers.empty()) return {};  // "min", "mean" alone
    // Names such as "(mm)" end here with a unit but no parameter: `line` and `fits` stay 0.
    return reading;
  }

  const FamilyLines& entry = family_entry(*family);
  LineSet set = entry.lines;
  for (Q qualifier : said.qualifiers) {
    auto rule = std::find_if(std::begin(kQualified), std::end(kQualified), [&](const QualifiedLines& q) {
      return q.family == *family && q.qualifier == qualifier;
    });
    if (rule != std::end(kQualified)) {
      // Qualifiers that exclude each other, as in "snow depth rate", leave an empty set, which is
      // rejected below.
      set &= rule->lines;
    } else if (qualifier != Q::kMean && qualifier != Q::kTotal) {
      return {};  // a qualifier the family does not take: "wind min"
    }
  }
  // Uses the unit's kind rather than its keyword, so "wind_mph" keeps the wind lines that take a
  // speed although mph has no keyword.
  if (reading.unit != U::kNone) set = lines_measuring(set, unit_info(reading.unit).kind);
  if (set == 0) return {};  // words that disagree: "RH (C)", "max cloud"

  // The line is named outright when one is left. Otherwise the family's plain line is taken if it
  // survived: "temp" still has four lines and settles on the air temperature. For a family whose
  // plain line is 0, the next test can at most store 0 again.
  reading.line = single_line(set) ? line_of(set) : 0;
  if (reading.line == 0 && (set & line_bit(entry.plain_line)) != 0) reading.line = entry.plain_line;
  reading.fits = set;
  // "tmax" may be the one temperature a file has, held as its air temperature.
  bool plain_fits = entry.plain_line != 0 &&
                    (reading.unit == U::kNone ||
                     lines_measuring(line_bit(entry.plain_line), unit_info(reading.unit).kind) != 0);
  // Widens `fits` only; for "tmax", `line` stays on the maximum temperature. The test of
  // plain_line above keeps bit 0, which is no line, out of the set.
  if (plain_fits) reading.fits |= line_bit(entry.plain_line);
  // Covers names such as "wind" or "cloud cover", where several lines remain. The text is a
  // literal from kFamilies, so the view outlives this call.
  if (reading.line == 0) reading.what = entry.what;
  return reading;
}

// These spans look straight into the static tables, so they stay valid for the whole run and
// follow the order of the rows.
std::span<const ParameterWord> parameter_words() { return kParameterWords; }
std::span<const UnitWord> unit_words() { return kUnitWords; }
std::span<const FamilyLines> family_lines() { return kFamilies; }
std::span<const QualifiedLines> qualified_lines() { return kQualified; }

}  // namespace mkmta
