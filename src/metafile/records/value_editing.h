#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace mkmta {

// An edited value: exactly `width` characters, right-justified.
struct Field {
  static constexpr int kMaxWidth = 15;
  std::array<char, kMaxWidth> chars{};
  int width = 0;
  bool overflowed = false;  // the value did not fit: the field is asterisks
  std::string_view view() const { return {chars.data(), static_cast<std::size_t>(width)}; }
};

// An integer right-justified in a field of `width` characters; a value whose
// text (minus sign included) is wider becomes `width` asterisks.
Field edit_integer_field(std::int32_t value, int width);

// A single-precision value rounded to `decimals` places (exactly, ties to
// even), written as [-]digits.decimals and right-justified in `width`
// characters. A zero result has no minus sign; a lone 0 before the point is
// dropped when only that makes the text fit; text that still does not fit
// becomes `width` asterisks.
Field edit_real_field(float value, int width, int decimals);

}  // namespace mkmta
