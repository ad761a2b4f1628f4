#include "metafile/records/value_editing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace mkmta {
namespace {

// Room for the text of any value before it is fitted: sign, ten digits,
// point and decimals.
constexpr int kTextRoom = 24;

Field blank_field(int width) {
  if (width < 1 || width > Field::kMaxWidth) throw std::logic_error("bad field width");
  Field field;
  field.width = width;
  return field;
}

// A value too wide for its field.
Field asterisks(int width) {
  Field field = blank_field(width);
  std::fill_n(field.chars.data(), width, '*');
  field.overflowed = true;
  return field;
}

Field fit(const char* text, int size, int width) {
  if (size > width) return asterisks(width);
  Field field = blank_field(width);
  std::fill_n(field.chars.data(), width - size, ' ');
  std::copy_n(text, size, field.chars.data() + (width - size));
  return field;
}

std::uint64_t power_of_ten(int decimals) {
  std::uint64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  return scale;
}

// |value| * 10^decimals rounded to the nearest integer, ties to even,
// computed exactly from the binary value. Only called for |value| < 1e7, so
// the result fits comfortably in 64 bits.
std::uint64_t scaled_and_rounded(float magnitude, int decimals) {
  int exponent = 0;
  // magnitude = mantissa * 2^(exponent - 24) with a 24-bit integer mantissa.
  float fraction = std::frexp(magnitude, &exponent);
  auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 24));
  int shift = exponent - 24;
  std::uint64_t scaled = mantissa * power_of_ten(decimals);  // < 2^24 * 100
  if (shift >= 0) return scaled << shift;
  int right = -shift;
  // Beyond this shift the scaled value is below half a unit: it rounds to 0.
  if (right > 40) return 0;
  std::uint64_t quotient = scaled >> right;
  std::uint64_t remainder = scaled & ((std::uint64_t{1} << right) - 1);
  std::uint64_t half = std::uint64_t{1} << (right - 1);
  if (remainder > half || (remainder == half && (quotient & 1) != 0)) ++quotient;
  return quotient;
}

}  // namespace

Field edit_integer_field(std::int32_t value, int width) {
  char text[kTextRoom];
  char* end = std::to_chars(text, text + kTextRoom, value).ptr;
  return fit(text, static_cast<int>(end - text), width);
}

Field edit_real_field(float value, int width, int decimals) {
  // Seven integer digits never fit the widest field, so larger values,
  // infinities and NaN go straight to asterisks.
  if (decimals < 1 || decimals > 2) throw std::logic_error("bad number of decimals");
  if (!(std::fabs(value) < 1e7f)) return asterisks(width);
  std::uint64_t scaled = scaled_and_rounded(std::fabs(value), decimals);
  std::uint64_t scale = power_of_ten(decimals);
  std::uint64_t integer_part = scaled / scale;
  std::uint64_t fraction = scaled % scale;

  char text[kTextRoom];
  char* out = text;
  if (std::signbit(value) && scaled != 0) *out++ = '-';
  char* digits = out;
  out = std::to_chars(out, text + kTextRoom, integer_part).ptr;
  *out++ = '.';
  for (std::uint64_t unit = scale / 10; unit > 0; unit /= 10) {
    *out++ = static_cast<char>('0' + (fraction / unit) % 10);
  }
  int size = static_cast<int>(out - text);
  if (size > width && integer_part == 0) {
    // Drop the lone 0 before the point when only that makes the text fit.
    std::copy(digits + 1, out, digits);
    --size;
  }
  return fit(text, size, width);
}

}  // namespace mkmta
