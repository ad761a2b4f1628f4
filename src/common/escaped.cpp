/*
 * Escapes text byte by byte, so the length limit counts input bytes, not the longer output.
 */
#include "common/escaped.h"

#include <cstdio>

namespace mkmta {

std::string shown_for_diagnostic(std::string_view text, std::size_t longest) {
  std::string out;
  std::size_t shown = 0;
  // Unsigned, so that a byte such as 0xE9 prints as \xE9 without sign extension.
  for (unsigned char c : text) {
    if (shown++ == longest) {
      out += "...";
      break;
    }
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

}  // namespace mkmta
