#include "met/names/names_line.h"

#include "met/row/field_rules.h"
#include "met/row/line_fields.h"

namespace mkmta::met {
namespace {

// The line split at its commas, each part trimmed; quotes keep a comma in.
std::vector<std::string> comma_parts(std::string_view line) {
  const std::string text = text_line(line);
  std::vector<std::string> parts;
  const char* p = skip_blanks(text.data());
  if (*p == '\n') return parts;
  while (true) {
    const char* first = p;
    const char* last = p;
    while (*p != ',' && *p != '\n') {
      p = class_of(*p) == kBlank ? skip_blanks(p) : (p = skip_field(p), last = p);
    }
    parts.emplace_back(first, last);
    if (*p == '\n') break;
    p = skip_blanks(p + 1);
    if (*p == '\n') break;  // a comma at the line's end adds no name
  }
  return parts;
}

}  // namespace

std::vector<std::string> names_line_fields(std::string_view line, bool comma_rows) {
  std::vector<std::string> names = comma_rows ? comma_parts(line) : row_fields(line);
  for (std::string& name : names) name = field_text(name);
  return names;
}

}  // namespace mkmta::met
