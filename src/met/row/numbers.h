#pragma once

// What a number is in a met-file row: a whole field that std::from_chars
// reads, finite, with an optional leading '+'. A quoted field is text,
// never a number: the model does not read "5.0" as 5.0. One reference
// reading (parse_number) and the fast one it checks (parse_simple_number).

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "met/row/field_rules.h"

namespace mkmta::met {

// Marks a field that is not a number: no met value is NaN.
inline constexpr double kNotNumber = std::numeric_limits<double>::quiet_NaN();

// The reference reading of a number: the field [first, last), as written
// (a quoted field keeps its quotes, and fails). std::from_chars takes no leading '+'
// and reads "nan" and "inf": a met value is a finite number, signed or not.
inline bool parse_number(const char* first, const char* last, double& value) {
  if (first != last && *first == '+') {
    ++first;
    if (first == last || *first == '-' || *first == '+') return false;
  }
  auto [stop, error] = std::from_chars(first, last, value);
  return error == std::errc() && stop == last && std::isfinite(value);
}

inline constexpr std::array<double, 16> kPowersOfTen = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Adds the digits at `p` to `digits`; returns where they stop (at the
// latest at the line end).
inline const char* read_digits(const char* p, std::uint64_t& digits) {
  for (unsigned digit; (digit = static_cast<unsigned char>(*p) - unsigned{'0'}) < 10; ++p) {
    digits = digits * 10 + digit;
  }
  return p;
}

// The fast path: the common case of a number, [+-]digits[.digits] with 1 to
// 15 digits, read in place. The digits make an integer below 2^53 and the
// power of ten is exact, so the one division rounds correctly: the value is
// the one std::from_chars gives. Returns where the number stops, or nullptr
// when the text does not begin in this simple form. It is the field's value
// only when it stops where the field does (at a byte that is not text).
inline const char* parse_simple_number(const char* p, double& value) {
  bool negative = *p == '-';
  if (negative || *p == '+') ++p;
  std::uint64_t digits = 0;
  const char* const integer = p;
  p = read_digits(p, digits);
  const char* fraction = p;  // empty unless a point follows
  std::size_t integer_digits = static_cast<std::size_t>(p - integer);
  if (*p == '.') {
    fraction = ++p;
    p = read_digits(p, digits);
  }
  std::size_t decimals = static_cast<std::size_t>(p - fraction);
  // 1 to 15 digits; no digit at all wraps round to a large number.
  if (integer_digits + decimals - 1 >= 15) return nullptr;
  value = static_cast<double>(static_cast<std::int64_t>(digits));  // signed: one instruction
  if (decimals > 0) value /= kPowersOfTen[decimals];
  if (negative) value = -value;
  return p;
}

// A field read as a number: where it ends, and its value (kNotNumber when
// it is not a number).
struct FieldNumber {
  const char* end;
  double value;
};

// A field that is not of the simple form, by the reference reading. Out of
// line, as it is rare, and returned rather than written through a
// reference, so that a caller's values stay in registers.
[[gnu::noinline]] inline FieldNumber read_other_number(const char* first) {
  FieldNumber number{skip_field(first), 0};
  if (!parse_number(first, number.end, number.value)) number.value = kNotNumber;
  return number;
}

// A wanted field once parse_simple_number has read it (stopping at `at`,
// nullptr when it could not) as `value`: read by the reference rules when
// the simple form does not cover the whole field, and not a number when it
// runs into the cut of a cut line.
inline FieldNumber finish_field_number(const char* first, const char* at, double value, bool cut) {
  FieldNumber number{at, value};
  if (!at || class_of(*at) == kText) number = read_other_number(first);
  if (cut && class_of(*number.end) == kLineEnd) number.value = kNotNumber;
  return number;
}

}  // namespace mkmta::met
