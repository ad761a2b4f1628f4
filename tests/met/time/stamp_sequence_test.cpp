// Stamps one after another: a table of stamp sequences with their steps,
// odd steps and groups worked out by hand, each read as one block and cut
// into blocks at every line, which must give the same.

#include "met/time/stamp_sequence.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mkmta::met {
namespace {

// One line of a met file: a row stamped at `minutes`, a row without a
// stamp, or a sub-header line that begins a group.
struct Line {
  enum Kind { kStamped, kUnstamped, kBoundary } kind;
  std::int64_t minutes = 0;
};

Line at(std::int64_t minutes) { return {Line::kStamped, minutes}; }
const Line kNoStamp{Line::kUnstamped};
const Line kSubHeader{Line::kBoundary};

// What a reading gave: the file's stamps, and what it handed on to be
// worded, in order ("gap 2>3 (2 missing)", "empty 5").
struct Reading {
  FileStamps stamps;
  std::vector<std::string> events;
};

const char* kind_word(StepKind kind) {
  switch (kind) {
    case StepKind::kRegular: return "regular";
    case StepKind::kRepeat: return "repeat";
    case StepKind::kBackward: return "back";
    case StepKind::kGap: return "gap";
    case StepKind::kOffStep: return "off";
  }
  return "?";
}

// Reads `lines` in blocks that begin at the indices `cuts` (after 0).
Reading read(const std::vector<Line>& lines, const TimePlan& plan, bool groups_by_time,
             const std::vector<std::size_t>& cuts) {
  const StampRules rules{plan, groups_by_time};
  Reading reading;
  std::vector<std::string> block_events;
  std::int64_t base = 0;  // lines before the block
  auto on_odd = [](std::vector<std::string>& events, std::int64_t offset) {
    return [&events, offset](const OddStep& step) {
      events.push_back(std::string(kind_word(step.kind)) + " " + std::to_string(step.previous.line + offset) + ">" +
                       std::to_string(step.current.line + offset) +
                       (step.absent ? " (" + std::to_string(step.absent) + " missing)" : ""));
    };
  };
  auto on_empty = [](std::vector<std::string>& events, std::int64_t offset) {
    return [&events, offset](std::int64_t line) { events.push_back("empty " + std::to_string(line + offset)); };
  };
  std::vector<std::size_t> starts = {0};
  starts.insert(starts.end(), cuts.begin(), cuts.end());
  starts.push_back(lines.size());
  for (std::size_t b = 0; b + 1 < starts.size(); ++b) {
    BlockStamps block;
    block_events.clear();
    for (std::size_t i = starts[b]; i < starts[b + 1]; ++i) {
      const std::int64_t line = static_cast<std::int64_t>(i - starts[b]) + 1;  // in the block
      switch (lines[i].kind) {
        case Line::kStamped: {
          Stamp stamp;
          stamp.minutes = lines[i].minutes;
          stamp.line = line;
          stamp.year = 2001;
          block.take(stamp, rules, on_odd(block_events, base), on_empty(block_events, base));
          block.count_row(line);
          break;
        }
        case Line::kUnstamped:
          block.count_row(line);
          break;
        case Line::kBoundary:
          block.boundary(line, on_empty(block_events, base));
          break;
      }
    }
    block.finish();
    // The steps across the cut come before the block's own, as the
    // checker lists them.
    reading.stamps.append(block, base, rules, on_odd(reading.events, 0), on_empty(reading.events, 0));
    reading.events.insert(reading.events.end(), block_events.begin(), block_events.end());
    base += static_cast<std::int64_t>(starts[b + 1] - starts[b]);
  }
  reading.stamps.finish([&](std::int64_t line) { reading.events.push_back("ends empty " + std::to_string(line)); });
  return reading;
}

std::string line_of(const std::optional<Stamp>& stamp) { return stamp ? std::to_string(stamp->line) : "-"; }

// Everything a reading gave, as one text to compare.
std::string summary(const Reading& r) {
  const FileStamps& s = r.stamps;
  std::string text = "first " + line_of(s.first_stamp) + ", last " + line_of(s.last_stamp) + "; " +
                     std::to_string(s.steps.regular) + " regular, " + std::to_string(s.steps.missing) +
                     " missing, most " + (s.steps.lengths.most_common() ? std::to_string(*s.steps.lengths.most_common()) : "-") +
                     "; " + std::to_string(s.groups.count) + " groups of " + std::to_string(s.groups.rows) +
                     " rows, the first " + std::to_string(s.groups.first.rows) + " from line " +
                     std::to_string(s.groups.first.first_row_line) + ", differing " +
                     std::to_string(s.groups.differing_index);
  for (const std::string& event : r.events) text += "; " + event;
  return text;
}

struct SequenceCase {
  std::string what;
  std::vector<Line> lines;
  std::string expected;
  bool groups_by_time = false;
  std::int64_t step_seconds = 3600;
};

TEST(StampSequence, StepsAndGroupsOfEachSequence) {
  const SequenceCase cases[] = {
      {"hourly", {at(0), at(60), at(120)},
       "first 1, last 3; 2 regular, 0 missing, most 60; 1 groups of 3 rows, the first 3 from line 1, differing 0"},
      {"a gap of two hours", {at(0), at(60), at(240)},
       "first 1, last 3; 1 regular, 2 missing, most 60; 1 groups of 3 rows, the first 3 from line 1, differing 0; "
       "gap 2>3 (2 missing)"},
      {"a stamp repeated", {at(0), at(0), at(60)},
       "first 1, last 3; 1 regular, 0 missing, most 60; 1 groups of 3 rows, the first 3 from line 1, differing 0; "
       "repeat 1>2"},
      {"ahead, then back", {at(0), at(120), at(60)},
       "first 1, last 3; 0 regular, 1 missing, most 120; 1 groups of 3 rows, the first 3 from line 1, differing 0; "
       "gap 1>2 (1 missing); back 2>3"},
      {"off the declared step", {at(0), at(90), at(150)},
       "first 1, last 3; 1 regular, 0 missing, most 60; 1 groups of 3 rows, the first 3 from line 1, differing 0; "
       "off 1>2"},
      // A row without a stamp counts in its group; the step runs past it.
      {"a row without a stamp", {at(0), kNoStamp, at(120)},
       "first 1, last 3; 0 regular, 1 missing, most 120; 1 groups of 3 rows, the first 3 from line 1, differing 0; "
       "gap 1>3 (1 missing)"},
      // No step is taken across a sub-header: each group starts afresh.
      {"three groups", {at(0), at(60), kSubHeader, at(0), at(60), kSubHeader, at(0), at(60)},
       "first 1, last 8; 3 regular, 0 missing, most 60; 3 groups of 6 rows, the first 2 from line 1, differing 0"},
      {"the second group longer", {at(0), kSubHeader, at(0), at(60)},
       "first 1, last 4; 1 regular, 0 missing, most 60; 2 groups of 3 rows, the first 1 from line 1, differing 2"},
      {"sub-headers with no rows between", {at(0), kSubHeader, kSubHeader, at(0)},
       "first 1, last 4; 0 regular, 0 missing, most -; 2 groups of 2 rows, the first 1 from line 1, differing 0; "
       "empty 3"},
      {"sub-headers at the end", {at(0), at(60), kSubHeader},
       "first 1, last 2; 1 regular, 0 missing, most 60; 1 groups of 2 rows, the first 2 from line 1, differing 0; "
       "ends empty 3"},
      // Where each group restarts its clock, a step back begins a group.
      {"clock restarts", {at(0), at(60), at(0), at(60), at(120)},
       "first 1, last 5; 3 regular, 0 missing, most 60; 2 groups of 5 rows, the first 2 from line 1, differing 2",
       true},
      {"clock restarts, and repeats", {at(0), at(60), at(0), at(0)},
       "first 1, last 4; 1 regular, 0 missing, most 60; 2 groups of 4 rows, the first 2 from line 1, differing 0; "
       "repeat 3>4",
       true},
      // With no declared step, every forward step is regular.
      {"no declared step", {at(0), at(30), at(90)},
       "first 1, last 3; 2 regular, 0 missing, most 30; 1 groups of 3 rows, the first 3 from line 1, differing 0",
       false, 0},
      {"no stamp at all", {kNoStamp, kNoStamp},
       "first -, last -; 0 regular, 0 missing, most -; 1 groups of 2 rows, the first 2 from line 1, differing 0"},
  };
  for (const SequenceCase& c : cases) {
    TimePlan plan;
    plan.enabled = plan.has_year = plan.has_hour = true;
    plan.step_seconds = c.step_seconds;
    const std::string whole = summary(read(c.lines, plan, c.groups_by_time, {}));
    EXPECT_EQ(whole, c.expected) << c.what;
    // Cut once at every line, and at every line at once.
    std::vector<std::size_t> every;
    for (std::size_t cut = 1; cut < c.lines.size(); ++cut) {
      every.push_back(cut);
      EXPECT_EQ(summary(read(c.lines, plan, c.groups_by_time, {cut})), whole) << c.what << ", cut before line " << cut + 1;
    }
    EXPECT_EQ(summary(read(c.lines, plan, c.groups_by_time, every)), whole) << c.what << ", a block a line";
  }
}

}  // namespace
}  // namespace mkmta::met
