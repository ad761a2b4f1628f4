/*
 * Scans a met file, or bytes in memory, in blocks and returns the plan as finally settled with the
 * totals. Both entry points wrap their input in a block source and pass it to scan(). The first
 * block is scanned on trial to fix the hour form, and is then measured to lay out the plot bins if
 * plots are wanted. Only then are the totals started and the first block merged, ahead of the
 * blocks that scan_blocks reads, since results merge in block order.
 */
#include "checker/scan/scan_engine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include "checker/check_error.h"
#include "checker/scan/input/block_reader.h"
#include "checker/scan/parallel_scan.h"
#include "common/errors.h"
#include "common/escaped.h"

namespace mkmta::check {
namespace {

HourReading hour_reading(const BlockResult& result, const ScanPlan& plan) {
  HourReading reading;
  int hour = plan.time_parameter[static_cast<int>(TimePart::kHour)];
  if (hour >= 0) {
    const ParameterStats& hours = result.parameters[static_cast<std::size_t>(hour)];
    reading.hours_read = hours.count;
    // Minus infinity when no hour was read, so it means something only with hours_read above 0.
    reading.highest_hour = hours.max;
  }
  reading.regular_steps = result.stamps.steps.regular;
  reading.backward_steps = result.logs[kStepBackward].count;
  reading.invalid_stamps = result.logs[kBadTimeStamp].count;
  return reading;
}

// The plan made final: the hour form chosen from the first block. When
// choosing scanned the block by the final plan, that result is kept in
// `first_result`.
ScanPlan final_plan(const ScanPlan& draft, const Block& first, ScanState start,
                    std::optional<BlockResult>& first_result) {
  std::optional<BlockResult> scanned[2];  // by HourForm
  ScanPlan plan = draft;
  plan.time.hour_form = choose_hour_form(draft.time, [&](HourForm form) {
    ScanPlan trial = draft;
    trial.time.hour_form = form;
    std::optional<BlockResult>& result = scanned[static_cast<int>(form)];
    result = scan_block(first, trial, start);
    return hour_reading(*result, trial);
  });
  // Empty when the choice was made without trying this form; scan() then scans the block itself.
  first_result = std::move(scanned[static_cast<int>(plan.time.hour_form)]);
  return plan;
}

// The plot bins, planned from the first block and the file's size.
PlotPlan plot_plan(const ScanPlan& plan, const Block& first, const BlockResult& first_result,
                   std::optional<std::uint64_t> file_bytes) {
  FirstBlockSample sample;
  sample.rows = first_result.rows;
  sample.bytes = first.text().size();
  sample.first_stamp = first_result.stamps.first_stamp;
  return make_plot_plan(plan.time, plan.positions, plan.observations, sample, file_bytes);
}

MetScan scan(BlockSource& reader, const ScanPlan& draft, const ScanOptions& options,
             std::optional<std::uint64_t> file_bytes) {
  Block block;
  if (!reader.next(block)) {
    MetScan scan{draft, start_totals(draft)};
    finish_totals(scan.totals);
    return scan;
  }
  std::optional<BlockResult> first_result;
  ScanPlan wide_or_not = draft;
  wide_or_not.wide_lanes = options.wide_lanes;
  ScanPlan final = final_plan(wide_or_not, block, start_state(draft), first_result);
  if (draft.plot_wanted) {
    if (!first_result) first_result = scan_block(block, final, start_state(final));
    final.plot = plot_plan(final, block, *first_result, file_bytes);
    // The result so far was scanned without plot bins and served only to measure the block.
    // Dropping it forces the rescan below under the full plan; kept, it would leave the first
    // block out of the plots.
    first_result.reset();
  }
  const ScanPlan plan = std::move(final);
  ScanTotals totals = start_totals(plan);
  if (!first_result) first_result = scan_block(block, plan, totals.state);
  merge_block(totals, *first_result, plan);
  scan_blocks(reader, plan, options.threads, totals, block);
  finish_totals(totals);
  return {plan, std::move(totals)};
}

}  // namespace

MetScan scan_met_file(int fd, const std::string& name, const ScanPlan& plan,
                      const ScanOptions& options) {
  struct stat status;
  std::optional<std::uint64_t> file_bytes;
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
    off_t at = ::lseek(fd, 0, SEEK_CUR);
    // Counts from the current offset, as reading starts there: 1000 bytes with the offset at 200
    // give 800. A pipe leaves this empty, and the plot span then rests on the declared
    // observations or the first block's rows, whichever is more.
    if (at >= 0 && at <= status.st_size) file_bytes = static_cast<std::uint64_t>(status.st_size - at);
  }
  BlockReader reader(
      [fd, &name](char* into, std::size_t size) -> std::size_t {
        while (true) {
          ssize_t got = ::read(fd, into, size);
          if (got >= 0) return static_cast<std::size_t>(got);
          // A signal interrupted the read before any byte came, so it is tried again.
          if (errno == EINTR) continue;
          throw CheckError(quoted_for_diagnostic(name) + ": cannot read: " + std::strerror(errno));
        }
      },
      options.block_size);
  return scan(reader, plan, options, file_bytes);
}

MetScan scan_met_bytes(std::string_view bytes, const ScanPlan& plan, const ScanOptions& options) {
  BlockCutter cutter(bytes, options.block_size);
  return scan(cutter, plan, options, bytes.size());
}

}  // namespace mkmta::check
