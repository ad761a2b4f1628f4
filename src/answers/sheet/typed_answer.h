#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mkmta::answers {

// An answer as mkmta's answer reader takes it for catalogue line `line`: a
// whole number (a real-number token truncated) or a single-precision real.
struct TypedAnswer {
  bool readable = false;
  std::int32_t integer = 0;
  float real = 0.0f;
};
TypedAnswer typed_answer(int line, std::string_view token);

// `value` as an answer or in a message: fixed-point, without trailing zeros
// ("90", "0.5").
std::string number_text(float value);

}  // namespace mkmta::answers
