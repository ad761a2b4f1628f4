// Fuzzes the checker's fast number path against std::from_chars. The input
// is the bytes of a field, and whatever follows it on the line.
//
// Checked for any bytes: wherever the fast path claims a number, from_chars
// reads the same bytes as a number, all of them, and gives the same double,
// bit for bit; and the fast reading of a row reads the field as the
// reference reading (from_chars, finite, an optional leading '+') does, a
// quoted field whole and text.

#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "met/row/field_rules.h"
#include "met/row/numbers.h"
#include "met/row/row_numbers.h"
#include "fuzz_support.h"

namespace {

using mkmta::fuzz::require;
namespace met = mkmta::met;

bool same_bits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The bytes, then the line end the scan gives every line, in an
  // allocation of exactly that size: a read past the line end is caught.
  std::unique_ptr<char[]> line(new char[size + 1]);
  if (size) std::memcpy(line.get(), data, size);
  line[size] = '\n';
  const char* const first = line.get();

  double fast = 0;
  if (const char* stop = met::parse_simple_number(first, fast)) {
    require(stop > first && stop <= first + size, "the fast path stops inside the bytes");
    // std::from_chars takes no leading '+'.
    const char* from = *first == '+' ? first + 1 : first;
    double expected = 0;
    auto [end, error] = std::from_chars(from, stop, expected);
    require(error == std::errc() && end == stop, "what the fast path reads, from_chars reads whole");
    require(same_bits(fast, expected), "the fast path gives the double from_chars gives");
  }

  // The first field of the line, as the scan of a data row reads it.
  const char* const field = met::skip_blanks(first);
  const char* const field_end = met::skip_field(field);
  double reference = 0;
  bool number = met::parse_number(field, field_end, reference);
  const int wanted[] = {0};
  double value = 0;
  int reported = 0;
  const char* p = first;
  int fields = met::read_row_numbers(p, wanted, 1, false, &value,
                                       [&](int index, const char* from, const char* to) {
                                         require(index == 0 && from == field && to == field_end,
                                                 "the field reported is the whole field");
                                         ++reported;
                                       });
  if (met::class_of(*field) == met::kLineEnd) {
    require(fields == 0 && reported == 0 && std::isnan(value), "a blank line has no field");
  } else {
    require(fields == 1, "a line with more than blanks has a field");
    require(number ? same_bits(value, reference) : std::isnan(value),
            "the fast reading gives the reference value, or not a number");
    require(reported == (number ? 0 : 1), "a field that is not a number is reported, once");
  }
  return 0;
}
