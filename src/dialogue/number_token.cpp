#include "dialogue/number_token.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace mkmta {
namespace {

// Exponents are clamped here while parsing; any value this far out is
// beyond single precision (or zero) anyway.
constexpr long kExponentClamp = 100000;

// The parts of a numeric token: [sign] digits [. digits] [letter [sign] digits].
struct NumberParts {
  bool negative = false;
  std::string_view int_digits;
  std::string_view frac_digits;
  bool is_real = false;  // has a decimal point or an exponent
  long exponent = 0;
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_exponent_letter(char c) {
  switch (c) {
    case 'e': case 'E': case 'd': case 'D': case 'q': case 'Q':
      return true;
    default:
      return false;
  }
}

std::string_view take_digits(std::string_view& rest) {
  std::size_t n = 0;
  while (n < rest.size() && is_digit(rest[n])) ++n;
  std::string_view digits = rest.substr(0, n);
  rest.remove_prefix(n);
  return digits;
}

bool split_number(std::string_view token, NumberParts& parts) {
  std::string_view rest = token;
  if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
    parts.negative = rest[0] == '-';
    rest.remove_prefix(1);
  }
  parts.int_digits = take_digits(rest);
  if (!rest.empty() && rest[0] == '.') {
    parts.is_real = true;
    rest.remove_prefix(1);
    parts.frac_digits = take_digits(rest);
  }
  if (parts.int_digits.empty() && parts.frac_digits.empty()) return false;
  if (!rest.empty() && is_exponent_letter(rest[0])) {
    parts.is_real = true;
    rest.remove_prefix(1);
    bool negative_exponent = false;
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
      negative_exponent = rest[0] == '-';
      rest.remove_prefix(1);
    }
    std::string_view digits = take_digits(rest);
    if (digits.empty()) return false;
    long exponent = 0;
    for (char c : digits) {
      exponent = exponent * 10 + (c - '0');
      if (exponent > kExponentClamp) exponent = kExponentClamp;
    }
    parts.exponent = negative_exponent ? -exponent : exponent;
  }
  return rest.empty();
}

// The token in the form std::from_chars reads: no plus sign, exponent 'e'.
std::string normalized(const NumberParts& parts) {
  std::string text = parts.negative ? "-" : "";
  text += parts.int_digits.empty() ? std::string_view("0") : parts.int_digits;
  if (!parts.frac_digits.empty()) {
    text += '.';
    text += parts.frac_digits;
  }
  text += 'e';
  text += std::to_string(parts.exponent);
  return text;
}

RealParse to_float(const NumberParts& parts) {
  std::string text = normalized(parts);
  RealParse result;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(),
                                   result.value, std::chars_format::scientific);
  if (ec == std::errc::result_out_of_range) {
    // Out of range either way: too large is an error, too small is zero.
    double magnitude = std::fabs(std::strtod(text.c_str(), nullptr));
    if (magnitude >= 1.0) return {NumberError::kRange, 0.0f};
    return {NumberError::kNone, parts.negative ? -0.0f : 0.0f};
  }
  if (ec != std::errc() || end != text.data() + text.size()) {
    return {NumberError::kSyntax, 0.0f};
  }
  return result;
}

// Digits of an integer magnitude to a signed 32-bit value, if it fits.
IntegerParse to_int32(bool negative, std::string_view digits) {
  while (digits.size() > 1 && digits[0] == '0') digits.remove_prefix(1);
  if (digits.size() > 10) return {NumberError::kRange, 0};
  std::int64_t magnitude = 0;
  for (char c : digits) magnitude = magnitude * 10 + (c - '0');
  std::int64_t value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    return {NumberError::kRange, 0};
  }
  return {NumberError::kNone, static_cast<std::int32_t>(value)};
}

}  // namespace

IntegerParse parse_integer_token(std::string_view token) {
  NumberParts parts;
  if (!split_number(token, parts)) return {NumberError::kSyntax, 0};
  if (!parts.is_real) return to_int32(parts.negative, parts.int_digits);

  RealParse real = to_float(parts);
  if (real.error != NumberError::kNone) return {real.error, 0};
  // Truncate the exact decimal value, not the rounded float: 8888.99999 is
  // still the help code. Move the point by the exponent and keep the digits
  // before it.
  std::string digits(parts.int_digits);
  digits += parts.frac_digits;
  long point = static_cast<long>(parts.int_digits.size()) + parts.exponent;
  std::size_t zeros = digits.find_first_not_of('0');
  if (zeros == std::string::npos) return {NumberError::kNone, 0};
  digits.erase(0, zeros);
  point -= static_cast<long>(zeros);
  if (point <= 0) return {NumberError::kNone, 0};
  // The first digit is not zero, so eleven or more digits exceed 32 bits.
  if (point > 10) return {NumberError::kRange, 0};
  digits.resize(static_cast<std::size_t>(point), '0');
  return to_int32(parts.negative, digits);
}

RealParse parse_real_token(std::string_view token) {
  NumberParts parts;
  if (!split_number(token, parts)) return {NumberError::kSyntax, 0.0f};
  return to_float(parts);
}

}  // namespace mkmta
