#pragma once

#include <cstdint>
#include <string>

namespace mkmta {

// An integer right-justified in a field of `width` characters; a value whose
// text (minus sign included) is wider becomes `width` asterisks.
std::string edit_integer(std::int32_t value, int width);

// A single-precision value rounded to `decimals` places (exactly, ties to
// even), written as [-]digits.decimals and right-justified in `width`
// characters. A zero result has no minus sign; a lone 0 before the point is
// dropped when only that makes the text fit; text that still does not fit
// becomes `width` asterisks.
std::string edit_real(float value, int width, int decimals);

}  // namespace mkmta
