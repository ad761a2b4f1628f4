/*
 * Keeps which field holds which part twice: as a list in call order and as a table with one field
 * a part. Rows are read through the table until a part is added a second time, then through the
 * list. Either way a part without a usable number stays 0 and not present.
 */
#include "met/time/time_parts.h"

namespace mkmta::met {

void TimePartFields::add(int field, TimePart part) {
  if (part == TimePart::kNone) return;
  fields_.push_back({field, part});
  int& known = part_field_[static_cast<int>(part)];
  // The table keeps just the last field, so it cannot fall back on an earlier one.
  if (known >= 0) one_field_a_part_ = false;
  known = field;
}

TimeParts TimePartFields::read(const double* values) const {
  // Each part by name: the parts then stay in registers, where a table of
  // pointers to them would keep them in memory.
  TimeParts parts;
  if (one_field_a_part_) {
    auto take = [&](TimePart part, double& value, bool& present) {
      const double held = values[part_field_[static_cast<int>(part)]];
      // A NaN, as at index -1, differs from itself.
      present = held == held && held != missing_flag_;
      value = present ? held : 0;
    };
    take(TimePart::kYear, parts.year, parts.year_present);
    take(TimePart::kDay, parts.day, parts.day_present);
    take(TimePart::kHour, parts.hour, parts.hour_present);
    take(TimePart::kMinute, parts.minute, parts.minute_present);
    return parts;
  }
  for (const Field& time : fields_) {
    double value = values[time.field];
    // An earlier field's value stays: hour fields holding 13, then the flag, give 13.
    if (value != value || value == missing_flag_) continue;
    switch (time.part) {
      case TimePart::kYear: parts.year = value, parts.year_present = true; break;
      case TimePart::kDay: parts.day = value, parts.day_present = true; break;
      case TimePart::kHour: parts.hour = value, parts.hour_present = true; break;
      case TimePart::kMinute: parts.minute = value, parts.minute_present = true; break;
      case TimePart::kNone: break;  // never added
    }
  }
  return parts;
}

}  // namespace mkmta::met
