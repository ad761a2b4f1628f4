/*
 * Puts the extra questions that follow certain column questions and records what they yield. Two
 * of them run through ask_past_help, which repeats the prompt after each help request; the
 * humidity scale loops by itself until it gets a valid choice. Answers pass through the session's
 * shared variables, so each function depends on what was read last.
 */
#include "questionnaire/follow_ups.h"

#include <type_traits>

#include "help/help.h"
#include "questionnaire/session.h"
#include "questionnaire/units.h"
#include "help/help_topic_ids.h"
#include "metafile/catalogue.h"
#include "metafile/units_keywords.h"

namespace mkmta {
namespace {

constexpr Lines kAveragingPrompt[] = {
    " Enter the Mean Air Temperature AVERAGING PERIOD CODE. See the associated",
    " help menu...",
};

constexpr Lines kScalePrompt[] = {
    " If the Relative Humidity values are between 0 and 1: enter 1.",
    " If the Relative Humidity values are between 0 and 100: enter 2...",
};

// Asks `prompt` into `value` until the answer is no request for help,
// showing help topic `topic` for each request.
template <typename Value>
void ask_past_help(Session& session, std::span<const std::string_view> prompt, int topic,
                   Value& value) {
  for (;;) {
    session.console.prompt(prompt);
    if constexpr (std::is_same_v<Value, float>) {
      session.console.read_real(value);
    } else {
      session.console.read_integer(value);
    }
    // Comparing in the answer's own type lets one loop serve codes and lengths: 8888 shows the
    // topic and asks again, 12 returns.
    if (value != static_cast<Value>(kHelpCode)) return;
    show_help(session.console, topic);
  }
}

}  // namespace

void ask_averaging_period(Session& session) {
  // This replaces the column number in the integer answer, so that number must be recorded before
  // the call.
  std::int32_t& code = session.answers.integer;
  ask_past_help(session, kAveragingPrompt, help_topic::kAveragingPeriod, code);
  session.meta.write_integer(meta_line::kAveragingPeriod, code, units::kEnumeration);
}

void ask_period(Session& session, std::span<const std::string_view> prompt, int line) {
  float& period = session.answers.real;
  ask_past_help(session, prompt, help_topic::kPeriodLength, period);
  std::string_view units = ask_units(session, kPeriodUnitsQuestion);
  session.meta.write_real(line, period, units);
}

void ask_humidity_scale(Session& session) {
  std::int32_t& scale = session.answers.scale;
  for (;;) {
    session.console.prompt(kScalePrompt);
    session.console.read_integer(scale);
    // Only 1 and 2 leave the loop, so the choice of units below can take any value other than 1 as
    // percent.
    if (scale == 1 || scale == 2) break;
    session.console.message("Variable out of range, try again.");
  }
  std::string_view units = scale == 1 ? units::kUnitless : units::kPercent;
  // The integer answer must still hold the humidity column here, which is why the scale has a
  // variable of its own.
  session.meta.write_integer(meta_line::kRelativeHumidityColumn, session.answers.integer, units);
}

}  // namespace mkmta
