#include "questionnaire/units/units_words.h"

#include <algorithm>

#include "metafile/units_keywords.h"

namespace mkmta {
namespace {

using Keywords = std::string_view;

constexpr Keywords kMeter[] = {units::kMeter, units::kMetersPerSecond, units::kMetersPerHour};
constexpr Keywords kFoot[] = {units::kFoot, units::kFeetPerSecond, units::kFeetPerHour};
constexpr Keywords kMillimeter[] = {units::kMillimeter, units::kMillimetersPerHour};
constexpr Keywords kInch[] = {units::kInch, units::kInchesPerHour};
constexpr Keywords kCentimeter[] = {units::kCentimeter};
constexpr Keywords kKilometer[] = {units::kKilometer};
constexpr Keywords kMile[] = {units::kMile};
constexpr Keywords kMinute[] = {units::kMinute};
constexpr Keywords kHour[] = {units::kHour};
constexpr Keywords kDay[] = {units::kDay};
constexpr Keywords kKelvin[] = {units::kKelvin};
constexpr Keywords kCelsius[] = {units::kCelsius};
constexpr Keywords kFahrenheit[] = {units::kFahrenheit};
constexpr Keywords kMetersPerSecond[] = {units::kMetersPerSecond};
constexpr Keywords kFeetPerSecond[] = {units::kFeetPerSecond};
constexpr Keywords kGram[] = {units::kGramsPerCubicCentimeter};
constexpr Keywords kKilogram[] = {units::kKilogramsPerCubicMeter};
constexpr Keywords kPound[] = {units::kPoundsPerCubicFoot};
constexpr std::span<const Keywords> kOfferedNowhere = {};

// Words that name units: singular, plural, British spelling and the usual
// symbols, plus common units that no question offers. Words are written in
// lower case and compared without regard to case: among words of two or
// more letters no symbol in use here changes its meaning with case (mm is
// never megametres, MB never megabytes, KM and Km are kilometres). The
// symbols whose case does matter are single letters (K kelvin, k kilo, m
// metre, M mega); a one-letter answer never reaches this table and keeps the
// first-letter rule of its question.
constexpr UnitsWord kUnitsWords[] = {
    // Lengths and distances.
    {"meter", kMeter}, {"meters", kMeter}, {"metre", kMeter}, {"metres", kMeter},
    {"feet", kFoot}, {"foot", kFoot}, {"ft", kFoot},
    {"millimeter", kMillimeter}, {"millimeters", kMillimeter}, {"millimetre", kMillimeter},
    {"millimetres", kMillimeter}, {"mm", kMillimeter},
    {"centimeter", kCentimeter}, {"centimeters", kCentimeter}, {"centimetre", kCentimeter},
    {"centimetres", kCentimeter}, {"cm", kCentimeter},
    {"inch", kInch}, {"inches", kInch}, {"in", kInch},
    {"kilometer", kKilometer}, {"kilometers", kKilometer}, {"kilometre", kKilometer},
    {"kilometres", kKilometer}, {"km", kKilometer}, {"kms", kKilometer},
    {"mile", kMile}, {"miles", kMile}, {"mi", kMile},
    {"yard", kOfferedNowhere}, {"yards", kOfferedNowhere}, {"yd", kOfferedNowhere},
    {"yds", kOfferedNowhere}, {"kft", kOfferedNowhere}, {"nmi", kOfferedNowhere},
    // Times.
    {"minute", kMinute}, {"minutes", kMinute}, {"min", kMinute}, {"mins", kMinute},
    {"hour", kHour}, {"hours", kHour}, {"hr", kHour}, {"hrs", kHour},
    {"day", kDay}, {"days", kDay},
    {"second", kOfferedNowhere}, {"seconds", kOfferedNowhere}, {"sec", kOfferedNowhere},
    {"secs", kOfferedNowhere}, {"week", kOfferedNowhere}, {"weeks", kOfferedNowhere},
    {"month", kOfferedNowhere}, {"months", kOfferedNowhere}, {"year", kOfferedNowhere},
    {"years", kOfferedNowhere}, {"yr", kOfferedNowhere}, {"yrs", kOfferedNowhere},
    // Temperatures.
    {"kelvin", kKelvin}, {"kelvins", kKelvin}, {"degk", kKelvin},
    {"celsius", kCelsius}, {"centigrade", kCelsius}, {"degc", kCelsius},
    {"fahrenheit", kFahrenheit}, {"degf", kFahrenheit},
    {"deg", kOfferedNowhere}, {"degree", kOfferedNowhere}, {"degrees", kOfferedNowhere},
    // Speeds.
    {"mps", kMetersPerSecond}, {"fps", kFeetPerSecond},
    {"mph", kOfferedNowhere}, {"kph", kOfferedNowhere}, {"kmh", kOfferedNowhere},
    {"knot", kOfferedNowhere}, {"knots", kOfferedNowhere}, {"kt", kOfferedNowhere},
    {"kts", kOfferedNowhere}, {"kn", kOfferedNowhere},
    // Pressures: the pressure column always records millibars, asked nowhere.
    {"mb", kOfferedNowhere}, {"mbar", kOfferedNowhere}, {"millibar", kOfferedNowhere},
    {"millibars", kOfferedNowhere}, {"hpa", kOfferedNowhere}, {"hectopascal", kOfferedNowhere},
    {"hectopascals", kOfferedNowhere}, {"pa", kOfferedNowhere}, {"pascal", kOfferedNowhere},
    {"pascals", kOfferedNowhere}, {"kpa", kOfferedNowhere}, {"inhg", kOfferedNowhere},
    {"atm", kOfferedNowhere}, {"bar", kOfferedNowhere},
    // Masses, as the first word of a density.
    {"gram", kGram}, {"grams", kGram}, {"gramme", kGram}, {"grammes", kGram},
    {"kilogram", kKilogram}, {"kilograms", kKilogram}, {"kilogramme", kKilogram},
    {"kilogrammes", kKilogram}, {"kg", kKilogram}, {"kgs", kKilogram},
    {"pound", kPound}, {"pounds", kPound}, {"lb", kPound}, {"lbs", kPound},
};

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_word(std::string_view typed, std::string_view known) {
  return std::equal(typed.begin(), typed.end(), known.begin(), known.end(),
                    [](char a, char b) { return ascii_lower(a) == b; });
}

}  // namespace

const UnitsWord* find_units_word(std::string_view word) {
  if (word.size() < 2) return nullptr;
  for (const UnitsWord& known : kUnitsWords) {
    if (same_word(word, known.word)) return &known;
  }
  return nullptr;
}

std::span<const UnitsWord> units_words() { return kUnitsWords; }

}  // namespace mkmta
