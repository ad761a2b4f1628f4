#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>

#include "dialogue/answer_state.h"

namespace mkmta {

struct Session;
struct UnitsQuestion;

// Which answer variable a site question reads.
enum class SiteTarget { kInteger, kReal, kDataColumns, kPositions };

struct SiteQuestion {
  std::span<const std::string_view> prompt;
  std::string_view name;  // short, for diagnostics
  SiteTarget target;
  int help_topic;
  // Questions 1 and 2 also show their help for any answer above 99.
  bool help_above_99 = false;
  // Latitude and longitude: the largest absolute value accepted (0: none)
  // and the message for a value beyond it, which follows even the help text.
  float range_limit = 0;
  std::string_view range_message = {};
  const UnitsQuestion* units = nullptr;  // asked after the value; null for none
  int line = 0;                          // the catalogue line written
  std::string_view fixed_units = {};

  bool asks_help(std::int32_t answer) const {
    return answer == kHelpCode || (help_above_99 && answer > 99);
  }
  bool asks_help(float answer) const { return answer == kHelpCodeReal; }
  bool out_of_range(float answer) const {
    return range_limit > 0 && std::fabs(answer) > range_limit;
  }
};

// The site question that writes catalogue line `line`; null for lines the
// site section does not write.
const SiteQuestion* site_question(int line);

// The thirteen questions about the data set and the site, their records, the
// separator record and the notice that opens the column questions.
void site_section(Session& session);

}  // namespace mkmta
