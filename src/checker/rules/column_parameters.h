#pragma once

// The meta file lines that name a met-file column, and what each column holds.

#include <span>

#include "checker/met_reading.h"
#include "met/time/time_parts.h"
#include "metafile/limits/qc_limits.h"

namespace mkmta::check {

struct ColumnParameter {
  int line;           // meta file line holding the column number
  Quantity quantity;  // kCode: its codes are code_list_of_line(line)
  TimePart time = TimePart::kNone;
};

// The 44 column lines in file order.
std::span<const ColumnParameter> column_parameters();

// The column parameter of meta line `line`, or nullptr for a line that does
// not name a column.
const ColumnParameter* column_parameter(int line);

}  // namespace mkmta::check
