#pragma once

// The running counts, sums and spans of the assigned parameters over one
// block of met-file rows, taken a row at a time.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "checker/scan/large_buffer.h"
#include "checker/scan/scan_engine.h"
#include "checker/scan/scan_plan.h"
#include "checker/scan/scan_results.h"
#include "checker/scan/plot/plot_bins.h"
#include "met/time/time_parts.h"
#include "checker/met_reading.h"

namespace mkmta::check {

class ParameterSums {
 public:
  explicit ParameterSums(const ScanPlan& plan);

  // Takes one row: `values` by field, NaN for a field that is not a number
  // or that the row lacks, and readable at index -1 (a NaN there too; see
  // scan_engine.h). Values outside a span, and codes not in their list, are
  // noted in `parameters` (by parameter); returns the parts of the row's
  // time stamp.
  TimeParts take_row(const double* values, std::int64_t line,
                     std::vector<ParameterStats>& parameters) {
    TimeParts parts = time_parts(values);
    take_values(values, line, parameters);
    return parts;
  }

  // take_row in two steps, for a scan that needs the row's time stamp
  // before its values are summed (the plot bins): the parts of the time
  // stamp, then the sums, spans and code lists.
  TimeParts time_parts(const double* values) const { return time_parts_.read(values); }
  void take_values(const double* values, std::int64_t line,
                   std::vector<ParameterStats>& parameters);

  // take_values for `rows` rows at once (at most kMaxRows): row r's values
  // at values + r * stride, each readable at index -1 as take_values reads
  // them, its line lines[r]. The same sums, to the bit, and the same
  // findings as row by row. With AVX-512 each lane's running values stay
  // in registers over the rows instead of going to memory at every row.
  static constexpr int kMaxRows = 32;
  void take_rows(const double* values, std::size_t stride, int rows, const std::int64_t* lines,
                 std::vector<ParameterStats>& parameters);

  // Ends a plot bin: adds the count, sum, least and greatest value of each
  // parameter taken since the last call to `cells` (by parameter). The
  // running counts and sums go on as they were, so the totals are the same
  // to the bit with bins or without.
  void close_bin(PlotCell* cells);

  // Writes the counts, missing counts, sums, minima and maxima into
  // `parameters`.
  void fold_into(std::vector<ParameterStats>& parameters) const;

 private:
  // The parameters' running values side by side, a lane each, in the order
  // their values are taken: kind by kind (Kind), each kind in blocks of
  // eight lanes, one cache line a block (scan_engine.h). A row's values
  // are taken eight lanes at once with AVX-512 (take_rows_eight) and
  // four at once otherwise: a vector of four doubles is one AVX register
  // in the x86-64-v3 build of the hot loop, two SSE2 registers in the
  // baseline one. A lane past the last parameter reads the NaN at field -1
  // and takes nothing.
  static constexpr int kBlockLanes = 8;
  static constexpr int kLanes = 4;
  using Lanes = double __attribute__((vector_size(8 * kLanes)));
  using LaneMask = std::int64_t __attribute__((vector_size(8 * kLanes)));
  enum Kind {
    kScale,
    kOffset,
    // A value whose SI value lies in [quiet_low, quiet_high] is inside both
    // of its spans, the common case; always so for a value not judged.
    kQuietLow,
    kQuietHigh,
    kCount,
    kMissing,  // whole numbers, exact as doubles
    kSum,
    kMin,
    kMax,
    // Where the lane's plot bin began: its count and sum then, and its
    // least and greatest values before that bin (kMin and kMax then hold
    // the bin's own). Only close_bin and fold_into read them.
    kBinCount,
    kBinSum,
    kBinMin,
    kBinMax,
    // The lane's codes below 64 as bits (CodeList::codes_below_64), in the
    // bits of a double; 0 for a lane without a code list.
    kCodesBelow64,
    kKinds
  };
  double* lanes(Kind kind, int block = 0) { return lane_values_.data() + lane_offset(kind, block); }
  const double* lanes(Kind kind, int block = 0) const { return lane_values_.data() + lane_offset(kind, block); }
  std::size_t lane_offset(Kind kind, int block) const {
    return (static_cast<std::size_t>(kind) * static_cast<std::size_t>(blocks_) + static_cast<std::size_t>(block)) *
           kBlockLanes;
  }
  // The first field of lanes block * width to block * width + width - 1
  // when they are parameters on consecutive fields (read with one load);
  // -1 otherwise (read lane by lane).
  static std::vector<int> consecutive_fields(const std::vector<int>& fields, int width);
  void take_rows_eight(const double* values, std::size_t stride, int rows, const std::int64_t* lines,
                       std::vector<ParameterStats>& parameters);

  // How a parameter's values are judged beyond the common case.
  struct ParameterCheck {
    bool judged = false;
    double hard_low, hard_high;
    double suspect_low, suspect_high;
  };

  void add_lane(const ParameterPlan& plan, std::size_t parameter);
  void judge_row(const double* values, std::int64_t line,
                 std::vector<ParameterStats>& parameters) const;
  // Notes the codes not in their lists, one value at a time: all of them
  // (judge_codes), or those of the lanes of block `block` set in `lanes`.
  void judge_codes(const double* values, std::int64_t line,
                   std::vector<ParameterStats>& parameters) const;
  void judge_codes(int block, unsigned lanes, const double* values, std::int64_t line,
                   std::vector<ParameterStats>& parameters) const;

  int blocks_ = 0;                      // of kBlockLanes lanes
  // kKinds × blocks_ blocks of kBlockLanes, the first on a cache line.
  std::vector<double, LargeBufferAllocator<double>> lane_values_;
  std::vector<int> field_;              // by lane; -1 past the last parameter
  std::vector<std::size_t> parameter_;  // by lane
  std::vector<int> first_of_four_, first_of_eight_;  // consecutive_fields
  bool eight_lanes_ = false;            // take_rows_eight
  bool bins_closed_ = false;
  std::vector<ParameterCheck> checks_;  // by parameter
  std::vector<const CodeList*> codes_of_lane_;  // by lane; nullptr without a list
  std::vector<std::uint8_t> coded_lanes_;      // by block: its lanes with a code list
  double missing_flag_;                 // NaN when there is none: no value equals it
  TimePartFields time_parts_;           // after missing_flag_, which it is made with
};

}  // namespace mkmta::check
