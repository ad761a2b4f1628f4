#include "metafile/records/overflow_warning.h"

#include <algorithm>
#include <charconv>

#include "common/escaped.h"
#include "metafile/units_keywords.h"

namespace mkmta {
namespace {

// A larger unit a time may be given in instead, and how many of the smaller
// one it holds.
struct LargerUnit {
  std::string_view from;
  std::string_view to;
  float factor;
  std::string_view name;
};

constexpr LargerUnit kLargerUnits[] = {
    {units::kMinute, units::kHour, 60.0f, "hours"},
    {units::kHour, units::kDay, 24.0f, "days"},
};

int decimals_of(ValueKind kind) { return kind == ValueKind::kReal2 ? 2 : 1; }

std::string without_blanks(std::string_view text) {
  return std::string(text.substr(std::min(text.find_first_not_of(' '), text.size())));
}

// "; give it in <unit>: <value>" for the first larger unit the line takes in
// which the value fits; empty when there is none.
std::string larger_unit_hint(const CatalogueLine& line, float value, std::string_view units) {
  for (;;) {
    auto step = std::find_if(std::begin(kLargerUnits), std::end(kLargerUnits),
                             [&](const LargerUnit& u) { return u.from == units; });
    if (step == std::end(kLargerUnits) ||
        std::find(line.units.begin(), line.units.end(), step->to) == line.units.end()) {
      return {};
    }
    value /= step->factor;
    units = step->to;
    Field field = edit_real_field(value, field_width(line, units), decimals_of(line.kind));
    if (!field.overflowed) {
      return "; give it in " + std::string(step->name) + ": " + without_blanks(field.view());
    }
  }
}

// The largest unit the line takes that `units` leads to through larger ones.
std::string_view largest_unit(const CatalogueLine& line, std::string_view units) {
  for (;;) {
    auto step = std::find_if(std::begin(kLargerUnits), std::end(kLargerUnits),
                             [&](const LargerUnit& u) { return u.from == units; });
    if (step == std::end(kLargerUnits) ||
        std::find(line.units.begin(), line.units.end(), step->to) == line.units.end()) {
      return units;
    }
    units = step->to;
  }
}

// "; the field holds <least> to <most>": for w columns, d decimals, w - d - 1
// characters stand before the point (d = 0: no point), a minus sign included.
std::string range_hint(int width, int decimals) {
  int before_point = decimals == 0 ? width : width - decimals - 1;
  std::string fraction = decimals == 0 ? "" : "." + std::string(decimals, '9');
  std::string least = "-" + std::string(before_point - 1, '9') + fraction;
  std::string most = std::string(before_point, '9') + fraction;
  return "; the field holds " + least + " to " + most;
}

std::string warning(std::string_view file, int line_number, const CatalogueLine& line,
                    std::string_view value, const Field& written, const std::string& hint) {
  return shown_for_diagnostic(file) + ":" + std::to_string(line_number) + ": " +
         std::string(line.keyword) + " " + std::string(value) + " does not fit its " +
         std::to_string(written.width) + "-character field; written as " +
         std::string(written.view()) + hint;
}

std::string text_of(std::int32_t value) { return std::to_string(value); }

// The shortest plain decimal that reads back as the value: as a rule what
// was typed (100000 rather than 1e+05).
std::string text_of(float value) {
  char text[64];  // room for the 39 digits of the largest float
  return std::string(text, std::to_chars(text, text + sizeof text, value,
                                         std::chars_format::fixed).ptr);
}

}  // namespace

std::string beyond_the_meta_file(int line_number, std::string_view units) {
  // TIME_STEP takes minutes or hours, and its field holds at most 99.9: a
  // monthly step of 730 hours has no record.
  if (line_number == meta_line::kTimeStep && units == units::kHour) {
    return "a time step over 99.9 hours cannot be described by a meta file";
  }
  return {};
}

std::string integer_overflow_warning(std::string_view file, int line_number,
                                     const CatalogueLine& line, std::int32_t value,
                                     const Field& written) {
  return warning(file, line_number, line, text_of(value), written, range_hint(written.width, 0));
}

std::string real_overflow_warning(std::string_view file, int line_number,
                                  const CatalogueLine& line, float value, std::string_view units,
                                  const Field& written) {
  std::string hint = larger_unit_hint(line, value, units);
  if (hint.empty()) {
    hint = range_hint(written.width, decimals_of(line.kind));
    // Neither here nor in a larger unit does the value fit.
    std::string beyond = beyond_the_meta_file(line_number, largest_unit(line, units));
    if (!beyond.empty()) hint += ": " + beyond;
  }
  return warning(file, line_number, line, text_of(value), written, hint);
}

}  // namespace mkmta
