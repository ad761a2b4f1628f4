#include "checker/scan/met_scanner.h"

#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "checker/check_error.h"
#include "common/errors.h"

namespace mkmta::check {
namespace {

// Reads up to `size` bytes into `into`; 0 at the end of the input.
using ReadSome = std::function<std::size_t(char* into, std::size_t size)>;

struct Block {
  std::vector<char> bytes;  // the block's bytes, then a '\n' that ends its last line
  std::size_t size = 0;
  bool last_line_cut = false;

  std::string_view text() const { return {bytes.data(), size}; }
};

// Cuts the input into blocks of whole lines. A block is filled to its
// capacity (short reads are retried) and ends after its last line end, so
// the blocks depend on the bytes alone, never on how reads return them.
class BlockReader {
 public:
  BlockReader(ReadSome read, std::size_t capacity)
      : read_(std::move(read)), capacity_(capacity) {
    carry_.reserve(capacity);
  }

  bool next(Block& block) {
    if (!take_lines(block)) return false;
    block.bytes[block.size] = '\n';
    return true;
  }

 private:
  bool take_lines(Block& block) {
    block.bytes.resize(capacity_ + 1);
    std::size_t size = carry_.size();
    if (size) std::memcpy(block.bytes.data(), carry_.data(), size);
    carry_.clear();
    size += fill(block.bytes.data() + size, capacity_ - size);
    block.last_line_cut = false;
    if (size == 0) return false;
    block.size = size;
    if (at_end_) return true;
    const char* data = block.bytes.data();
    const void* last = ::memrchr(data, '\n', size);
    if (last) {
      std::size_t cut = static_cast<std::size_t>(static_cast<const char*>(last) - data) + 1;
      carry_.assign(data + cut, data + size);
      block.size = cut;
    } else {
      block.last_line_cut = true;
      skip_rest_of_line();
    }
    return true;
  }

  std::size_t fill(char* into, std::size_t room) {
    std::size_t filled = 0;
    while (filled < room && !at_end_) {
      std::size_t got = read_(into + filled, room - filled);
      if (got == 0) at_end_ = true;
      filled += got;
    }
    return filled;
  }

  // Drops the bytes up to the next line end; what follows it is kept.
  void skip_rest_of_line() {
    carry_.resize(capacity_);
    while (true) {
      std::size_t got = fill(carry_.data(), capacity_);
      const char* data = carry_.data();
      const void* newline = std::memchr(data, '\n', got);
      if (newline) {
        std::size_t after = static_cast<std::size_t>(static_cast<const char*>(newline) - data) + 1;
        carry_.erase(carry_.begin(), carry_.begin() + static_cast<std::ptrdiff_t>(after));
        carry_.resize(got - after);
        return;
      }
      if (at_end_) {
        carry_.clear();
        return;
      }
    }
  }

