// How the share of values beyond a limit sets a finding's severity and kind.

#include "checker/evaluation/certainty.h"

#include <gtest/gtest.h>

namespace mkmta::check {
namespace {

struct Case {
  std::int64_t beyond, values;
  Severity usual;
  Severity severity;
  Cause cause;
};

constexpr Severity kError = Severity::kError;
constexpr Severity kWarning = Severity::kWarning;

TEST(Certainty, ShareOfTheColumnSetsSeverityAndKind) {
  const Case cases[] = {
      {1, 100, kError, kWarning, Cause::kData},        // one in a hundred: a spike
      {10, 8760, kError, kWarning, Cause::kData},      // a handful in a year
      {2, 100, kError, kError, Cause::kData},          // more than a handful
      {1, 3, kError, kError, Cause::kData},
      {50, 100, kError, kError, Cause::kData},         // half is not most
      {51, 100, kError, kError, Cause::kDescription},  // most: units or column
      {3, 3, kError, kError, Cause::kDescription},
      {5, 1000, kWarning, kWarning, Cause::kData},
      {600, 1000, kWarning, kWarning, Cause::kDescription},
  };
  for (const Case& c : cases) {
    Certainty sure = certainty_of(c.beyond, c.values, c.usual);
    EXPECT_EQ(sure.severity, c.severity) << c.beyond << " of " << c.values;
    EXPECT_EQ(sure.cause, c.cause) << c.beyond << " of " << c.values;
    EXPECT_EQ(sure.note.empty(), c.cause == Cause::kData) << c.beyond << " of " << c.values;
  }
}

}  // namespace
}  // namespace mkmta::check
