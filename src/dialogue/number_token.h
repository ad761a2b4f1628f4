#pragma once

#include <cstdint>
#include <string_view>

namespace mkmta {

// Why a numeric token could not be read.
enum class NumberError {
  kNone,
  kSyntax,  // not an integer or real-number token
  kRange,   // a number, but beyond what the answer can hold
};

struct IntegerParse {
  NumberError error = NumberError::kNone;
  std::int32_t value = 0;
};

struct RealParse {
  NumberError error = NumberError::kNone;
  float value = 0.0f;
};

// An optional sign and digits, which must fit a signed 32-bit integer; or a
// real-number token (decimal point and/or exponent letter E, D or Q), which
// must fit single precision and whose exact decimal value is truncated
// toward zero into the signed 32-bit range.
IntegerParse parse_integer_token(std::string_view token);

// An integer or real-number token, rounded once, from its decimal text, to
// the nearest single-precision value. Values too small to represent become
// zero; values beyond the single-precision range cannot be read.
RealParse parse_real_token(std::string_view token);

}  // namespace mkmta
