// Fuzzes the splitting of a met-file row: the fast reading of a data row
// against the reference split and number reading. Byte 0 chooses how many
// fields are wanted (bits 0-3), whether the line was cut (bit 4) and how
// many bytes the wide reader may load past the line end (bits 5-7, 12 a
// step), byte 1 which of them are read as numbers (bit i for fields i,
// i + 8, ...); the rest is the line.
//
// Checked for any bytes: the reference split keeps the field rules (fields
// are whole runs of text, or a quoted field: closed once by its mark, not
// doubled, with text only after it, or never closed and running to the
// blanks at the line's end; blanks and at most one comma between them; an
// empty field only at a comma; nothing but separators after the last one
// when fewer than wanted), and the split of a line held as a string finds
// the same fields; the fast reading finds as many fields, gives
// each wanted one the reference value bit for bit (not a number when not a
// number, or when it runs into the cut), reports exactly those that are
// not numbers, and stops no further than the line end. The wide reader,
// where the processor has it and when it takes the row, gives what the
// fast reading gives, and loads nothing past the bytes it is given: the
// reader of eight lanes and the reader of four, each where it runs.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "met/row/field_rules.h"
#include "met/row/line_fields.h"
#include "met/row/row_numbers.h"
#include "met/row/wide/wide_row_reader.h"
#include "fuzz_support.h"

namespace {

using mkmta::fuzz::require;
namespace met = mkmta::met;

struct Field {
  const char* first;
  const char* last;
};

bool only_blanks(const char* first, const char* last) {
  for (const char* p = first; p < last; ++p) {
    if (met::class_of(*p) != met::kBlank) return false;
  }
  return true;
}

// Blanks, at most one comma, blanks.
bool is_separator(const char* first, const char* last) {
  const char* p = first;
  while (p < last && met::class_of(*p) == met::kBlank) ++p;
  if (p < last && *p == ',') ++p;
  return only_blanks(p, last);
}

// A field that begins with a quote: its mark closes it once (a doubled mark
// does not), and only text follows; or it is never closed, and only blanks
// follow it on the line.
bool is_quoted_field(const char* first, const char* last, const char* line_end) {
  const char mark = *first;
  const char* p = first + 1;
  while (p < last && !(*p == mark && !(p + 1 < last && p[1] == mark))) p += *p == mark ? 2 : 1;
  if (p >= last) return only_blanks(last, line_end);
  for (const char* q = p + 1; q < last; ++q) {
    if (met::class_of(*q) != met::kText) return false;
  }
  return met::class_of(*last) != met::kText;
}

// The field rules, stated on what the reference split found.
void check_split(const char* line, const char* line_end, int wanted, const std::vector<Field>& fields) {
  require(static_cast<int>(fields.size()) <= wanted, "no more fields than wanted");
  const char* before = line;  // the end of the previous field
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const Field& field = fields[i];
    require(before <= field.first && field.first <= field.last && field.last <= line_end,
            "fields lie in order on the line");
    if (field.first < field.last && met::is_quote(*field.first)) {
      require(is_quoted_field(field.first, field.last, line_end), "a quoted field runs to its closing mark");
    } else {
      for (const char* p = field.first; p < field.last; ++p) require(met::class_of(*p) == met::kText, "a field is text");
      require(met::class_of(*field.last) != met::kText, "a field runs to the end of its text");
    }
    if (i == 0) {
      require(only_blanks(line, field.first), "only blanks before the first field");
    } else {
      require(field.first > before && is_separator(before, field.first),
              "blanks and at most one comma between fields");
    }
    if (field.first == field.last) require(*field.first == ',', "an empty field stands at a comma");
    before = field.last;
  }
  if (static_cast<int>(fields.size()) < wanted) {
    require(fields.empty() ? only_blanks(line, line_end) : is_separator(before, line_end),
            "nothing but a separator after the last field");
  }
}

