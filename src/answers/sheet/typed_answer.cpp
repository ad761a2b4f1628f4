/*
 * Reads an answer with the integer or real parser its line calls for, and writes floats as short
 * text.
 */
#include "answers/sheet/typed_answer.h"

#include "answers/sheet/line_rules.h"
#include "dialogue/number_token.h"

namespace mkmta::answers {

TypedAnswer typed_answer(int line, std::string_view token) {
  if (is_integer_answer(line_rule(line).kind)) {
    IntegerParse parsed = parse_integer_token(token);
    return {parsed.error == NumberError::kNone, parsed.value, 0.0f};
  }
  RealParse parsed = parse_real_token(token);
  return {parsed.error == NumberError::kNone, 0, parsed.value};
}

std::string number_text(float value) {
  std::string text = std::to_string(value);
  // std::to_string() gives six decimals, so stripping stops at the point: "90.000000" becomes
  // "90.", then "90".
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace mkmta::answers
