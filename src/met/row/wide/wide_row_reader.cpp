/*
 * Asks the processor once which row reader it can run; the static local keeps the answer for later
 * calls.
 */
#include "met/row/wide/wide_row_reader.h"

namespace mkmta::met {

int wide_row_lanes() {
#if MKMTA_WIDE_ROWS
  static const int lanes = [] {
    __builtin_cpu_init();
    if (!__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("bmi") ||
        !__builtin_cpu_supports("bmi2") || !__builtin_cpu_supports("popcnt")) {
      return 0;
    }
    // Reached only with the four-lane features present, so 8 lanes implies 4 as well.
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("fma")) {
      return 8;
    }
    return 4;
  }();
  return lanes;
#else
  return 0;
#endif
}

}  // namespace mkmta::met
