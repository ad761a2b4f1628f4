// A month of real observations (Seattle hourly normals for January, see
// tests/fixtures/real/README.md) with the meta file mkmta wrote for it: the
// checker must find nothing wrong, and read every row.

#include <gtest/gtest.h>

#include <string>

#include "support/check_texts.h"
#include "support/temp_dir.h"

namespace mkmta {
namespace {

TEST(RealData, SeattleJanuaryChecksClean) {
  std::string meta = test::fixture("real/seattle.mta");
  std::string met = test::fixture("real/seattle.met");
  check::CheckReport report = test::check_texts(meta, met);
  test::expect_findings(report, {});
  ASSERT_TRUE(report.met.has_value());
  // Two header lines, then one row an hour from 1 January 01:00 to
  // 1 February 00:00: 31 days of 24 hours.
  EXPECT_EQ(report.met->header_lines, 2);
  EXPECT_EQ(report.met->rows, 31 * 24);
  EXPECT_EQ(report.met->declared_step_seconds, 3600);
  EXPECT_EQ(report.met->observed_step_seconds, 3600);
  // Year, day, hour, pressure, air temperature, wind speed: each read on
  // every row, none missing.
  int read = 0;
  for (const check::ParameterRow& row : report.parameters) {
    if (row.column < 1) continue;
    ++read;
    EXPECT_EQ(row.count, 31 * 24) << row.keyword;
    EXPECT_EQ(row.missing, 0) << row.keyword;
    EXPECT_EQ(row.status.rfind("ok", 0), 0u) << row.keyword << ": " << row.status;
  }
  EXPECT_EQ(read, 6);
}

}  // namespace
}  // namespace mkmta
