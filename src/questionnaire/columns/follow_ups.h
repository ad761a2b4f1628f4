#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace mkmta {

struct Session;

// The questions that follow some column questions besides a units question.

// The SEDRIS code of the mean temperature's averaging period, read into the
// integer answer; 8888 shows its help, any other integer is recorded.
void ask_averaging_period(Session& session);

// The length of the minimum's or maximum's period (a real answer; 8888 shows
// its help), then its units; writes catalogue line `line`. `name` names the
// question in diagnostics.
void ask_period(Session& session, std::span<const std::string_view> prompt, int line,
                std::string_view name = {});

// The relative humidity scale, read into its own variable: 1 records the
// column as unitless, 2 as percent, anything else is refused.
void ask_humidity_scale(Session& session);

// The units keyword a scale answer records: 1 unitless, 2 percent; empty for
// any other answer, which the scale question refuses.
std::string_view humidity_units(std::int32_t scale);

// The scale answer that records `units`; 0 when none does.
std::int32_t humidity_scale(std::string_view units);

}  // namespace mkmta
