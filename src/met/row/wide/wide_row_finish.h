#pragma once

// What the row readers of four and eight lanes share: their limits, and the
// end of a row's reading, once its fields' starts are listed and the fields
// of the simple form read. No vector code here: it is compiled into each
// reader with that reader's target.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "met/row/field_rules.h"
#include "met/row/numbers.h"

namespace mkmta::met {

// Fields the wide readers list in one row; a row with more is left to
// read_row_numbers.
inline constexpr int kMaxWideFields = 448;

// Room for the starts of one row: its last 64-byte block may list 64 more
// than kMaxWideFields before they are counted, written 16 at a time, and a
// short last group repeats starts up to 8 lanes.
inline constexpr int kWideStartsRoom = kMaxWideFields + 64 + 16;

// Bytes a row's reading may load beyond its start: whole 64-byte blocks up
// to its line end, and 8 bytes from the start of each field.
inline constexpr std::ptrdiff_t kWideLoadReach = 64 + 8;

// The bytes that separate fields (blanks, commas, the line end), by one
// byte shuffle: each has a low half of its own ('\t' 9, '\n' 10, ',' 12,
// '\r' 13, ' ' 0), and the entry for that half is the byte itself. A
// byte separates when the shuffle by it gives it back; a shuffle gives 0
// for a byte from 0x80 up, and the other entries are 0xFF, which no byte
// below 0x80 equals. One lookup and one comparison.
alignas(16) inline constexpr unsigned char kSeparatorByLowHalf[16] = {
    ' ', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, '\t', '\n', 0xFF, ',', '\r', 0xFF, 0xFF};

// The 8 bytes at p, a field's lane.
inline std::uint64_t load8(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// Bit i for byte i of 64: the bytes that separate fields (blanks, commas,
// the line end), the commas, the line ends.
struct ByteMasks {
  std::uint64_t separators, commas, line_ends;
};

// A row whose field starts are listed.
struct WideRow {
  const char* begin;
  const std::uint32_t* starts;  // of its fields, from `begin`
  int found = 0;                // starts listed
  int fields = 0;               // of them, the ones wanted
  std::uint32_t line_end = 0;   // from `begin`, when the listing reached it
};

// Ends the reading of `row`: the fields that the lanes did not take (bit
// clear in simple[group], `lanes` bits a group) are read one at a time, in
// order, as read_row_numbers reads them; the wanted fields the row lacks
// become NaN; `p` is left at the next field or the line end. Returns the
// number of fields, as read_row_numbers does, or -1, with nothing reported,
// for a row with a quoted field.
template <typename OnNotNumber>
int finish_wide_row(const char*& p, const WideRow& row, std::uint8_t* simple, int groups, int lanes,
                    const int* number_wanted, int wanted, bool cut, double* values,
                    OnNotNumber&& on_not_number) {
  const unsigned all_lanes = (1u << lanes) - 1;
  // The field that runs into a cut is not whole.
  if (cut && row.fields > 0 && row.found <= wanted &&
      skip_text(row.begin + row.starts[row.fields - 1]) == row.begin + row.line_end) {
    simple[(row.fields - 1) / lanes] &= static_cast<std::uint8_t>(~(1u << ((row.fields - 1) % lanes)));
  }
  bool not_numbers = false;
  for (int group = 0; group < groups; ++group) {
    if (simple[group] == all_lanes) continue;
    for (int lane = 0; lane < lanes; ++lane) {
      const int field = lanes * group + lane;
      if (simple[group] >> lane & 1) continue;
      const char* first = row.begin + row.starts[field];
      // A field that begins with a quote may hold blanks and commas, which
      // the listing took for separators: such a row is left to
      // read_row_numbers. A quote is never the simple form.
      if (is_quote(*first)) return -1;
      if (number_wanted[field] < 0) continue;
      double value = 0;
      const char* stopped = parse_simple_number(first, value);
      FieldNumber number = finish_field_number(first, stopped, value, cut);
      not_numbers |= number.value != number.value;
      values[field] = number.value;
    }
  }
  // Reported in order once the row is known to be taken; rare.
  if (not_numbers) {
    for (int field = 0; field < row.fields; ++field) {
      if (simple[field / lanes] >> (field % lanes) & 1 || number_wanted[field] < 0 || values[field] == values[field]) {
        continue;
      }
      const char* first = row.begin + row.starts[field];
      double value = 0;
      const char* stopped = parse_simple_number(first, value);
      on_not_number(field, first, finish_field_number(first, stopped, value, cut).end);
    }
  }
  std::fill(values + row.fields, values + wanted, kNotNumber);  // fields the row lacks
  p = row.begin + (row.found > row.fields ? row.starts[row.fields] : row.line_end);
  return row.fields;
}

}  // namespace mkmta::met
