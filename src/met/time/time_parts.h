#pragma once

// The parts of a row's time stamp (year, day of the year, hour, minute),
// read from the row's values by the fields that hold them.

#include <vector>

#include "met/time/time_stamps.h"

namespace mkmta::met {

// The part of the time stamp a column holds, if any.
enum class TimePart { kNone, kYear, kDay, kHour, kMinute };

class TimePartFields {
 public:
  // A value equal to `missing_flag` (NaN when there is none) is no part.
  explicit TimePartFields(double missing_flag) : missing_flag_(missing_flag) {}

  // Field `field` (from 0) holds `part`. Added in the order a row's values
  // are taken: of two fields for one part, the later that holds a number
  // sets it.
  void add(int field, TimePart part);

  // The parts of the row whose values by field are `values` (NaN for a
  // field that is not a number), readable at index -1, which holds a NaN.
  // A part is present when its field holds a number other than the flag.
  TimeParts read(const double* values) const;

 private:
  struct Field {
    int field;
    TimePart part;
  };
  std::vector<Field> fields_;  // in the order added
  // The field of each part, by TimePart, while no part is read from two
  // fields (-1, the NaN before the values, for a part not read); then each
  // part is read straight from its field.
  bool one_field_a_part_ = true;
  static constexpr int kTimeParts = static_cast<int>(TimePart::kMinute) + 1;
  int part_field_[kTimeParts] = {-1, -1, -1, -1, -1};
  double missing_flag_;
};

}  // namespace mkmta::met
