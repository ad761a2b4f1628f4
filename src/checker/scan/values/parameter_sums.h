#pragma once

// The running counts, sums and spans of the assigned parameters over one
// block of met-file rows, taken a row at a time.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "checker/scan/scan_engine.h"
#include "checker/scan/scan_plan.h"
#include "checker/scan/scan_results.h"
#include "checker/scan/plot/plot_bins.h"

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
    TimeParts parts = take_codes_and_time(values, line, parameters);
    take_values(values, line, parameters);
    return parts;
  }

  // take_row in two steps, for a scan that needs the row's time stamp
  // before its values are summed (the plot bins): the code lists and the
  // parts of the time stamp, then the sums and spans.
  TimeParts take_codes_and_time(const double* values, std::int64_t line,
                                std::vector<ParameterStats>& parameters) const;
  void take_values(const double* values, std::int64_t line,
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
  // Four parameters side by side, their values taken at once: a vector of
  // four doubles is one AVX register in the x86-64-v3 build of the hot
  // loop, two SSE2 registers in the baseline one, and plain code elsewhere.
  // A group takes whole cache lines (scan_engine.h).
  static constexpr int kLanes = 4;
  using Lanes = double __attribute__((vector_size(8 * kLanes)));
  using LaneMask = std::int64_t __attribute__((vector_size(8 * kLanes)));

  struct alignas(kCacheLine) ParameterLanes {
    int field[kLanes] = {-1, -1, -1, -1};  // -1: no parameter in this lane (it reads the NaN at -1)
    std::size_t parameter[kLanes] = {};
    Lanes scale = Lanes{} + 1, offset = {};
    // A value whose SI value lies in [quiet_low, quiet_high] is inside both
    // of its spans, the common case; always so for a value not judged.
    Lanes quiet_low = Lanes{} - kUnbounded, quiet_high = Lanes{} + kUnbounded;
    Lanes count = {}, missing = {};  // whole numbers, exact as doubles
    Lanes sum = {};
    Lanes min = Lanes{} + kUnbounded, max = Lanes{} - kUnbounded;
  };

  // How a parameter's values are judged beyond the common case.
  struct ParameterCheck {
    bool judged = false;
    double hard_low, hard_high;
    double suspect_low, suspect_high;
  };

  // A parameter with a code list: its values are looked up in the list.
  struct CodedParameter {
    int field;
    std::size_t parameter;
    const CodeList* codes;
  };

  // A parameter that holds a part of the time stamp. Kept in the order
  // values are taken: a later one that holds a number sets the part again.
  struct TimeField {
    int field;
    TimePart part;
  };

  void add_lane(const ParameterPlan& plan, std::size_t parameter);
  void judge_row(const double* values, std::int64_t line,
                 std::vector<ParameterStats>& parameters) const;

  // A group's running counts and sums where its plot bin began, and its
  // least and greatest values before that bin (min and max then hold the
  // bin's own). Apart from the groups: only close_bin touches them.
  struct BinStart {
    Lanes count = {}, sum = {};
    Lanes min = Lanes{} + kUnbounded, max = Lanes{} - kUnbounded;
  };

  std::vector<ParameterLanes> groups_;
  std::vector<BinStart> bin_starts_;  // by group; empty until a bin closes
  std::vector<ParameterCheck> checks_;  // by parameter
  std::vector<CodedParameter> coded_;   // in the order values are taken
  std::vector<TimeField> time_fields_;  // in the order values are taken
  double missing_flag_;                 // NaN when there is none: no value equals it
};

}  // namespace mkmta::check
