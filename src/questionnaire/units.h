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

// A units question: its prompt lines and its letters, in the order tested.
struct UnitsQuestion {
  std::span<const std::string_view> prompt;
  std::span<const UnitsChoice> choices;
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

// Asks `question` until a letter of its table is given ("Wrong units, try
// again." otherwise) and returns that letter's units keyword.
std::string_view ask_units(Session& session, const UnitsQuestion& question);

}  // namespace mkmta
