/*
 * Scans the blocks of a source and merges them into the totals in input order, on one thread or
 * several. With several, the calling thread reads blocks into a ring of jobs and queues their
 * indexes; workers scan them from a default line state, and the calling thread waits for the
 * oldest job, rescans it if that state was wrong, and merges it. The mutex guards the queue, the
 * done flags, closing and the first failure.
 */
#include "checker/scan/parallel_scan.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace mkmta::check {
namespace {

// Blocks are scanned by `threads` workers, each from the line state that
// follows a sub-header or header (data rows). They are merged in order;
// a block whose true starting state differs is scanned again from that
// state, so the totals are those of a scan in one thread.
void scan_in_parallel(BlockSource& reader, const ScanPlan& plan, int threads, ScanTotals& totals,
                      Block& spent) {
  struct Job {
    Block block;
    BlockResult result;
    bool done = false;
  };
  // Bounds the blocks read but not yet merged: 4 threads give 6 slots, and block 6 reuses slot 0
  // once block 0 is merged.
  const std::size_t ring = static_cast<std::size_t>(threads) + 2;
  std::vector<Job> jobs(ring);
  std::swap(jobs[0].block.storage, spent.storage);
  std::mutex mutex;
  std::condition_variable work_ready, job_done;
  std::vector<std::size_t> queue;
  bool closing = false;
  std::exception_ptr failure;

  auto worker = [&] {
    std::unique_lock lock(mutex);
    while (true) {
      work_ready.wait(lock, [&] { return closing || !queue.empty(); });
      // Reached with an empty queue only when closing, so jobs still queued are scanned before the
      // workers leave.
      if (queue.empty()) return;
      std::size_t index = queue.front();
      queue.erase(queue.begin());
      lock.unlock();
      BlockResult result;
      std::exception_ptr error;
      try {
        result = scan_block(jobs[index].block, plan, ScanState{});
      } catch (...) {
        error = std::current_exception();
      }
      lock.lock();
      jobs[index].result = std::move(result);
      jobs[index].done = true;
      // The job is marked done even on failure, or the merging thread would wait for it forever.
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
        // Filled without the lock: this slot is merged or new, so no worker uses it until its
        // index is queued.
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
        job.result = scan_block(job.block, plan, totals.state);
      }
      merge_block(totals, job.result, plan);
      ++merged;
    }
  } catch (...) {
    // Workers hold references to these locals, and destroying a joinable thread ends the program,
    // so they are joined before the exception leaves.
    stop();
    throw;
  }
  stop();
}

}  // namespace

void scan_blocks(BlockSource& reader, const ScanPlan& plan, int threads, ScanTotals& totals,
                 Block& spent) {
  if (threads > 1) {
    scan_in_parallel(reader, plan, threads, totals, spent);
    return;
  }
  // Here each block starts from the true state, so none is scanned twice.
  while (reader.next(spent)) {
    merge_block(totals, scan_block(spent, plan, totals.state), plan);
  }
}

}  // namespace mkmta::check
