#pragma once

// The checker's scan engine: reads a met file in one pass and keeps what the
// checks need (counts, sums and spans of each parameter, time steps, groups,
// the first findings of each kind) in memory that does not grow with the
// file.
//
// A row is split and read by the met layer (met/row/: the field rule,
// numbers, the fast readers of 8 or 4 fields at a time), and its time
// stamp made and stepped by met/time/ (time_stamps, stamp_sequence.h).
//
// Its parts, by file:
//   input/block_reader     cuts the input into blocks of whole lines
//   large_buffer           memory for large buffers, on huge pages where given
//   parallel_scan          scans blocks in worker threads, merges them in order
//   block_scan             takes the lines of one block: headers, sub-headers, rows
//   scan_plan              what to read and how to judge it, from the meta file
//   scan_results           what a block, and the whole file, yields
//   values/parameter_sums  counts, sums and judges the values of each row
//   values/row_neighbours  judges a row's columns against each other
//   values/flag_lookalikes, values/header_text: other flags; the header lines
//   time/sun_scan, time/sun_daily: shortwave against the sun at each stamp
//   plot/plot_bins, plot/plot_binner: each parameter's values by stretch of
//                          time, for the report page's plots
//
// The speed of the scan rests on these contracts:
//
// 1. Every line ends with '\n'. A block either ends with a line end, or
//    has a '\n' after its last byte (not part of the block; it ends a last
//    line that has no line end of its own or was cut; the block sources
//    copy such a block to put it there), and scan_block refuses a block
//    with neither. So the loops that read a line (met/row/,
//    block_scan) stop at its line end without checking bounds. Each block
//    says how far its bytes may be loaded (Block::readable_end: the end of
//    the input in memory, or kBlockPadding bytes after a copy's '\n'), and
//    the wide reader, which loads past a line end, stays within it.
//
// 2. The values of a row, by field, can be read at index -1, which holds a
//    NaN. The sums take four or eight values at once (parameter_sums.h); a
//    lane past the last parameter reads field -1, and a NaN counts as no
//    value. block_scan keeps that NaN before the values of each row it
//    reads, and room for eight values past the last field; it reads up to
//    ParameterSums::kMaxRows rows, each in a slot of its own, before the
//    sums take them together.
//
// 3. Two threads scanning at once never write to one cache line, which
//    would send the line back and forth between their cores: heap blocks
//    written at every row or field (the values of a row, the sums) take
//    whole cache lines of kCacheLine bytes, with a line of room around the
//    values; and what is counted at every row without being one of those
//    (the time steps, StepHistogram) is kept in place in the result rather
//    than on the heap.
//
// 4. Blocks depend on the bytes alone, never on how reads return them, and
//    their results merge in block order; a block is scanned from the line
//    state of data rows, and again from its true state when that differs.
//    So the totals do not depend on the number of threads.
//
// 5. The plan is made final before any block is merged: the first block,
//    read on trial with each form of the hour column, settles that form
//    (choose_hour_form, time_stamps.h). From then on every part reads the
//    plan as const.

#include <cstddef>
#include <string>
#include <string_view>

#include "checker/scan/block_scan.h"
#include "checker/scan/large_buffer.h"
#include "checker/scan/scan_plan.h"
#include "met/hot_loop.h"
#include "checker/met_reading.h"

namespace mkmta::check {

// 6. The hot loops are compiled twice (MKMTA_HOT_LOOP, met/hot_loop.h).

inline constexpr std::size_t kBlockSize = std::size_t{1} << 20;

struct ScanOptions {
  int threads = 1;                    // blocks scanned at once; the totals do not depend on it
  std::size_t block_size = kBlockSize;
  // The widest reading of rows to use (wide/wide_row_reader.h): 8 lanes,
  // 4, or 0 for none, where the processor has it; with none, every row is
  // read by read_row_numbers. The results are the same: tests compare them.
  int wide_lanes = 8;
};

// A met file scanned: the plan as made final and the totals.
struct MetScan {
  ScanPlan plan;
  ScanTotals totals;
};

// Scans the open file `fd` (read to its end; not closed) by `plan`, made
// final from its first block, read block by block. `name` is for messages.
// Throws CheckError when reading fails.
MetScan scan_met_file(int fd, const std::string& name, const ScanPlan& plan,
                      const ScanOptions& options);

// The same for bytes in memory, through the same blocks.
MetScan scan_met_bytes(std::string_view bytes, const ScanPlan& plan, const ScanOptions& options);

}  // namespace mkmta::check
