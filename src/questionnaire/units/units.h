#pragma once

#include <span>
#include <string_view>

namespace mkmta {

struct Session;

// One accepted letter of a units question (lower case; the upper case is
// accepted too) and the units keyword it selects.
struct UnitsChoice {
  char letter;
  std::string_view keyword;
};

// A units question: its prompt lines, its letters in the order tested, and
// its short name for diagnostics.
struct UnitsQuestion {
  std::span<const std::string_view> prompt;
  std::span<const UnitsChoice> choices;
  std::string_view name = {};
};

extern const UnitsQuestion kElevationUnits;
extern const UnitsQuestion kTimeStepUnits;
extern const UnitsQuestion kInstrumentHeightUnits;
extern const UnitsQuestion kTemperatureUnitsQuestion;
extern const UnitsQuestion kPeriodUnitsQuestion;
extern const UnitsQuestion kWindSpeedUnitsQuestion;
extern const UnitsQuestion kRateUnitsQuestion;
extern const UnitsQuestion kAccumulationUnitsQuestion;
extern const UnitsQuestion kHeightUnitsQuestion;
extern const UnitsQuestion kLengthUnitsQuestion;
extern const UnitsQuestion kDensityUnitsQuestion;
extern const UnitsQuestion kDistanceUnitsQuestion;

// The keyword `letter` selects in `question`, or empty when it selects none.
std::string_view match_units(const UnitsQuestion& question, char letter);

// The keyword selected by `letter`, the unit letter read from `answer`:
// when the first word of `answer` is a word that names a unit (two letters
// or more, see units_words.h), only if it names the unit the letter selects;
// otherwise (one letter, a word naming no known unit, or a null answer that
// kept an earlier letter) by the letter alone. Empty when refused.
std::string_view match_units(const UnitsQuestion& question, char letter,
                             std::string_view answer);

// Asks `question` until an answer selects a units keyword ("Wrong units, try
// again." otherwise) and returns that keyword.
std::string_view ask_units(Session& session, const UnitsQuestion& question);

}  // namespace mkmta
