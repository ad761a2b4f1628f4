#pragma once

// The hot loops (the reading of a row's fields, the sums of its values)
// are compiled twice with GCC on x86-64: for the baseline and for
// x86-64-v3 (AVX2, BMI2: most processors since 2013); the loader picks
// one. Floating-point contraction is off (cmake/hot_code.cmake), so both give
// the same results to the bit. The wide readers are written for AVX2 and
// for AVX-512 and used where the processor has them (wide_row_lanes).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && defined(__ELF__)
#define MKMTA_HOT_LOOP [[gnu::target_clones("arch=x86-64-v3", "default")]]
#else
#define MKMTA_HOT_LOOP
#endif
