#pragma once

// How sure a count of values beyond a limit makes the checker, and of what:
// most of a column beyond it points at the meta file's description (units,
// column), a handful in an otherwise plausible column at the data itself.

#include <cstdint>
#include <string_view>

#include "checker/report/finding.h"

namespace mkmta::check {

struct Certainty {
  Severity severity;
  Cause cause;
  std::string_view note;  // added to the message; empty when nothing to add
};

// `beyond` of `values` lie beyond a limit whose findings are usually of
// severity `usual`. One in a hundred or fewer is a warning about the data.
constexpr Certainty certainty_of(std::int64_t beyond, std::int64_t values, Severity usual) {
  if (beyond * 2 > values) {
    return {usual, Cause::kDescription,
            ": most of the column is beyond it; are its units or its column wrong?"};
  }
  if (beyond * 100 <= values) return {Severity::kWarning, Cause::kData, {}};
  return {usual, Cause::kData, {}};
}

}  // namespace mkmta::check
