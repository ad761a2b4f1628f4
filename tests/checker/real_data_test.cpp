// Real observations with the meta files mkmta wrote for them (see
// tests/fixtures/real/README.md): the checker must find nothing wrong, and
// read every assigned column on every row.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "checker/report/check_report.h"
#include "support/check_texts.h"
#include "support/temp_dir.h"

namespace mkmta {
namespace {

struct RealFixture {
  std::string name;  // tests/fixtures/real/<name>.mta and .met
  int rows;
  int columns_read;
  int step_seconds = 3600;
};

const RealFixture kFixtures[] = {
    // Seattle hourly normals for January: one row an hour from 1 January
    // 01:00 to 1 February 00:00, 31 days of 24 hours. Year, day, hour,
    // pressure, air temperature, wind speed.
    {"seattle", 31 * 24, 6},
    // Greensboro TMY3, June: one row an hour from 1 June 01:00 to 30 June
    // 24:00, 30 days of 24 hours. Year, day, hour, global, direct and
    // diffuse shortwave, air and dewpoint temperature, relative humidity,
    // pressure, wind direction and speed, visibility.
    {"greensboro", 30 * 24, 13},
    // The same June as daily means: one row a day, 1 to 30 June, no hour
    // column. Year, day, global, direct and diffuse shortwave.
    {"greensboro_daily", 30, 5, 24 * 3600},
};

TEST(RealData, ChecksClean) {
  for (const RealFixture& fixture : kFixtures) {
    SCOPED_TRACE(fixture.name);
    std::string meta = test::fixture("real/" + fixture.name + ".mta");
    std::string met = test::fixture("real/" + fixture.name + ".met");
    check::CheckReport report = test::check_texts(meta, met);
    test::expect_findings(report, {});
    ASSERT_TRUE(report.met.has_value());
    // Two header lines, then one row a step.
    EXPECT_EQ(report.met->header_lines, 2);
    EXPECT_EQ(report.met->rows, fixture.rows);
    EXPECT_EQ(report.met->declared_step_seconds, fixture.step_seconds);
    EXPECT_EQ(report.met->observed_step_seconds, fixture.step_seconds);
    // Each assigned column read on every row, none missing.
    int read = 0;
    for (const check::ParameterRow& row : report.parameters) {
      if (row.column < 1) continue;
      ++read;
      EXPECT_EQ(row.count, fixture.rows) << row.keyword;
      EXPECT_EQ(row.missing, 0) << row.keyword;
      EXPECT_EQ(row.status.rfind("ok", 0), 0u) << row.keyword << ": " << row.status;
    }
    EXPECT_EQ(read, fixture.columns_read);
  }
}

// The rows read eight or four fields at a time where the processor can, or
// one at a time: the same report to the byte.
TEST(RealData, SameReportWithOrWithoutTheWideReader) {
  for (const RealFixture& fixture : kFixtures) {
    SCOPED_TRACE(fixture.name);
    std::string meta = test::fixture("real/" + fixture.name + ".mta");
    std::string met = test::fixture("real/" + fixture.name + ".met");
    std::string json[3];
    const int lanes[] = {0, 4, 8};
    for (int i = 0; i < 3; ++i) {
      check::ScanOptions options;
      options.wide_lanes = lanes[i];
      std::ostringstream out;
      check::write_json_report(test::check_texts(meta, met, options), out);
      json[i] = out.str();
    }
    EXPECT_EQ(json[1], json[0]);
    EXPECT_EQ(json[2], json[0]);
  }
}

}  // namespace
}  // namespace mkmta
