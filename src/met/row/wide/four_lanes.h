#pragma once

// The row reader of four lanes, for processors with AVX2 and BMI2
// (x86-64-v3: most since 2013); wide_row_reader.h says how it reads.
// Included by wide_row_reader.h alone.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <immintrin.h>

#include "met/row/wide/wide_row_finish.h"

namespace mkmta::met {

#define MKMTA_FOUR [[gnu::target("avx2,bmi,bmi2,popcnt")]]
#define MKMTA_FOUR_INLINE [[gnu::target("avx2,bmi,bmi2,popcnt"), gnu::always_inline]] inline

namespace four {

inline constexpr int kLanes = 4;

// Bytes that separate fields (blanks, commas, the line end) as 0xFF, by the
// table of wide_row_finish.h.
MKMTA_FOUR_INLINE __m256i separator_bytes(__m256i bytes) {
  const __m256i table = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(kSeparatorByLowHalf)));
  return _mm256_cmpeq_epi8(_mm256_shuffle_epi8(table, bytes), bytes);
}

// Bit i set for each byte i of 64 that is 0xFF in `low` (0-31) or `high`.
MKMTA_FOUR_INLINE std::uint64_t byte_bits(__m256i low, __m256i high) {
  return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(low))} |
         std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(high))} << 32;
}

alignas(32) inline constexpr double kPowersOfTen[4] = {1e0, 1e1, 1e2, 1e3};

// number / 10^decimals, decimals 0 to 3 in each 64-bit lane: one rounding,
// as parse_simple_number divides.
MKMTA_FOUR_INLINE __m256d divide_by_power_of_ten(__m256d number, __m256i decimals) {
  // Lane i takes table entry decimals[i]: dwords 2 d and 2 d + 1.
  __m256i pick = _mm256_or_si256(_mm256_slli_epi64(decimals, 1),
                                 _mm256_add_epi64(_mm256_slli_epi64(decimals, 33),
                                                  _mm256_set1_epi64x(std::int64_t{1} << 32)));
  __m256d power = _mm256_castsi256_pd(_mm256_permutevar8x32_epi32(
      _mm256_load_si256(reinterpret_cast<const __m256i*>(kPowersOfTen)), pick));
  return _mm256_div_pd(number, power);
}

