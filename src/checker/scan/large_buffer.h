#pragma once

// Memory for the checker's large buffers (the scan's blocks, the plot's
// bins, the report page): a megabyte or more, on transparent huge pages
// where the kernel gives them when asked (madvise). Each 4 KB page a
// program writes first costs a page fault, which on some virtual machines
// takes microseconds: a block buffer of a megabyte cost more than a
// millisecond that way, a huge page one fault.

#include <cstddef>
#include <vector>

namespace mkmta::check {

inline constexpr std::size_t kCacheLine = 64;
inline constexpr std::size_t kHugePage = std::size_t{2} << 20;

// Smaller sizes come from operator new, aligned to a cache line; larger
// ones are rounded up to whole huge pages, aligned to one.
void* allocate_large(std::size_t bytes);
void free_large(void* memory, std::size_t bytes);

template <typename T>
struct LargeBufferAllocator {
  using value_type = T;

  LargeBufferAllocator() = default;
  template <typename U>
  LargeBufferAllocator(const LargeBufferAllocator<U>&) {}

  T* allocate(std::size_t n) { return static_cast<T*>(allocate_large(n * sizeof(T))); }
  void deallocate(T* memory, std::size_t n) { free_large(memory, n * sizeof(T)); }

  template <typename U>
  bool operator==(const LargeBufferAllocator<U>&) const {
    return true;
  }
};

using LargeBuffer = std::vector<char, LargeBufferAllocator<char>>;

}  // namespace mkmta::check
