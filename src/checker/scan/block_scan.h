#pragma once

// Scans one block of whole met-file lines, and merges block results in
// order into the totals of the whole file.

#include "checker/scan/input/block_reader.h"
#include "checker/scan/scan_plan.h"
#include "checker/scan/scan_results.h"

namespace mkmta::check {

// Scans the block's whole lines (the last may lack its line end, or be
// cut: last_line_cut). Line numbers in the result count from 1 at the
// block's first line. The block must be as a BlockSource makes it: its
// last line ends with '\n', or a '\n' follows its bytes (the line end
// contract, scan_engine.h).
BlockResult scan_block(const Block& block, const ScanPlan& plan, ScanState start);

// The whole file so far.
struct ScanTotals : ScanCounts {
  FileStamps stamps;
  ScanState state;  // at the end of the lines merged so far
  PlotTotals plot;  // when the plan bins values for plots
};

// The line state at the start of the file, and the totals before any block.
ScanState start_state(const ScanPlan& plan);
ScanTotals start_totals(const ScanPlan& plan);

// Adds the next block, scanned from `totals.state`.
void merge_block(ScanTotals& totals, const BlockResult& block, const ScanPlan& plan);

// Closes the last group once every block is merged.
void finish_totals(ScanTotals& totals);

}  // namespace mkmta::check
