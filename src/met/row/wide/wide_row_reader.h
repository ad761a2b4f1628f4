#pragma once

// The fast reading of a data row on processors with AVX2 and BMI2
// (x86-64-v3: most since 2013), or with AVX-512: read_row_numbers
// (row_numbers.h) with the same results, to the bit, in two steps
// that do not wait on each other field by field:
//
// 1. find_field_starts classifies 64 bytes at a time and lists where each
//    field of the row begins;
// 2. the fields are read four at once (four_lanes.h, AVX2) or eight at
//    once (eight_lanes.h, AVX-512), one in each 64-bit lane of a vector:
//    the simple form [-]digits[.digits], at most 8 bytes after the sign and
//    3 decimals, which is what most met values look like.
//
// Any other field (text, a '+', an exponent, more digits or decimals) is
// read as read_row_numbers reads it, one field at a time
// (wide_row_finish.h). A row this reader does not take returns -1, and
// read_row_numbers reads it: a field that begins with a quote (it may hold
// blanks and commas), a comma that does not follow a field directly
// (an empty field, or blanks before a comma), a row of more than
// kMaxWideFields fields when about as many are wanted, or a row too close
// to the end of the readable bytes for its loads (never in a block of the
// block reader, which leaves room).
//
// fuzz/field_rules_fuzz.cpp compares both widths with read_row_numbers and
// the reference split; the tests in tests/met/row run them on the edge
// cases and on the case table of rows.

#include <algorithm>

#include "met/row/row_numbers.h"
#include "met/row/wide/wide_row_finish.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define MKMTA_WIDE_ROWS 1
#include "met/row/wide/eight_lanes.h"
#include "met/row/wide/four_lanes.h"
#else
#define MKMTA_WIDE_ROWS 0
#endif

namespace mkmta::met {

// The lanes of the widest reader this processor runs: 8 (AVX-512), 4
// (AVX2) or 0 (neither); asked once.
int wide_row_lanes();

// The lanes of the reader to use when `allowed` lanes at most are wanted:
// 8, 4 or 0 (none).
inline int usable_wide_lanes(int allowed) {
  const int lanes = std::min(allowed, wide_row_lanes());
  return lanes >= 8 ? 8 : lanes >= 4 ? 4 : 0;
}

// read_row_numbers, wide: the same arguments and results, and `lanes`, the
// width of the reader (8 or 4, as usable_wide_lanes gives; 0 reads nothing)
// and `readable_end`, the end of the bytes that may be loaded (at least the
// line end and the byte after it). Returns -1, with nothing read, for a row
// it leaves to read_row_numbers.
template <typename OnNotNumber>
int read_row_numbers_wide(int lanes, const char*& p, const char* readable_end, const int* number_wanted,
                          int wanted, bool cut, double* values, OnNotNumber&& on_not_number) {
#if MKMTA_WIDE_ROWS
  if (lanes == 8) {
    return eight::read_row(p, readable_end, number_wanted, wanted, cut, values, on_not_number);
  }
  if (lanes == 4) {
    return four::read_row(p, readable_end, number_wanted, wanted, cut, values, on_not_number);
  }
#endif
  return -1;
}

}  // namespace mkmta::met
