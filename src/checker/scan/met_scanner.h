#pragma once

// Reads a met file in one pass through fixed-size blocks of whole lines.
// Memory does not grow with the file: a line longer than a block is cut at
// the block's end and the rest of it skipped.

#include <cstddef>
#include <string>

#include "checker/scan/block_scan.h"
#include "checker/scan/scan_plan.h"

namespace mkmta::check {

inline constexpr std::size_t kBlockSize = std::size_t{1} << 20;

struct ScanOptions {
  int threads = 1;                    // blocks scanned at once; the totals do not depend on it
  std::size_t block_size = kBlockSize;
};

// Scans the open file `fd` (read to its end; not closed). `name` is for
// messages. May settle `plan.time.hour_form` from the first block: an hour
// column that reads better as hhmm holds hhmm. Throws CheckError when
// reading fails.
ScanTotals scan_met_file(int fd, const std::string& name, ScanPlan& plan,
                         const ScanOptions& options);

// The same for bytes in memory, through the same blocks.
ScanTotals scan_met_bytes(std::string_view bytes, ScanPlan& plan, const ScanOptions& options);

}  // namespace mkmta::check
