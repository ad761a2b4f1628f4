#pragma once

// Helpers for the mkmta-check tests: meta files built record by record with
// the writer's own formatting, and checks run in memory.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checker/evaluation/check_run.h"
#include "checker/scan/scan_engine.h"
#include "metafile/catalogue.h"
#include "metafile/records/record_writer.h"
#include "metafile/units_keywords.h"
#include "support/memory_files.h"

namespace mkmta::test {

// A complete, valid meta file: one header line, hourly steps, missing flag
// -999, three observations, five data columns (year, day, hour, air
// temperature in Celsius, pressure in millibars), one position, first year
// 2001. Every other column line holds -901.
class MetaText {
 public:
  MetaText() {
    for (int line = 1; line <= kCatalogueLines; ++line) {
      const CatalogueLine& entry = catalogue_line(line);
      if (!entry.units.empty()) values_[line] = {-901, entry.units.front()};
    }
    set(meta_line::kHeaderLines, 1);
    set(meta_line::kSubHeaderLines, 0);
    set(meta_line::kLatitude, 38.5);
    set(meta_line::kLongitude, -104.25);
    set(meta_line::kElevation, 1655, units::kMeter);
    set(meta_line::kTimeOffset, -7);
    set(meta_line::kTimeStep, 60, units::kMinute);
    set(meta_line::kMissingFlag, -999);
    set(meta_line::kObservations, 3);
    set(meta_line::kDataColumns, 5);
    set(meta_line::kPositions, 1);
    set(meta_line::kInstrumentHeight, 10, units::kMeter);
    set(meta_line::kFirstYear, 2001);
    set(meta_line::kYearColumn, 1);
    set(meta_line::kDayColumn, 2);
    set(meta_line::kHourColumn, 3);
    set(meta_line::kAirTemperatureColumn, 4, units::kCelsius);
    set(meta_line::kPressureColumn, 5);
    set(meta_line::kAveragingPeriod, 13);
    set(meta_line::kMinimumPeriod, 24, units::kHour);
    set(meta_line::kMaximumPeriod, 24, units::kHour);
  }

  // Line `line` holds `value`, with `units` when given.
  MetaText& set(int line, double value, std::string_view units = {}) {
    values_[static_cast<std::size_t>(line)].value = value;
    if (!units.empty()) values_[static_cast<std::size_t>(line)].units = units;
    return *this;
  }

  // The file as the record writer writes it.
  std::string text() const {
    MemoryFileSystem files;
    MetaFile meta(files.create("site.mta"));
    for (int line = 1; line <= kCatalogueLines; ++line) {
      const Value& value = values_[static_cast<std::size_t>(line)];
      switch (catalogue_line(line).kind) {
        case ValueKind::kSeparator:
          meta.write_separator();
          break;
        case ValueKind::kInteger:
          meta.write_integer(line, static_cast<std::int32_t>(value.value), value.units);
          break;
        case ValueKind::kReal1:
        case ValueKind::kReal2:
          meta.write_real(line, static_cast<float>(value.value), value.units);
          break;
      }
    }
    meta.close();
    return files.content("site.mta");
  }

 private:
  struct Value {
    double value = 0;
    std::string_view units;
  };
  std::array<Value, kCatalogueLines + 1> values_{};
};

// A change to one line of the valid meta file.
struct MetaEdit {
  int line;
  double value;
  std::string_view units = {};
};

inline std::string meta_with(const std::vector<MetaEdit>& edits) {
  MetaText meta;
  for (const MetaEdit& edit : edits) meta.set(edit.line, edit.value, edit.units);
  return meta.text();
}

// `text` with `from` replaced by `to` on the line that begins `record`;
// `from` and `to` are as wide, so the fixed columns stay in place.
inline std::string replaced_in(std::string text, const std::string& record,
                               const std::string& from, const std::string& to) {
  std::size_t line = text.find("\n" + record);
  EXPECT_NE(line, std::string::npos) << record;
  std::size_t at = text.find(from, line);
  EXPECT_NE(at, std::string::npos) << from;
  EXPECT_EQ(from.size(), to.size());
  return text.replace(at, from.size(), to);
}

// A check of `meta` alone, or against the met file `met`, in memory.
inline check::CheckReport check_texts(const std::string& meta,
                                      std::optional<std::string_view> met = std::nullopt,
                                      const check::ScanOptions& options = {}) {
  if (!met) return check::check_meta_bytes("site.mta", meta, nullptr);
  check::MetSource source{"site.dat", [&](const check::ScanPlan& plan) {
                            return check::scan_met_bytes(*met, plan, options);
                          }};
  return check::check_meta_bytes("site.mta", meta, &source);
}

struct ExpectedFinding {
  check::Severity severity;
  check::Source source;
  std::int64_t line;  // 0: the file as a whole
  std::string part;   // a piece of the message
  std::string_view code = {};  // when given, the finding's code
  std::optional<check::Cause> cause = std::nullopt;  // when given, its kind
};

inline std::string describe(const check::Finding& finding) {
  return std::string(finding.severity == check::Severity::kError ? "error " : "warning ") +
         (finding.source == check::Source::kMeta ? "meta:" : "met:") +
         std::to_string(finding.line) + ": " + finding.message + " [" +
         std::string(finding.code) + "]";
}

// The report holds exactly the expected findings, in this order.
inline void expect_findings(const check::CheckReport& report,
                            const std::vector<ExpectedFinding>& expected) {
  const std::vector<check::Finding>& found = report.findings.entries();
  std::string all;
  for (const check::Finding& finding : found) all += describe(finding) + "\n";
  ASSERT_EQ(found.size(), expected.size()) << all;
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].severity, expected[i].severity) << describe(found[i]);
    EXPECT_EQ(found[i].source, expected[i].source) << describe(found[i]);
    EXPECT_EQ(found[i].line, expected[i].line) << describe(found[i]);
    EXPECT_NE(found[i].message.find(expected[i].part), std::string::npos) << describe(found[i]);
    EXPECT_FALSE(found[i].code.empty()) << describe(found[i]);
    if (!expected[i].code.empty()) {
      EXPECT_EQ(found[i].code, expected[i].code) << describe(found[i]);
    }
    if (expected[i].cause) {
      EXPECT_EQ(found[i].cause, *expected[i].cause) << describe(found[i]);
    }
  }
}

}  // namespace mkmta::test
