#pragma once

// The row reader of eight lanes, for processors with AVX-512 (F, BW, DQ)
// and BMI2; wide_row_reader.h says how it reads. The same steps as the
// reader of four lanes (four_lanes.h), with byte masks in mask registers
// and eight fields to a vector. Included by wide_row_reader.h alone.

#include <algorithm>
#include <cstdint>

// GCC 12 takes the undefined vectors that the AVX-512 intrinsics start
// their masked forms from for uninitialised variables.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#else
#include <immintrin.h>
#endif

#include "met/row/wide/wide_row_finish.h"

namespace mkmta::met {

#define MKMTA_EIGHT [[gnu::target("avx512f,avx512bw,avx512dq,fma,bmi,bmi2,popcnt")]]
#define MKMTA_EIGHT_INLINE \
  [[gnu::target("avx512f,avx512bw,avx512dq,fma,bmi,bmi2,popcnt"), gnu::always_inline]] inline

namespace eight {

inline constexpr int kLanes = 8;

MKMTA_EIGHT_INLINE __mmask64 bytes_equal(__m512i bytes, char c) {
  return _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(c));
}

// Bytes that separate fields: blanks, commas, the line end (by the table
// of wide_row_finish.h).
MKMTA_EIGHT_INLINE __mmask64 separator_bytes(__m512i bytes) {
  const __m512i table = _mm512_broadcast_i32x4(_mm_load_si128(reinterpret_cast<const __m128i*>(kSeparatorByLowHalf)));
  return _mm512_cmpeq_epi8_mask(_mm512_shuffle_epi8(table, bytes), bytes);
}

alignas(64) inline constexpr double kPowersOfTen[8] = {1e0, 1e1, 1e2, 1e3, 1e0, 1e0, 1e0, 1e0};
alignas(64) inline constexpr double kInversePowersOfTen[8] = {1e0, 1e-1, 1e-2, 1e-3, 1e0, 1e0, 1e0, 1e0};

// number / 10^decimals for whole numbers below 10^8 and 0 to 3 decimals in
// each 64-bit lane, rounded once as a division rounds it: the product by
// the rounded reciprocal, corrected by its exact remainder (Markstein).
// A division of eight lanes takes long enough to hold the whole reading
// up; the tests try every number below 10^8 with each count of decimals.
MKMTA_EIGHT_INLINE __m512d divide_by_power_of_ten(__m512d number, __m512i decimals) {
  __m512d power = _mm512_permutexvar_pd(decimals, _mm512_load_pd(kPowersOfTen));
  __m512d inverse = _mm512_permutexvar_pd(decimals, _mm512_load_pd(kInversePowersOfTen));
  __m512d quotient = _mm512_mul_pd(number, inverse);
  return _mm512_fmadd_pd(_mm512_fnmadd_pd(quotient, power, number), inverse, quotient);
}

// Reads the eight fields that begin at row + starts[0..7] into out[0..7]
// and returns a mask of the lanes that hold the simple form; out[i] is
// meaningless for the others. Each field is one 64-bit lane of 8 bytes
// from its start.
MKMTA_EIGHT_INLINE unsigned read_lanes(const char* row, const std::uint32_t* starts, double* out) {
  const __m512i zero = _mm512_setzero_si512(), one = _mm512_set1_epi64(1);
  const __m512i low_bits = _mm512_set1_epi8(1);
  // Eight loads, not a gather: some processors (AMD Zen 5) gather eight
  // lanes several times slower than they load them one by one.
  auto lane = [&](int i) { return static_cast<long long>(load8(row + starts[i])); };
  __m512i bytes = _mm512_set_epi64(lane(7), lane(6), lane(5), lane(4), lane(3), lane(2), lane(1), lane(0));
  // A leading '-' is dropped, and the sign set again at the end.
  const __mmask8 negative = _mm512_cmpeq_epi64_mask(_mm512_and_si512(bytes, _mm512_set1_epi64(0xFF)),
                                                    _mm512_set1_epi64('-'));
  bytes = _mm512_mask_srli_epi64(bytes, negative, bytes, 8);
  // The field: the bytes before the first separator, which must come within
  // the 8 ((x - 1) & ~x sets the bits below the lowest set bit of a lane).
  __m512i separators = _mm512_maskz_mov_epi8(separator_bytes(bytes), low_bits);
  __m512i in_field = _mm512_andnot_si512(separators, _mm512_sub_epi64(separators, one));
  const __mmask64 field = _mm512_test_epi8_mask(in_field, in_field);
  // Digits become 0 to 9; every byte of the field must be one, or a point.
  __m512i digits = _mm512_xor_si512(bytes, _mm512_set1_epi8('0'));
  const __mmask64 is_digit = _mm512_cmplt_epu8_mask(digits, _mm512_set1_epi8(10)) & field;
  const __mmask64 is_point = bytes_equal(bytes, '.') & field;
  const __mmask64 wrong = field & ~(is_digit | is_point);
  __m512i point = _mm512_maskz_mov_epi8(is_point, low_bits);
  __m512i digit_bits = _mm512_maskz_mov_epi8(is_digit, low_bits);
  __m512i digit_count = _mm512_sad_epu8(digit_bits, zero);
  // below_point: every byte before the point (all of them without one).
  __m512i below_point = _mm512_sub_epi64(point, one);
  __m512i decimals = _mm512_sad_epu8(_mm512_andnot_si512(below_point, digit_bits), zero);
  __m512i wrong_bytes = _mm512_maskz_mov_epi8(wrong, low_bits);
  const __mmask8 simple = _mm512_test_epi64_mask(separators, separators) &
                          _mm512_testn_epi64_mask(wrong_bytes, wrong_bytes) &
                          _mm512_testn_epi64_mask(point, below_point) &  // not two points
                          _mm512_cmple_epu64_mask(decimals, _mm512_set1_epi64(3)) &
                          _mm512_test_epi64_mask(digit_count, digit_count);
  // The digits without the point, moved up so that the last is byte 7 and
  // zeros lead: then 8 digits make a number in three multiply-adds.
  __m512i joined = _mm512_or_si512(_mm512_and_si512(digits, below_point),
                                   _mm512_andnot_si512(below_point, _mm512_srli_epi64(digits, 8)));
  __m512i aligned = _mm512_sllv_epi64(
      joined, _mm512_sub_epi64(_mm512_set1_epi64(64), _mm512_slli_epi64(digit_count, 3)));
  __m512i pairs = _mm512_maddubs_epi16(aligned, _mm512_set1_epi16(0x010A));  // 10 a + b
  __m512i quads = _mm512_madd_epi16(pairs, _mm512_set1_epi32(0x00010064));   // 100 ab + cd
  __m512i whole = _mm512_add_epi64(_mm512_mul_epu32(quads, _mm512_set1_epi64(10000)),
                                   _mm512_srli_epi64(quads, 32));            // below 10^8
  __m512d quotient = divide_by_power_of_ten(_mm512_cvtepi64_pd(whole), decimals);
  __m512i sign = _mm512_set1_epi64(static_cast<long long>(std::uint64_t{1} << 63));
  quotient = _mm512_castsi512_pd(
      _mm512_mask_xor_epi64(_mm512_castpd_si512(quotient), negative, _mm512_castpd_si512(quotient), sign));
  _mm512_storeu_pd(out, quotient);
  return simple;
}

// The separators, commas and line ends among the 64 bytes at `p`.
MKMTA_EIGHT_INLINE ByteMasks classify_bytes(const char* p) {
  __m512i bytes = _mm512_loadu_si512(p);
  return {separator_bytes(bytes), bytes_equal(bytes, ','), bytes_equal(bytes, '\n')};
}

// Writes offset + the place of each bit of `firsts` to out[0], out[1]...,
// sixteen bits' worth at a time: each store writes 16, and the ones past
// the count are written over by the next.
MKMTA_EIGHT_INLINE void list_starts(std::uint64_t firsts, std::uint32_t offset, std::uint32_t* out) {
  __m512i at = _mm512_add_epi32(_mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
                                _mm512_set1_epi32(static_cast<int>(offset)));
  for (int part = 0; part < 4; ++part) {
    const auto part_firsts = static_cast<__mmask16>(firsts >> (16 * part));
    _mm512_storeu_si512(out, _mm512_maskz_compress_epi32(part_firsts, at));
    out += __builtin_popcount(part_firsts);
    at = _mm512_add_epi32(at, _mm512_set1_epi32(16));
  }
}

#define MKMTA_LANES_TARGET MKMTA_EIGHT
#include "met/row/wide/row_of_lanes.h"
#undef MKMTA_LANES_TARGET

}  // namespace eight

// The target attributes are this header's own.
#undef MKMTA_EIGHT_INLINE
#undef MKMTA_EIGHT

}  // namespace mkmta::met
