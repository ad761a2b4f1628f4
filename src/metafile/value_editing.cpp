#include "metafile/value_editing.h"

#include <cmath>
#include <cstdint>

namespace mkmta {
namespace {

std::string fit(const std::string& text, int width) {
  if (static_cast<int>(text.size()) > width) return std::string(width, '*');
  return std::string(width - text.size(), ' ') + text;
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
  std::uint64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  std::uint64_t scaled = mantissa * scale;  // < 2^24 * 100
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

std::string edit_integer(std::int32_t value, int width) {
  return fit(std::to_string(value), width);
}

std::string edit_real(float value, int width, int decimals) {
  // Seven integer digits never fit the widest field (7), so larger values,
  // infinities and NaN go straight to asterisks.
  if (!(std::fabs(value) < 1e7f)) return std::string(width, '*');
  std::uint64_t scaled = scaled_and_rounded(std::fabs(value), decimals);
  std::uint64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  std::uint64_t integer_part = scaled / scale;
  std::string digits = std::to_string(scaled % scale);
  std::string fraction = std::string(decimals - digits.size(), '0') + digits;
  std::string sign = (std::signbit(value) && scaled != 0) ? "-" : "";
  std::string text = sign + std::to_string(integer_part) + "." + fraction;
  if (static_cast<int>(text.size()) > width && integer_part == 0) {
    text = sign + "." + fraction;
  }
  return fit(text, width);
}

}  // namespace mkmta