// Reads the four fields that begin at row + starts[0..3] into out[0..3]
// and returns a mask of the lanes that hold the simple form (bit i for
// field i); out[i] is meaningless for the others. Each field is one 64-bit
// lane of 8 bytes from its start.
MKMTA_FOUR_INLINE int read_lanes(const char* row, const std::uint32_t* starts, double* out) {
  const __m256i zero = _mm256_setzero_si256(), one = _mm256_set1_epi64x(1);
  const __m256i low_bits = _mm256_set1_epi8(1);
  __m256i bytes = _mm256_set_epi64x(
      static_cast<long long>(load8(row + starts[3])), static_cast<long long>(load8(row + starts[2])),
      static_cast<long long>(load8(row + starts[1])), static_cast<long long>(load8(row + starts[0])));
  // A leading '-' is dropped, and the sign set again at the end.
  __m256i negative = _mm256_cmpeq_epi64(_mm256_and_si256(bytes, _mm256_set1_epi64x(0xFF)),
                                        _mm256_set1_epi64x('-'));
  bytes = _mm256_blendv_epi8(bytes, _mm256_srli_epi64(bytes, 8), negative);
  // The field: the bytes before the first separator, which must come within
  // the 8 ((x - 1) & ~x sets the bits below the lowest set bit of a lane).
  __m256i separators = _mm256_and_si256(separator_bytes(bytes), low_bits);
  __m256i in_field = _mm256_andnot_si256(separators, _mm256_sub_epi64(separators, one));
  // Digits become 0 to 9; every byte of the field must be one, or a point.
  __m256i digits = _mm256_xor_si256(bytes, _mm256_set1_epi8('0'));
  __m256i is_digit = _mm256_cmpeq_epi8(_mm256_min_epu8(digits, _mm256_set1_epi8(9)), digits);
  __m256i is_point = _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('.'));
  __m256i wrong = _mm256_andnot_si256(_mm256_or_si256(is_digit, is_point), in_field);
  __m256i point = _mm256_and_si256(_mm256_and_si256(is_point, in_field), low_bits);
  wrong = _mm256_or_si256(wrong, _mm256_and_si256(point, _mm256_sub_epi64(point, one)));  // two points
  __m256i digit_bits = _mm256_and_si256(_mm256_and_si256(is_digit, in_field), low_bits);
  __m256i digit_count = _mm256_sad_epu8(digit_bits, zero);
  // below_point: every byte before the point (all of them without one).
  __m256i below_point = _mm256_sub_epi64(point, one);
  __m256i decimals = _mm256_sad_epu8(_mm256_andnot_si256(below_point, digit_bits), zero);
  __m256i simple = _mm256_and_si256(
      _mm256_andnot_si256(_mm256_cmpeq_epi64(separators, zero), _mm256_cmpeq_epi64(wrong, zero)),
      _mm256_andnot_si256(_mm256_cmpgt_epi64(decimals, _mm256_set1_epi64x(3)),
                          _mm256_cmpgt_epi64(digit_count, zero)));
  // The digits without the point, moved up so that the last is byte 7 and
  // zeros lead: then 8 digits make a number in three multiply-adds.
  __m256i joined = _mm256_or_si256(_mm256_and_si256(digits, below_point),
                                   _mm256_andnot_si256(below_point, _mm256_srli_epi64(digits, 8)));
  __m256i aligned = _mm256_sllv_epi64(
      joined, _mm256_sub_epi64(_mm256_set1_epi64x(64), _mm256_slli_epi64(digit_count, 3)));
  __m256i pairs = _mm256_maddubs_epi16(aligned, _mm256_set1_epi16(0x010A));      // 10 a + b
  __m256i quads = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00010064));       // 100 ab + cd
  __m256i whole = _mm256_add_epi64(_mm256_mul_epu32(quads, _mm256_set1_epi64x(10000)),
                                   _mm256_srli_epi64(quads, 32));                // below 10^8
  __m128i whole32 = _mm256_castsi256_si128(
      _mm256_permutevar8x32_epi32(whole, _mm256_set_epi32(7, 5, 3, 1, 6, 4, 2, 0)));
  __m256d quotient = divide_by_power_of_ten(_mm256_cvtepi32_pd(whole32), decimals);
  quotient = _mm256_xor_pd(quotient, _mm256_and_pd(_mm256_castsi256_pd(negative), _mm256_set1_pd(-0.0)));
  _mm256_storeu_pd(out, quotient);
  return _mm256_movemask_pd(_mm256_castsi256_pd(simple));
}

// The separators, commas and line ends among the 64 bytes at `p`.
MKMTA_FOUR_INLINE ByteMasks classify_bytes(const char* p) {
  __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
  const __m256i newline = _mm256_set1_epi8('\n'), comma = _mm256_set1_epi8(',');
  return {byte_bits(separator_bytes(low), separator_bytes(high)),
          byte_bits(_mm256_cmpeq_epi8(low, comma), _mm256_cmpeq_epi8(high, comma)),
          byte_bits(_mm256_cmpeq_epi8(low, newline), _mm256_cmpeq_epi8(high, newline))};
}

// Writes offset + the place of each bit of `firsts` to out[0], out[1]...:
// eight at once whatever their number, as most blocks hold 8 to 16, and
// up to 64.
MKMTA_FOUR_INLINE void list_starts(std::uint64_t firsts, std::uint32_t offset, std::uint32_t* out) {
  for (int i = 0; i < 8; ++i, firsts &= firsts - 1) {
    out[i] = offset + static_cast<std::uint32_t>(__builtin_ctzll(firsts | std::uint64_t{1} << 63));
  }
  for (int i = 8; firsts; ++i, firsts &= firsts - 1) {
    out[i] = offset + static_cast<std::uint32_t>(__builtin_ctzll(firsts));
  }
}

#define MKMTA_LANES_TARGET MKMTA_FOUR
#include "met/row/wide/row_of_lanes.h"
#undef MKMTA_LANES_TARGET

}  // namespace four

// The target attributes are this header's own.
#undef MKMTA_FOUR_INLINE
#undef MKMTA_FOUR

}  // namespace mkmta::met
