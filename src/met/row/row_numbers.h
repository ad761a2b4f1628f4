#pragma once

// The fast reading of a data row's numbers, one field after another; the
// wide readers (wide/) read most rows faster still and leave the others to
// it.

#include <algorithm>

#include "met/row/field_rules.h"
#include "met/row/numbers.h"

namespace mkmta::met {

// The fast reading of a row, for the scan of its data rows: split as
// split_fields splits, each wanted field read as parse_number reads it, in
// one pass over the row's bytes. Written for speed (the hot loop of the
// checker); fuzz/field_rules_fuzz.cpp and fuzz/number_fuzz.cpp check it
// against the reference split and std::from_chars. A quoted field is read
// as split_fields reads it (out of line): text, not a number.
//
// values[i] is field i as a number, for each i < `wanted` with
// number_wanted[i] >= 0; kNotNumber when it is not a number or the row
// lacks it. When the line was cut (`cut`), the field that runs into the cut
// is not whole: not a number. on_not_number(i, first, last) is called for
// each wanted field that is not a number. Returns how many fields the row
// has, up to `wanted`, and leaves `p` where the reading stopped, at the
// latest at the line end.
template <typename OnNotNumber>
inline int read_row_numbers(const char*& p, const int* number_wanted, int wanted, bool cut,
                            double* values, OnNotNumber&& on_not_number) {
  const char* at = skip_blanks(p);
  int fields = 0;
  if (class_of(*at) == kLineEnd) {
    std::fill(values, values + wanted, kNotNumber);
    p = at;
    return 0;
  }
  while (fields < wanted) {
    if (number_wanted[fields] < 0) {
      at = skip_field(at);
    } else {
      const char* first = at;
      double value;
      at = parse_simple_number(first, value);
      // Most fields: a simple number, then one blank before the next field.
      if (at && *at == ' ' && class_of(at[1]) == kText) {
        values[fields++] = value;
        ++at;
        continue;
      }
      FieldNumber number = finish_field_number(first, at, value, cut);
      at = number.end;
      if (number.value != number.value) on_not_number(fields, first, at);
      values[fields] = number.value;
    }
    ++fields;
    if (*at == ' ' && class_of(at[1]) == kText) {
      ++at;
      continue;
    }
    at = skip_blanks(skip_separator(at));
    if (class_of(*at) == kLineEnd) break;
  }
  std::fill(values + fields, values + wanted, kNotNumber);  // fields the row lacks
  p = at;
  return fields;
}

}  // namespace mkmta::met
