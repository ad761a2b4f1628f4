#pragma once

// The two answers that are not values, and that a meta file keeps as written.

#include <cstdint>

namespace mkmta {

// Help code: asks a numeric question for its help text.
inline constexpr std::int32_t kHelpCode = 8888;
inline constexpr float kHelpCodeReal = 8888.0f;

// No-data code: a column answer that declares the parameter absent from the
// met file; the column line of the meta file holds it.
inline constexpr std::int32_t kNoDataCode = -901;

}  // namespace mkmta
