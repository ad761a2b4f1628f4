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
#include "met/time/stamp_sequence.h"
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

// The line state carried from one block to the next.
struct ScanState {
  int header_left = 0;     // header lines still to come
  int subheader_left = 0;  // sub-header lines still to come
  bool operator==(const ScanState&) const = default;
};

// What a block and the whole file have alike: counts, values per
// parameter and listed findings.
struct ScanCounts {
  std::int64_t lines = 0;
  std::int64_t rows = 0;
  std::int64_t header_lines_seen = 0;
  HeaderText header_text;
  std::vector<ParameterStats> parameters;
  FindingLog logs[kRowKindCount];
  SunCounts sun;
  NeighbourCounts neighbours;
};

struct BlockResult : ScanCounts {
  BlockStamps stamps;
  ScanState end_state;
  PlotEntries plot;  // when the plan bins values for plots
};

}  // namespace mkmta::check