bool same_bits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int wanted = data[0] & 15;
  const bool cut = data[0] & 16;
  const std::size_t room = static_cast<std::size_t>(data[0] >> 5) * 12;
  std::vector<int> number_wanted(static_cast<std::size_t>(wanted));
  for (int i = 0; i < wanted; ++i) number_wanted[static_cast<std::size_t>(i)] = (data[1] >> (i % 8)) & 1 ? 0 : -1;
  data += 2, size -= 2;
  // The line, then the line end the scan gives every line, in an allocation
  // of exactly that size: a read past it is caught.
  std::unique_ptr<char[]> bytes(new char[size + 1]);
  if (size) std::memcpy(bytes.get(), data, size);
  bytes[size] = '\n';
  const char* const line = bytes.get();
  const char* const line_end = static_cast<const char*>(std::memchr(line, '\n', size + 1));

  std::vector<Field> fields;
  int count = met::split_fields(line, wanted, [&](int index, const char* first, const char* last) {
    require(index == static_cast<int>(fields.size()), "fields come in order");
    fields.push_back({first, last});
  });
  require(count == static_cast<int>(fields.size()), "the count is that of the fields");
  check_split(line, line_end, wanted, fields);
  if (wanted == 15) {
    // Every field: the split of the line as a string is the same.
    std::vector<std::string> all;
    met::split_fields(line, static_cast<int>(size) + 1,
                        [&](int, const char* first, const char* last) { all.emplace_back(first, last); });
    require(met::row_fields(std::string_view(line, static_cast<std::size_t>(line_end - line))) == all,
            "a line held as a string is split as in place");
  }

  // The fast reading, into values with room for every wanted field.
  std::vector<double> values(static_cast<std::size_t>(wanted) + 1, 0.0);
  std::vector<Field> reported;
  const char* p = line;
  int fast_count = met::read_row_numbers(p, number_wanted.data(), wanted, cut, values.data(),
                                           [&](int index, const char* first, const char* last) {
                                             require(index >= 0 && index < wanted && number_wanted[static_cast<std::size_t>(index)] >= 0,
                                                     "only wanted fields are reported");
                                             reported.push_back({first, last});
                                           });
  require(fast_count == count, "the fast reading finds the fields the reference split finds");
  require(p >= line && p <= line_end, "the fast reading stops no further than the line end");

  std::size_t next_report = 0;
  for (int i = 0; i < wanted; ++i) {
    double value = values[static_cast<std::size_t>(i)];
    if (i >= count) {
      require(std::isnan(value), "a field the row lacks is not a number");
      continue;
    }
    if (number_wanted[static_cast<std::size_t>(i)] < 0) continue;
    const Field& field = fields[static_cast<std::size_t>(i)];
    double expected = 0;
    bool number = met::parse_number(field.first, field.last, expected);
    if (cut && field.last == line_end) number = false;
    if (number) {
      require(same_bits(value, expected), "a number has the reference value, bit for bit");
    } else {
      require(std::isnan(value), "a field that is not a number is NaN");
      require(next_report < reported.size() && reported[next_report].first == field.first &&
                  reported[next_report].last == field.last,
              "a field that is not a number is reported, in order, with its bytes");
      ++next_report;
    }
  }
  require(next_report == reported.size(), "only fields that are not numbers are reported");
  require(values[static_cast<std::size_t>(wanted)] == 0.0, "no value is written past the wanted fields");

  // Each wide reader the processor runs: the line, its line end and `room`
  // bytes that look like fields, in an allocation of exactly that size.
  for (int lanes : {8, 4}) {
    if (met::usable_wide_lanes(lanes) != lanes) continue;
    std::unique_ptr<char[]> padded(new char[size + 1 + room]);
    std::memcpy(padded.get(), line, size + 1);
    for (std::size_t i = 0; i < room; ++i) padded[size + 1 + i] = "12 ,"[i % 4];
    std::vector<double> wide_values(static_cast<std::size_t>(wanted) + 1, 0.0);
    std::vector<Field> wide_reported;
    const char* q = padded.get();
    int wide_count = met::read_row_numbers_wide(
        lanes, q, padded.get() + size + 1 + room, number_wanted.data(), wanted, cut, wide_values.data(),
        [&](int index, const char* first, const char* last) {
          wide_reported.push_back({line + (first - padded.get()), line + (last - padded.get())});
          require(index >= 0 && index < wanted, "the wide reader reports wanted fields");
        });
    if (wide_count < 0) continue;
    require(wide_count == fast_count, "the wide reader finds the same fields");
    require(q - padded.get() == p - line, "the wide reader stops where the fast reading stops");
    for (int i = 0; i < wanted; ++i) {
      if (number_wanted[static_cast<std::size_t>(i)] < 0) continue;
      require(same_bits(wide_values[static_cast<std::size_t>(i)], values[static_cast<std::size_t>(i)]),
              "the wide reader gives the same values, bit for bit");
    }
    require(wide_reported.size() == reported.size(), "the wide reader reports as many fields");
    for (std::size_t i = 0; i < reported.size(); ++i) {
      require(wide_reported[i].first == reported[i].first && wide_reported[i].last == reported[i].last,
              "the wide reader reports the same fields");
    }
    require(wide_values[static_cast<std::size_t>(wanted)] == 0.0,
            "the wide reader writes no value past the wanted fields");
  }
  return 0;
}
