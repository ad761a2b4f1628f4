/*
 * Chooses the allocator by size alone: below kLarge aligned operator new, otherwise aligned_alloc
 * in whole huge pages with a hint to the kernel.
 */
#include "checker/scan/large_buffer.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace mkmta::check {
namespace {

constexpr std::size_t kLarge = std::size_t{1} << 20;

std::size_t in_huge_pages(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

}  // namespace

void* allocate_large(std::size_t bytes) {
  if (bytes < kLarge) return ::operator new(bytes, std::align_val_t{kCacheLine});
  // Whole multiples of the alignment, as aligned_alloc expects: 3 MB becomes 4 MB.
  const std::size_t rounded = in_huge_pages(bytes);
  void* memory = std::aligned_alloc(kHugePage, rounded);
  if (!memory) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  ::madvise(memory, rounded, MADV_HUGEPAGE);  // a request: without huge pages, plain pages
#endif
  return memory;
}

void free_large(void* memory, std::size_t bytes) {
  // `bytes` must equal the size allocated, since it alone tells which allocator owns the memory.
  if (bytes < kLarge) {
    ::operator delete(memory, std::align_val_t{kCacheLine});
  } else {
    std::free(memory);
  }
}

}  // namespace mkmta::check
