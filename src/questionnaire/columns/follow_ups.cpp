/*
 * Asks what some column questions need beyond a plain units question and writes the answers to the
 * metafile. The averaging code and the period length share one loop that repeats past help
 * requests, while the humidity scale has its own loop driven by humidity_units. The scale question
 * needs the integer answer to still hold the accepted humidity column.
 */
#include "questionnaire/columns/follow_ups.h"

#include <type_traits>

#include "dialogue/help_notice.h"
#include "questionnaire/session.h"
#include "questionnaire/units/units.h"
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
                   std::string_view name, Value& value) {
  for (;;) {
    session.console.prompt(prompt);
    if constexpr (std::is_same_v<Value, float>) {
      session.console.read_real(value, name);
    } else {
      session.console.read_integer(value, name);
    }
    // The cast lets a real answer be compared as well; 8888 is exact in a float, so no tolerance
    // is needed.
    if (value != static_cast<Value>(kHelpCode)) return;
    show_help(session.console, topic);
  }
}

}  // namespace

void ask_averaging_period(Session& session) {
  std::int32_t& code = session.answers.integer;
  ask_past_help(session, kAveragingPrompt, help_topic::kAveragingPeriod,
                "Mean Air Temperature AVERAGING PERIOD CODE", code);
  session.meta.write_integer(meta_line::kAveragingPeriod, code, units::kEnumeration);
}

void ask_period(Session& session, std::span<const std::string_view> prompt, int line,
                std::string_view name) {
  float& period = session.answers.real;
  ask_past_help(session, prompt, help_topic::kPeriodLength, name, period);
  // Asked before writing, because the length and its units go into the same record.
  std::string_view units = ask_units(session, kPeriodUnitsQuestion);
  session.meta.write_real(line, period, units);
}

std::string_view humidity_units(std::int32_t scale) {
  switch (scale) {
    case 1:
      return units::kUnitless;
    case 2:
      return units::kPercent;
    default:
      return {};
  }
}

// Inverts humidity_units by trying each scale: the percent keyword does not match at 1, matches at
// 2 and gives 2. A new scale must be added to this list too.
std::int32_t humidity_scale(std::string_view units) {
  for (std::int32_t scale : {1, 2}) {
    if (humidity_units(scale) == units) return scale;
  }
  return 0;
}

void ask_humidity_scale(Session& session) {
  std::int32_t& scale = session.answers.scale;
  for (;;) {
    session.console.prompt(kScalePrompt);
    session.console.read_integer(scale, "Relative Humidity scale");
    // An empty keyword marks a refused scale: 3 yields none and is asked again.
    if (!humidity_units(scale).empty()) break;
    session.console.message("Variable out of range, try again.");
  }
  std::string_view units = humidity_units(scale);
  // The column number is still intact because the scale was read into its own variable.
  session.meta.write_integer(meta_line::kRelativeHumidityColumn, session.answers.integer, units);
}

}  // namespace mkmta
