#include "checker/scan/input/mapped_file.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace mkmta::check {
namespace {

// The mapping the SIGBUS handler answers for, and what it saw. Atomics
// without locks, as a signal handler may read them.
std::atomic<bool> mapping_in_use{false};
std::atomic<std::uintptr_t> mapped_begin{0}, mapped_end{0};  // whole pages
std::atomic<std::uintptr_t> page_size{4096};
std::atomic<bool> pages_lost{false};
struct sigaction previous_action;

// A page of the mapping beyond the file's end, now that it was cut short:
// mapped again as zeros, so that the read that faulted reads zeros. Any
// other SIGBUS goes back to the previous handler, and the fault recurs
// there.
void on_bus_error(int, siginfo_t* info, void*) {
  const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
  const std::uintptr_t page = page_size.load();
  if (address >= mapped_begin.load() && address < mapped_end.load()) {
    void* start = reinterpret_cast<void*>(address & ~(page - 1));
    if (::mmap(start, page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
      pages_lost.store(true);
      return;
    }
  }
  ::sigaction(SIGBUS, &previous_action, nullptr);
}

}  // namespace

std::unique_ptr<MappedFile> MappedFile::map(int fd) {
  struct stat status;
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) return nullptr;
  if (mapping_in_use.exchange(true)) return nullptr;
  const auto size = static_cast<std::size_t>(status.st_size);
  void* base = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (base == MAP_FAILED) {
    mapping_in_use.store(false);
    return nullptr;
  }
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(base);
  page_size.store(page);
  pages_lost.store(false);
  mapped_begin.store(begin);
  mapped_end.store(begin + (size + page - 1) / page * page);
  struct sigaction action = {};
  action.sa_sigaction = on_bus_error;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGBUS, &action, &previous_action);
  return std::unique_ptr<MappedFile>(new MappedFile(static_cast<const char*>(base), size));
}

MappedFile::~MappedFile() {
  ::sigaction(SIGBUS, &previous_action, nullptr);
  mapped_begin.store(0);
  mapped_end.store(0);
  ::munmap(const_cast<char*>(base_), size_);
  mapping_in_use.store(false);
}

bool MappedFile::cut_short() const { return pages_lost.load(); }

void MappedFile::release_before(const char* end) {
  if (end <= base_) return;
  const std::size_t page = page_size.load();
  const std::size_t upto = std::min(static_cast<std::size_t>(end - base_), size_) / page * page;
  if (upto <= released_) return;
  ::madvise(const_cast<char*>(base_) + released_, upto - released_, MADV_DONTNEED);
  released_ = upto;
}

}  // namespace mkmta::check
