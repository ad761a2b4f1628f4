#pragma once

// What scanning a stretch of a met file yields. The same types hold the
// result of one block and the running totals of all blocks merged so far;
// merging is done in block order, so any split into blocks gives the same
// totals as long as the blocks are the same.

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checker/scan/values/flag_lookalikes.h"
#include "checker/scan/values/header_text.h"
#include "checker/scan/plot/plot_bins.h"
#include "checker/scan/values/row_neighbours.h"
#include "checker/scan/time/sun_scan.h"
#include "checker/scan/values/tally.h"
#include "met/time/time_stamps.h"
#include "checker/met_reading.h"

namespace mkmta::check {

// How many findings of one kind are listed; the rest are counted.
inline constexpr std::size_t kListedPerKind = 5;

// Findings of one kind: the first few with their lines, and how many in all.
struct FindingLog {
  // A message may name one other line: its number stands where the message
  // holds kOtherLine, so that it can be moved with the block.
  static constexpr char kOtherLine = '\x01';
  struct Entry {
    std::int64_t line;
    std::string message;
    std::int64_t other_line = 0;
  };
  std::int64_t count = 0;
  std::vector<Entry> entries;

  bool wants_more() const { return entries.size() < kListedPerKind; }
  // Counts one; keeps the message only while fewer than the listed number.
  template <typename MakeMessage>
  void note(std::int64_t line, MakeMessage&& make, std::int64_t other_line = 0) {
    ++count;
    if (wants_more()) entries.push_back({line, make(), other_line});
  }
  // Appends `later` (whose lines are `base` lines further on).
  void append(const FindingLog& later, std::int64_t base);
};

inline constexpr std::string_view kEmptyFieldText = "an empty field";

struct ParameterStats {
  std::int64_t count = 0;    // values read, missing ones not included
  std::int64_t missing = 0;  // values equal to the missing-data flag
  double sum = 0;            // of the values as written, in declared units
  double min = std::numeric_limits<double>::infinity();
  double max = -std::numeric_limits<double>::infinity();
  Tally hard;     // outside the hard span
  Tally suspect;  // inside the hard span but outside the suspect span
  Tally bad_code; // not in the code list
  Tally not_number;
  std::string first_not_number;  // the first field that is not a number, quoted, or kEmptyFieldText
  FlagLookalikes lookalikes;     // values like another missing flag

  void merge(const ParameterStats& later, std::int64_t base);
};

// The kinds of row findings, each kept as a FindingLog.
enum RowKind : int {
  kTooFewFields,
  kTooManyFields,
  kBlankLine,
  kLongLine,
  kHeaderLooksLikeData,
  kEmptyGroup,
  kNoTimeStamp,
  kBadTimeStamp,
  kStepBackward,
  kStepRepeat,
  kStepGap,
  kStepOffGrid,
  kRowKindCount
};

// How often each step between consecutive stamps occurs: the first few
// distinct steps, in order of appearance.
struct StepHistogram {
  static constexpr std::size_t kDistinct = 16;
  // Kept in place rather than on the heap: a step is counted at every row
  // (scan_engine.h).
  std::array<std::pair<std::int64_t, std::int64_t>, kDistinct> counts{};  // minutes, count
  std::size_t distinct = 0;  // entries of counts in use
  std::int64_t others = 0;

  void note(std::int64_t minutes, std::int64_t times = 1) {
    // Inline for the step seen first, nearly always the only one.
    if (distinct > 0 && counts[0].first == minutes) {
      counts[0].second += times;
      return;
    }
    note_another(minutes, times);
  }
  void merge(const StepHistogram& later);
  // The step seen most often (the first of equals); nullopt when none.
  std::optional<std::int64_t> most_common() const;

 private:
  void note_another(std::int64_t minutes, std::int64_t times);
};

// Rows between two group boundaries.
struct Segment {
  std::int64_t boundary_line = 0;   // where its sub-header (or the restart) begins
  std::int64_t first_row_line = 0;  // 0 while it has no row
  std::int64_t rows = 0;
};

// Groups closed so far: how many, their sizes, and the first one whose size
// differs from the first group's.
struct GroupSummary {
  std::int64_t count = 0;
  std::int64_t rows = 0;
  Segment first;
  std::int64_t differing_index = 0;  // from 1; 0 when all sizes are equal
  Segment differing;

  void add(const Segment& group);
  void merge(const GroupSummary& later, std::int64_t base);
};

// The line state carried from one block to the next.
struct ScanState {
  int header_left = 0;     // header lines still to come
  int subheader_left = 0;  // sub-header lines still to come
  bool operator==(const ScanState&) const = default;
};

// What a block and the whole file have alike: counts, values per
// parameter, listed findings and time steps.
struct ScanCounts {
  std::int64_t lines = 0;
  std::int64_t rows = 0;
  std::int64_t header_lines_seen = 0;
  HeaderText header_text;
  std::vector<ParameterStats> parameters;
  FindingLog logs[kRowKindCount];
  // The first and last time stamps, and the last one of the group open at
  // the end.
  std::optional<Stamp> first_stamp, last_stamp, open_stamp;
  StepHistogram steps;
  std::int64_t regular_steps = 0;
  std::int64_t missing_steps = 0;  // time steps missing in gaps
  SunCounts sun;
  NeighbourCounts neighbours;
};

struct BlockResult : ScanCounts {
  // Groups: `head` holds the rows before the first boundary (they belong to
  // the group open before the block), `closed` the groups that begin and end
  // in the block and `tail` the group open at its end.
  Segment head;
  std::int64_t first_boundary_line = 0;  // 0: no boundary in the block
  GroupSummary closed;
  Segment tail;
  std::optional<Stamp> head_stamp;  // the first stamp, when before any boundary
  ScanState end_state;
  PlotEntries plot;  // when the plan bins values for plots
};

// The same, `base` lines further on (line 0 stays 0 where it means none).
Stamp shifted(Stamp stamp, std::int64_t base);
Segment shifted(Segment segment, std::int64_t base);

}  // namespace mkmta::check
