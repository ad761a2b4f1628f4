/*
 * Turns a one-letter answer into a units keyword. A question pairs prompt lines with a table of
 * letters; ask_units prompts, reads a letter into the session's answers and passes it to
 * match_units, repeating until a keyword comes back. An empty keyword means no match, so a table
 * entry must never carry one. A letter has meaning only within its question: m is meter, minute,
 * mile or millimeter depending on the table.
 */
#include "questionnaire/units.h"

#include "questionnaire/session.h"

namespace mkmta {
namespace {

using Lines = std::string_view;

// The questions defined below hold spans over these arrays, not copies, so the arrays must keep
// static storage.
constexpr Lines kFeetOrMetersPrompt[] = {" Enter the units of measurement, feet or meters..."};
constexpr UnitsChoice kFeetOrMeters[] = {{'m', "EDCS_UNITS_METER"}, {'f', "EDCS_UNITS_FOOT"}};

constexpr Lines kTimeStepPrompt[] = {" Enter the units of measurement, minutes or hours..."};
constexpr UnitsChoice kTimeStep[] = {{'m', "EDCS_UNITS_MINUTE"}, {'h', "EDCS_UNITS_HOUR"}};

constexpr Lines kTemperaturePrompt[] = {
    " Enter the units of measurement, Kelvin or Celsius or Fahrenheit..."};
constexpr UnitsChoice kTemperature[] = {
    {'k', "EDCS_UNITS_KELVIN"},
    {'c', "EDCS_UNITS_DEGREE_CELSIUS"},
    {'f', "EDCS_UNITS_DEGREE_FAHRENHEIT"},
};

constexpr Lines kPeriodPrompt[] = {" Enter the units of measurement, hours or minutes or days..."};
constexpr UnitsChoice kPeriod[] = {
    {'h', "EDCS_UNITS_HOUR"},
    {'m', "EDCS_UNITS_MINUTE"},
    {'d', "EDCS_UNITS_DAY"},
};

constexpr Lines kWindSpeedPrompt[] = {
    " Enter the units of measurement, meters per second or feet per second..."};
constexpr UnitsChoice kWindSpeed[] = {
    {'m', "EDCS_UNITS_METERS_PER_SECOND"},
    {'f', "EDCS_UNITS_FEET_PER_SECOND"},
};

constexpr Lines kRatePrompt[] = {
    " Enter the units of measurement, millimeters per hour-m-",
    " or meters per hour-t-",
    " or inches per hour-i-",
    " feet per hour-f-...",
};
// Millimeters take m in this table, so meters are reached by t: the answer m selects millimeters
// per hour.
constexpr UnitsChoice kRate[] = {
    {'m', "EDCS_UNITS_MILLIMETERS_PER_HOUR"},
    {'t', "EDCS_UNITS_METERS_PER_HOUR"},
    {'i', "EDCS_UNITS_INCHES_PER_HOUR"},
    {'f', "EDCS_UNITS_FEET_PER_HOUR"},
};

// Accumulation and length share their letters but not their prompts.
constexpr UnitsChoice kLength[] = {
    {'m', "EDCS_UNITS_MILLIMETER"}, {'t', "EDCS_UNITS_METER"},
    {'i', "EDCS_UNITS_INCH"},       {'f', "EDCS_UNITS_FOOT"},
    {'c', "EDCS_UNITS_CENTIMETER"},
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
constexpr UnitsChoice kHeight[] = {{'k', "EDCS_UNITS_KILOMETER"}, {'m', "EDCS_UNITS_MILE"}};

constexpr Lines kDensityPrompt[] = {
    " Enter the units of measurement, grams per cm^3",
    " or kilograms per m^3",
    " or pounds per ft^3...",
};
constexpr UnitsChoice kDensity[] = {
    {'g', "EDCS_UNITS_GRAMS_PER_CUBIC_CENTIMETER"},
    {'k', "EDCS_UNITS_KILOGRAMS_PER_CUBIC_METER"},
    {'p', "EDCS_UNITS_POUNDS_PER_CUBIC_FOOT"},
};

constexpr Lines kDistancePrompt[] = {" Enter the units of measurement, miles or kilometers..."};
constexpr UnitsChoice kDistance[] = {{'m', "EDCS_UNITS_MILE"}, {'k', "EDCS_UNITS_KILOMETER"}};

// Handles a to z only and ignores the locale. For m it computes 'm' - 'a' + 'A', which is M; the
// sum is an int, hence the cast.
char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

// Elevation and instrument height share one prompt and one table, so an edit to either array
// changes both questions.
const UnitsQuestion kElevationUnits{kFeetOrMetersPrompt, kFeetOrMeters};
const UnitsQuestion kTimeStepUnits{kTimeStepPrompt, kTimeStep};
const UnitsQuestion kInstrumentHeightUnits{kFeetOrMetersPrompt, kFeetOrMeters};
const UnitsQuestion kTemperatureUnitsQuestion{kTemperaturePrompt, kTemperature};
const UnitsQuestion kPeriodUnitsQuestion{kPeriodPrompt, kPeriod};
const UnitsQuestion kWindSpeedUnitsQuestion{kWindSpeedPrompt, kWindSpeed};
const UnitsQuestion kRateUnitsQuestion{kRatePrompt, kRate};
const UnitsQuestion kAccumulationUnitsQuestion{kAccumulationPrompt, kLength};
const UnitsQuestion kHeightUnitsQuestion{kHeightPrompt, kHeight};
const UnitsQuestion kLengthUnitsQuestion{kLengthPrompt, kLength};
const UnitsQuestion kDensityUnitsQuestion{kDensityPrompt, kDensity};
const UnitsQuestion kDistanceUnitsQuestion{kDistancePrompt, kDistance};

// The first match wins, so a letter repeated within a table would make its later entry
// unreachable. Raising the table's letter lets both m and M match the entry m. The returned view
// refers to a string literal and stays valid after the call.
std::string_view match_units(const UnitsQuestion& question, char letter) {
  for (const UnitsChoice& choice : question.choices) {
    if (letter == ascii_upper(choice.letter) || letter == choice.letter) return choice.keyword;
  }
  return {};
}

std::string_view ask_units(Session& session, const UnitsQuestion& question) {
  for (;;) {
    session.console.prompt(question.prompt);
    // The letter lands in the shared answers and is still there after the function returns.
    session.console.read_char(session.answers.unit_letter);
    std::string_view keyword = match_units(question, session.answers.unit_letter);
    // The only way out of the loop: any letter outside the table leads to the message and a fresh
    // prompt.
    if (!keyword.empty()) return keyword;
    session.console.message("Wrong units, try again.");
  }
}

}  // namespace mkmta