  ReadSome read_;
  std::size_t capacity_;
  std::vector<char> carry_;
  bool at_end_ = false;
};

// Without a minute column the hour column may hold hhmm. When the first
// block, read as hours, has an hour above 24, it is read again as hhmm, and
// hhmm is kept only if it reads better: more steps of the declared step,
// then fewer steps back, then fewer invalid stamps. So a stray 25 does not
// turn a file of hours into minutes.
bool may_hold_hhmm(const BlockResult& result, const ScanPlan& plan) {
  int slot = plan.time_slot[static_cast<int>(TimePart::kHour)];
  if (slot < 0 || plan.time.has_minute || plan.time.hour_form == HourForm::kHhmm) return false;
  const SlotStats& hours = result.slots[static_cast<std::size_t>(slot)];
  return hours.count > 0 && hours.max > 24;
}

BlockResult scan_first_block(const Block& block, ScanPlan& plan, ScanState start) {
  BlockResult as_hours = scan_block(block.text(), block.last_line_cut, plan, start);
  if (!may_hold_hhmm(as_hours, plan)) return as_hours;
  ScanPlan hhmm_plan = plan;
  hhmm_plan.time.hour_form = HourForm::kHhmm;
  BlockResult as_hhmm = scan_block(block.text(), block.last_line_cut, hhmm_plan, start);
  auto score = [](const BlockResult& result) {
    return std::tuple(result.regular_steps, -result.logs[kStepBackward].count,
                      -result.logs[kBadTimeStamp].count);
  };
  if (!(score(as_hhmm) > score(as_hours))) return as_hours;
  plan.time.hour_form = HourForm::kHhmm;
  return as_hhmm;
}

// Blocks are scanned by `threads` workers, each from the line state that
// follows a sub-header or header (data rows). They are merged in order;
// a block whose true starting state differs is scanned again from that
// state, so the totals are those of a scan in one thread.
// `spent` is a block already read and merged: its buffer is used again, as
// touching a fresh one costs a page fault per page.
void scan_in_parallel(BlockReader& reader, const ScanPlan& plan, int threads, ScanTotals& totals,
                      Block& spent) {
  struct Job {
    Block block;
    BlockResult result;
    bool done = false;
  };
  const std::size_t ring = static_cast<std::size_t>(threads) + 2;
  std::vector<Job> jobs(ring);
  std::swap(jobs[0].block.bytes, spent.bytes);
  std::mutex mutex;
  std::condition_variable work_ready, job_done;
  std::vector<std::size_t> queue;
  bool closing = false;
  std::exception_ptr failure;

  auto worker = [&] {
    std::unique_lock lock(mutex);
    while (true) {
      work_ready.wait(lock, [&] { return closing || !queue.empty(); });
      if (queue.empty()) return;
      std::size_t index = queue.front();
      queue.erase(queue.begin());
      lock.unlock();
      BlockResult result;
      std::exception_ptr error;
      try {
        result = scan_block(jobs[index].block.text(), jobs[index].block.last_line_cut, plan, ScanState{});
      } catch (...) {
        error = std::current_exception();
      }
      lock.lock();
      jobs[index].result = std::move(result);
      jobs[index].done = true;
      if (error && !failure) failure = error;
      job_done.notify_all();
    }
  };
  std::vector<std::thread> workers;
  for (int i = 0; i < threads; ++i) workers.emplace_back(worker);
  auto stop = [&] {
    {
      std::lock_guard lock(mutex);
      closing = true;
    }
    work_ready.notify_all();
    for (std::thread& thread : workers) thread.join();
  };

  try {
    std::size_t read = 0, merged = 0;
    bool input_left = true;
    while (true) {
      while (input_left && read - merged < ring) {
        Job& job = jobs[read % ring];
        if (!reader.next(job.block)) {
          input_left = false;
          break;
        }
        std::lock_guard lock(mutex);
        job.done = false;
        queue.push_back(read % ring);
        ++read;
        work_ready.notify_one();
      }
      if (merged == read) break;
      Job& job = jobs[merged % ring];
      {
        std::unique_lock lock(mutex);
        job_done.wait(lock, [&] { return job.done; });
        if (failure) std::rethrow_exception(failure);
      }
      if (!(totals.state == ScanState{})) {
        job.result = scan_block(job.block.text(), job.block.last_line_cut, plan, totals.state);
      }
      merge_block(totals, job.result, plan);
      ++merged;
    }
  } catch (...) {
    stop();
    throw;
  }
  stop();
}

ScanTotals scan(BlockReader& reader, ScanPlan& plan, const ScanOptions& options) {
  ScanTotals totals = start_totals(plan);
  Block block;
  if (reader.next(block)) {
    merge_block(totals, scan_first_block(block, plan, totals.state), plan);
    if (options.threads > 1) {
      scan_in_parallel(reader, plan, options.threads, totals, block);
    } else {
      while (reader.next(block)) {
        merge_block(totals, scan_block(block.text(), block.last_line_cut, plan, totals.state), plan);
      }
    }
  }
  finish_totals(totals);
  return totals;
}

}  // namespace

ScanTotals scan_met_file(int fd, const std::string& name, ScanPlan& plan,
                         const ScanOptions& options) {
  BlockReader reader(
      [fd, &name](char* into, std::size_t size) -> std::size_t {
        while (true) {
          ssize_t got = ::read(fd, into, size);
          if (got >= 0) return static_cast<std::size_t>(got);
          if (errno == EINTR) continue;
          throw CheckError(quoted_for_diagnostic(name) + ": cannot read: " + std::strerror(errno));
        }
      },
      options.block_size);
  return scan(reader, plan, options);
}

ScanTotals scan_met_bytes(std::string_view bytes, ScanPlan& plan, const ScanOptions& options) {
  BlockReader reader(
      [&bytes](char* into, std::size_t size) -> std::size_t {
        std::size_t n = std::min(size, bytes.size());
        if (n) std::memcpy(into, bytes.data(), n);
        bytes.remove_prefix(n);
        return n;
      },
      options.block_size);
  return scan(reader, plan, options);
}

}  // namespace mkmta::check
