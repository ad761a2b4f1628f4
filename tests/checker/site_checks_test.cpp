// Site checks on meta and met files built from the Greensboro fixture's
// values (36.10 N, -79.95, 5 h behind Greenwich, 273 m, pressure near
// 980 hPa), each with one seeded fault.

#include "checker/evaluation/site_checks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/check_texts.h"

namespace mkmta::check {
namespace {

namespace line = meta_line;

using test::ExpectedFinding;
using test::expect_findings;
using test::MetaEdit;

constexpr Severity kWarning = Severity::kWarning;
constexpr Source kMeta = Source::kMeta;

// The Greensboro site.
const std::vector<MetaEdit> kGreensboro = {
    {line::kLatitude, 36.10},
    {line::kLongitude, -79.95},
    {line::kElevation, 273, units::kMeter},
    {line::kTimeOffset, -5},
};

struct Case {
  std::string name;
  std::vector<MetaEdit> edits;        // after the Greensboro site's
  std::optional<std::string> met;     // none: the meta file alone
  std::vector<ExpectedFinding> findings;
};

CheckReport check(const Case& c) {
  std::vector<MetaEdit> edits = kGreensboro;
  edits.insert(edits.end(), c.edits.begin(), c.edits.end());
  std::string meta = test::meta_with(edits);
  if (!c.met) return test::check_texts(meta);
  return test::check_texts(meta, *c.met);
}

void run(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expect_findings(check(c), c.findings);
  }
}

TEST(SiteChecks, LongitudeAgainstTimeOffset) {
  run({
      {"Greensboro as it is", {}, std::nullopt, {}},
      {"kept in UTC", {{line::kTimeOffset, 0}}, std::nullopt, {}},
      {"zone 3 h from longitude/15, same sign", {{line::kTimeOffset, -8}}, std::nullopt, {}},
      {"longitude sign flipped", {{line::kLongitude, 79.95}}, std::nullopt,
       {{kWarning, kMeta, 6,
         "GMT-LOCAL_TIME is -5.0 h, but the longitude is 79.95: the longitude's sign or the "
         "offset's sign is likely wrong"}}},
      {"offset sign flipped", {{line::kTimeOffset, 5}}, std::nullopt,
       {{kWarning, kMeta, 6,
         "GMT-LOCAL_TIME is 5.0 h, but the longitude is -79.95: the longitude's sign or the "
         "offset's sign is likely wrong"}}},
      // Signs that disagree within 3 h of longitude/15: near Greenwich.
      {"west of Greenwich, zone 1 h east", {{line::kLongitude, -5}, {line::kTimeOffset, 1}},
       std::nullopt, {}},
      {"on the date line", {{line::kLongitude, 180}, {line::kTimeOffset, -7}}, std::nullopt, {}},
      // Across the date line: Samoa keeps 13 h east at 171.75 W.
      {"Samoa", {{line::kLongitude, -171.75}, {line::kTimeOffset, 13}}, std::nullopt, {}},
  });
}

}  // namespace
}  // namespace mkmta::check
