#pragma once

// Where a met-file row is split into fields, and how a field is read as a
// number: the one set of rules every reading of a row goes by.
//
// A field is a run of bytes other than blanks (space, tab, carriage return),
// commas and the line end. Fields are separated by blanks, or by one comma
// with blanks around it; two commas in a row hold an empty field. A number
// is what std::from_chars reads, whole field, finite, with an optional
// leading '+'.
//
// Everything here reads up to a line's '\n' without checking bounds: the
// line end every line is given (see scan_engine.h).

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace mkmta::check {

enum ByteClass : unsigned char { kText = 0, kBlank = 1, kComma = 2, kLineEnd = 3 };

inline constexpr std::array<unsigned char, 256> kByteClasses = [] {
  std::array<unsigned char, 256> classes{};
  classes[' '] = kBlank;
  classes['\t'] = kBlank;
  classes['\r'] = kBlank;
  classes[','] = kComma;
  classes['\n'] = kLineEnd;
  return classes;
}();

inline unsigned char class_of(char c) { return kByteClasses[static_cast<unsigned char>(c)]; }

inline const char* skip_blanks(const char* p) {
  while (class_of(*p) == kBlank) ++p;
  return p;
}

inline const char* skip_text(const char* p) {
  while (class_of(*p) == kText) ++p;
  return p;
}

// What follows a field up to the blanks before the next one: blanks and at
// most one comma.
inline const char* skip_separator(const char* p) {
  p = skip_blanks(p);
  if (*p == ',') ++p;
  return p;
}

inline bool is_blank_line(const char* p) { return class_of(*skip_blanks(p)) == kLineEnd; }

// The reference split: calls on_field(index, first, last) for each of at
// most `wanted` fields of the line at `p`, in order; returns how many.
template <typename OnField>
inline int split_fields(const char* p, int wanted, OnField&& on_field) {
  int count = 0;
  while (count < wanted) {
    p = skip_blanks(p);
    if (class_of(*p) == kLineEnd) break;
    const char* first = p;
    p = skip_text(p);
    on_field(count, first, p);
    p = skip_separator(p);
    ++count;
  }
  return count;
}

// Marks a field that is not a number: no met value is NaN.
inline constexpr double kNotNumber = std::numeric_limits<double>::quiet_NaN();

// The reference reading of a number. std::from_chars takes no leading '+'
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
  FieldNumber number{skip_text(first), 0};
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

// The fast reading of a row, for the scan of its data rows: split as
// split_fields splits, each wanted field read as parse_number reads it, in
// one pass over the row's bytes. Written for speed (the hot loop of the
// checker); fuzz/field_rules_fuzz.cpp and fuzz/number_fuzz.cpp check it
// against the reference split and std::from_chars.
//
// values[i] is field i as a number, for each i < `wanted` with
// number_wanted[i] >= 0; kNotNumber when it is not a number or the row
// lacks it. When the line was cut (`cut`), the field that runs into the cut
// is not whole: not a number. on_not_number(i, first, last) is called for
// each wanted field that is not a number. Returns how many fields the row
// has, up to `wanted`, and leaves `p` where the reading stopped, at the
// latest at the line end.
template <typename OnNotNumber>
inline int read_row_numbers(const char*& p, const int* number_wanted, int wanted, bool cut,
                            double* values, OnNotNumber&& on_not_number) {
  const char* at = skip_blanks(p);
  int fields = 0;
  if (class_of(*at) == kLineEnd) {
    std::fill(values, values + wanted, kNotNumber);
    p = at;
    return 0;
  }
  while (fields < wanted) {
    if (number_wanted[fields] < 0) {
      at = skip_text(at);
    } else {
      const char* first = at;
      double value;
      at = parse_simple_number(first, value);
      // Most fields: a simple number, then one blank before the next field.
      if (at && *at == ' ' && class_of(at[1]) == kText) {
        values[fields++] = value;
        ++at;
        continue;
      }
      FieldNumber number = finish_field_number(first, at, value, cut);
      at = number.end;
      if (number.value != number.value) on_not_number(fields, first, at);
      values[fields] = number.value;
    }
    ++fields;
    if (*at == ' ' && class_of(at[1]) == kText) {
      ++at;
      continue;
    }
    at = skip_blanks(skip_separator(at));
    if (class_of(*at) == kLineEnd) break;
  }
  std::fill(values + fields, values + wanted, kNotNumber);  // fields the row lacks
  p = at;
  return fields;
}

}  // namespace mkmta::check
