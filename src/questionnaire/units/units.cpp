/*
 * Turns a typed units answer into a units keyword, checking the whole first word as well as the
 * letter. ask_units reads an answer, which yields both a letter and the text; match_units looks
 * the letter up in the question's table and then lets find_units_word object if the word names a
 * different unit. An empty keyword signals refusal and makes ask_units prompt again, so no table
 * entry may have an empty keyword.
 */
#include "questionnaire/units/units.h"

#include <algorithm>

#include "metafile/units_keywords.h"
#include "questionnaire/session.h"
#include "questionnaire/units/units_words.h"

namespace mkmta {
namespace {

// The units prompts and their letters. Prompts are reproduced byte for byte
// as users know them, odd punctuation ("-m-", "hour-f-...") included.

constexpr Lines kFeetOrMetersPrompt[] = {" Enter the units of measurement, feet or meters..."};
// These tables and the word list draw on the same keyword constants, and the check of a typed word
// against the selected keyword depends on the two agreeing.
constexpr UnitsChoice kFeetOrMeters[] = {{'m', units::kMeter}, {'f', units::kFoot}};

constexpr Lines kTimeStepPrompt[] = {" Enter the units of measurement, minutes or hours..."};
constexpr UnitsChoice kTimeStep[] = {{'m', units::kMinute}, {'h', units::kHour}};

constexpr Lines kTemperaturePrompt[] = {
    " Enter the units of measurement, Kelvin or Celsius or Fahrenheit..."};
constexpr UnitsChoice kTemperature[] = {
    {'k', units::kKelvin},
    {'c', units::kCelsius},
    {'f', units::kFahrenheit},
};

constexpr Lines kPeriodPrompt[] = {" Enter the units of measurement, hours or minutes or days..."};
constexpr UnitsChoice kPeriod[] = {
    {'h', units::kHour},
    {'m', units::kMinute},
    {'d', units::kDay},
};

constexpr Lines kWindSpeedPrompt[] = {
    " Enter the units of measurement, meters per second or feet per second..."};
constexpr UnitsChoice kWindSpeed[] = {
    {'m', units::kMetersPerSecond},
    {'f', units::kFeetPerSecond},
};

constexpr Lines kRatePrompt[] = {
    " Enter the units of measurement, millimeters per hour-m-",
    " or meters per hour-t-",
    " or inches per hour-i-",
    " feet per hour-f-...",
};
// Because m means millimeters here, the word meters is refused at this question when its letter is
// m; the answer for meters per hour is t.
constexpr UnitsChoice kRate[] = {
    {'m', units::kMillimetersPerHour},
    {'t', units::kMetersPerHour},
    {'i', units::kInchesPerHour},
    {'f', units::kFeetPerHour},
};

// Accumulation and length share their letters but not their prompts.
constexpr UnitsChoice kLength[] = {
    {'m', units::kMillimeter}, {'t', units::kMeter},
    {'i', units::kInch},       {'f', units::kFoot},
    {'c', units::kCentimeter},
};
constexpr Lines kAccumulationPrompt[] = {
    " Enter the units of measurement, millimeters-m-",
    " or meters-t- or inches-i-",
    " or feet-f-",
    " or centimeters-c-...",
};
constexpr Lines kLengthPrompt[] = {
    " Enter the units of measurement, millimeters-m-",
    " or meters-t-",
    " or inches-i-",
    " or feet-f-",
    " or centimeters-c-...",
};

constexpr Lines kHeightPrompt[] = {" Enter the units of measurement, kilometers or miles..."};
constexpr UnitsChoice kHeight[] = {{'k', units::kKilometer}, {'m', units::kMile}};

constexpr Lines kDensityPrompt[] = {
    " Enter the units of measurement, grams per cm^3",
    " or kilograms per m^3",
    " or pounds per ft^3...",
};
constexpr UnitsChoice kDensity[] = {
    {'g', units::kGramsPerCubicCentimeter},
    {'k', units::kKilogramsPerCubicMeter},
    {'p', units::kPoundsPerCubicFoot},
};

constexpr Lines kDistancePrompt[] = {" Enter the units of measurement, miles or kilometers..."};
constexpr UnitsChoice kDistance[] = {{'m', units::kMile}, {'k', units::kKilometer}};

// Plain ASCII arithmetic, independent of the locale; characters outside a to z come back
// unchanged.
char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

// The site question table stores only the addresses of some of these objects, so it does not
// depend on which file is initialized first. Questions that share a prompt and table still differ
// in the name passed to the console.
const UnitsQuestion kElevationUnits{kFeetOrMetersPrompt, kFeetOrMeters, "site elevation units"};
const UnitsQuestion kTimeStepUnits{kTimeStepPrompt, kTimeStep, "data time step units"};
const UnitsQuestion kInstrumentHeightUnits{kFeetOrMetersPrompt, kFeetOrMeters, "instrument height units"};
const UnitsQuestion kTemperatureUnitsQuestion{kTemperaturePrompt, kTemperature, "temperature units"};
const UnitsQuestion kPeriodUnitsQuestion{kPeriodPrompt, kPeriod, "period units"};
const UnitsQuestion kWindSpeedUnitsQuestion{kWindSpeedPrompt, kWindSpeed, "wind speed units"};
const UnitsQuestion kRateUnitsQuestion{kRatePrompt, kRate, "precipitation rate units"};
const UnitsQuestion kAccumulationUnitsQuestion{kAccumulationPrompt, kLength, "precipitation accumulation units"};
const UnitsQuestion kHeightUnitsQuestion{kHeightPrompt, kHeight, "cloud height units"};
const UnitsQuestion kLengthUnitsQuestion{kLengthPrompt, kLength, "length units"};
const UnitsQuestion kDensityUnitsQuestion{kDensityPrompt, kDensity, "snow density units"};
const UnitsQuestion kDistanceUnitsQuestion{kDistancePrompt, kDistance, "visibility distance units"};

// Tests the letter alone, in table order. It accepts either case by comparing with the entry's
// letter both raised and as written.
std::string_view match_units(const UnitsQuestion& question, char letter) {
  for (const UnitsChoice& choice : question.choices) {
    if (letter == ascii_upper(choice.letter) || letter == choice.letter) return choice.keyword;
  }
  return {};
}

// The word can only veto the letter's choice, never select another unit. At the elevation
// question, with letter m, "meters" gives the meter keyword, "mm" is refused because its keywords
// are millimeter ones, and "metric" is not in the word list, so m decides.
std::string_view match_units(const UnitsQuestion& question, char letter,
                             std::string_view answer) {
  std::string_view keyword = match_units(question, letter);
  // Cuts at the first blank or tab, so "meters per second" is looked up as "meters", whose
  // keywords include the speed. Without a blank, find_first_of gives npos and substr keeps the
  // whole answer.
  const UnitsWord* word = find_units_word(answer.substr(0, answer.find_first_of(" \t")));
  if (keyword.empty() || word == nullptr) return keyword;
  bool names_it = std::find(word->keywords.begin(), word->keywords.end(), keyword) !=
                  word->keywords.end();
  // A known word with no keywords, such as "mph", always ends up refused here, even though its
  // letter m is valid for wind speed.
  return names_it ? keyword : std::string_view();
}

std::string_view ask_units(Session& session, const UnitsQuestion& question) {
  for (;;) {
    session.console.prompt(question.prompt);
    // A null answer keeps the letter already in unit_letter, which may come from an earlier
    // question: an m given for meters would then select minutes at the time step.
    std::string_view answer =
        session.console.read_word(session.answers.unit_letter, question.name);
    std::string_view keyword = match_units(question, session.answers.unit_letter, answer);
    if (!keyword.empty()) return keyword;
    session.console.message("Wrong units, try again.");
  }
}

}  // namespace mkmta
