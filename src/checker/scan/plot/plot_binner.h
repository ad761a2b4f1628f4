#pragma once

// Puts a block's rows into the bins of the report's plots (plot_bins.h).

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "checker/scan/scan_plan.h"
#include "checker/scan/scan_results.h"
#include "checker/scan/values/parameter_sums.h"
#include "checker/scan/plot/plot_bins.h"

namespace mkmta::check {

class PlotBinner {
 public:
  PlotBinner(const ScanPlan& plan, PlotEntries& entries);

  // The bin that the block's data row `row` (from 0), with its time stamp
  // `stamp` (null when it has none), enters when it is not the bin of the
  // row before; none when the row stays there. By time, a row without a
  // valid stamp stays in the bin of the row before.
  std::optional<std::int64_t> new_bin(std::int64_t row, const Stamp* stamp) const;

  // Closes the current bin and opens `bin` (from new_bin). Call it once
  // `sums` have taken every row before, and before they take the row that
  // enters `bin`: it and its flags go to that bin.
  void enter(std::int64_t bin, ParameterSums& sums, const ScanCounts& counts);

  // Closes the last bin; call it after the last row, before the sums fold.
  void finish(ParameterSums& sums, const ScanCounts& counts);

 private:
  static constexpr std::int64_t kNone = -2;
  static constexpr std::int64_t kOutside = -1;

  std::int64_t bin_of(std::int64_t row, const Stamp* stamp) const;
  void close(ParameterSums& sums, const ScanCounts& counts);

  // Running counts of flagged values, by parameter.
  struct Flags {
    std::int64_t hard = 0, suspect = 0, sun = 0;
  };
  void read_flags(const ScanCounts& counts, std::vector<Flags>& into) const;

  const PlotPlan& plot_;
  PlotEntries& entries_;
  std::size_t parameters_;
  std::int64_t current_ = kNone;
  std::int64_t bins_kept_;  // bins beyond are outside
  std::unordered_map<std::int64_t, std::size_t> entry_of_bin_;
  std::vector<int> sun_parameter_;  // by sun column: the parameter reading it
  std::vector<Flags> flags_at_start_, flags_now_;
};

}  // namespace mkmta::check
