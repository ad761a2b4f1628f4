#pragma once

// Scans the blocks of a met file, in worker threads when asked, and merges
// their results in block order: the totals are those of a scan in one
// thread (see scan_engine.h).

#include "checker/scan/input/block_reader.h"
#include "checker/scan/block_scan.h"
#include "checker/scan/scan_plan.h"

namespace mkmta::check {

// Scans the blocks `reader` has left and merges them into `totals`, with
// `threads` blocks scanned at once. `spent` is a block already read and
// merged: its buffer is used again, as touching a fresh one costs a page
// fault per page.
void scan_blocks(BlockSource& reader, const ScanPlan& plan, int threads, ScanTotals& totals,
                 Block& spent);

}  // namespace mkmta::check
