#include "checker/scan/large_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace mkmta::check {
namespace {

// Small buffers and large ones (whole huge pages, aligned to one) hold
// what is written into them, across growth, swaps and frees.
TEST(LargeBuffer, HoldsWhatIsWrittenAtEverySize) {
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{4096}, (std::size_t{1} << 20) - 1,
                           std::size_t{1} << 20, kHugePage + 1, 3 * kHugePage}) {
    SCOPED_TRACE(size);
    LargeBuffer buffer(size);
    for (std::size_t i = 0; i < size; ++i) buffer[i] = static_cast<char>(i * 7);
    if (size >= (std::size_t{1} << 20)) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer.data()) % kHugePage, 0u);
    }
    LargeBuffer other;
    std::swap(buffer, other);
    other.resize(size + 100, 'x');  // grows past the allocation: moved to a new one
    for (std::size_t i = 0; i < size; ++i) ASSERT_EQ(other[i], static_cast<char>(i * 7)) << i;
    EXPECT_EQ(other.back(), 'x');
  }
  std::vector<double, LargeBufferAllocator<double>> values;
  values.reserve(300000);  // 2.4 MB
  for (int i = 0; i < 300000; ++i) values.push_back(i);
  EXPECT_EQ(values[299999], 299999.0);
}

}  // namespace
}  // namespace mkmta::check
