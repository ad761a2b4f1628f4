#pragma once

// The row reader of four lanes, for processors with AVX2 and BMI2
// (x86-64-v3: most since 2013); wide_row_reader.h says how it reads.
// Included by wide_row_reader.h alone.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <immintrin.h>

#include "checker/scan/wide/wide_row_finish.h"

namespace mkmta::check {

#define MKMTA_FOUR [[gnu::target("avx2,bmi,bmi2,popcnt")]]
#define MKMTA_FOUR_INLINE [[gnu::target("avx2,bmi,bmi2,popcnt"), gnu::always_inline]] inline

namespace four {

// Bytes that separate fields (blanks, commas, the line end) as 0xFF.
MKMTA_FOUR_INLINE __m256i bytes_equal(__m256i bytes, char c) {
  return _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(c));
}
MKMTA_FOUR_INLINE __m256i separator_bytes(__m256i bytes) {
  __m256i blank = _mm256_or_si256(bytes_equal(bytes, ' '),
                                  _mm256_or_si256(bytes_equal(bytes, '\t'), bytes_equal(bytes, '\r')));
  return _mm256_or_si256(blank, _mm256_or_si256(bytes_equal(bytes, ','), bytes_equal(bytes, '\n')));
}

// Bit i set for each byte i of 64 that is 0xFF in `low` (0-31) or `high`.
MKMTA_FOUR_INLINE std::uint64_t byte_bits(__m256i low, __m256i high) {
  return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(low))} |
         std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(high))} << 32;
}

inline std::uint64_t load8(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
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
MKMTA_FOUR_INLINE int read_four_numbers(const char* row, const std::uint32_t* starts, double* out) {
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
  // the 8 (x & -x keeps the lowest set bit of a lane).
  __m256i separators = _mm256_and_si256(separator_bytes(bytes), low_bits);
  __m256i first_separator = _mm256_and_si256(separators, _mm256_sub_epi64(zero, separators));
  __m256i in_field = _mm256_sub_epi64(first_separator, one);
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
      _mm256_andnot_si256(_mm256_cmpeq_epi64(first_separator, zero), _mm256_cmpeq_epi64(wrong, zero)),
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

// Lists the starts of the row's fields, as offsets from `row`, into
// `starts` (room for kWideStartsRoom), up to the line end or until more
// than `wanted` are listed. Returns how many, and sets `line_end` when it
// reached the line end; -1 when the row is not for this reader.
MKMTA_FOUR_INLINE int find_field_starts(const char* row, const char* readable_end, int wanted,
                                        std::uint32_t* starts, std::uint32_t& line_end) {
  int count = 0;
  std::uint64_t text_before = 0;  // 1: the byte before this block is text
  for (std::uint32_t offset = 0;; offset += 64) {
    if (readable_end - (row + offset) < kWideLoadReach) return -1;
    __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + offset));
    __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + offset + 32));
    const __m256i newline = _mm256_set1_epi8('\n'), comma = _mm256_set1_epi8(',');
    std::uint64_t newlines = byte_bits(_mm256_cmpeq_epi8(low, newline), _mm256_cmpeq_epi8(high, newline));
    std::uint64_t commas = byte_bits(_mm256_cmpeq_epi8(low, comma), _mm256_cmpeq_epi8(high, comma));
    std::uint64_t before_line_end = (newlines & -newlines) - 1;  // all bits without a line end
    std::uint64_t text = ~byte_bits(separator_bytes(low), separator_bytes(high)) & before_line_end;
    std::uint64_t after_text = (text << 1) | text_before;
    if (commas & before_line_end & ~after_text) return -1;
    std::uint64_t first_bytes = text & ~after_text;
    // Eight starts written at once whatever their number, as most blocks
    // hold 8 to 16; the ones past the count are written over later.
    int found = __builtin_popcountll(first_bytes);
    std::uint32_t* out = starts + count;
    for (int i = 0; i < 8; ++i, first_bytes &= first_bytes - 1) {
      out[i] = offset + static_cast<std::uint32_t>(__builtin_ctzll(first_bytes | std::uint64_t{1} << 63));
    }
    for (int i = 8; first_bytes; ++i, first_bytes &= first_bytes - 1) {
      out[i] = offset + static_cast<std::uint32_t>(__builtin_ctzll(first_bytes));
    }
    count += found;
    if (count > kMaxWideFields) return -1;
    if (newlines) {
      line_end = offset + static_cast<std::uint32_t>(__builtin_ctzll(newlines));
      return count;
    }
    if (count > wanted) return count;
    text_before = text >> 63;
  }
}

}  // namespace four

// read_row_numbers_wide with four lanes.
template <typename OnNotNumber>
MKMTA_FOUR int read_row_numbers_four(const char*& p, const char* readable_end, const int* number_wanted,
                                     int wanted, bool cut, double* values, OnNotNumber&& on_not_number) {
  alignas(32) std::uint32_t starts[kWideStartsRoom];
  WideRow row{p, starts};
  row.found = four::find_field_starts(p, readable_end, wanted, starts, row.line_end);
  if (row.found < 0) return -1;
  row.fields = std::min(row.found, wanted);
  // Four fields at a time; a short last group repeats a start it has.
  std::uint8_t simple[kWideStartsRoom / 4];  // by group: its lanes that held the simple form
  int group = 0;
  for (; 4 * group + 4 <= row.fields; ++group) {
    simple[group] = static_cast<std::uint8_t>(four::read_four_numbers(p, starts + 4 * group, values + 4 * group));
  }
  if (const int left = row.fields - 4 * group; left > 0) {
    alignas(32) double last[4];
    alignas(32) std::uint32_t rest[4];
    const std::uint32_t* first = starts + 4 * group;
    std::fill(std::copy(first, first + left, rest), rest + 4, first[0]);
    const int padding = 15 & (15 << left);  // lanes past the row's fields: nothing to read again
    simple[group] = static_cast<std::uint8_t>(four::read_four_numbers(p, rest, last) | padding);
    std::copy(last, last + left, values + 4 * group);
    ++group;
  }
  return finish_wide_row(p, row, simple, group, 4, number_wanted, wanted, cut, values, on_not_number);
}

// The target attributes are this header's own.
#undef MKMTA_FOUR_INLINE
#undef MKMTA_FOUR

}  // namespace mkmta::check
