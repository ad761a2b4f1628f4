/*
 * Tells at run time whether the processor can run the four-lane row reader.
 */
#include "checker/scan/wide/wide_row_reader.h"

namespace mkmta::check {

bool wide_rows_supported() {
#if MKMTA_WIDE_ROWS
  static const bool supported = [] {
    __builtin_cpu_init();
    // Matches the targets in four_lanes.h; without one, its instructions could fault.
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
           __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
  }();
  return supported;
#else
  return false;
#endif
}

}  // namespace mkmta::check
