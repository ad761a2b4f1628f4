#include "met/row/wide/wide_row_reader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace mkmta::met {
namespace {

#if MKMTA_WIDE_ROWS

// What a reading of a row gave.
struct RowReading {
  int fields = 0;
  std::ptrdiff_t stopped = 0;  // where `p` was left, from the row's start
  std::vector<std::uint64_t> value_bits;  // the wanted fields', as bits
  std::vector<std::string> not_numbers;   // reported, in order, "index:text"
};

bool operator==(const RowReading& a, const RowReading& b) {
  return a.fields == b.fields && a.stopped == b.stopped && a.value_bits == b.value_bits &&
         a.not_numbers == b.not_numbers;
}

std::ostream& operator<<(std::ostream& out, const RowReading& r) {
  out << r.fields << " fields, stopped at " << r.stopped << ", not numbers:";
  for (const std::string& n : r.not_numbers) out << " [" << n << "]";
  return out;
}

// A row in a buffer as the scan gives it: its line end, then `room` more
// readable bytes (digits and blanks, which a reading must not take for the
// row's).
struct RowBuffer {
  std::string bytes;
  const char* row() const { return bytes.data(); }
  const char* readable_end() const { return bytes.data() + bytes.size(); }
};

RowBuffer buffer(const std::string& text, std::size_t room = kWideLoadReach) {
  std::string bytes = text + '\n';
  for (std::size_t i = 0; i < room; ++i) bytes += "7 "[i % 2];
  return {bytes};
}

// Reads the row in `buffer` with the wide reader of `lanes` (none when it
// leaves the row) or, with 0 lanes, with read_row_numbers. `number_wanted`
// has an entry for each wanted field; a field marked -1 is not read as a
// number.
std::optional<RowReading> read(const RowBuffer& buffer, const std::vector<int>& number_wanted, bool cut,
                               int lanes) {
  const int wanted = static_cast<int>(number_wanted.size());
  std::vector<double> values(number_wanted.size() + 1, 1234.5);
  RowReading reading;
  auto note = [&](int index, const char* first, const char* last) {
    reading.not_numbers.push_back(std::to_string(index) + ":" + std::string(first, last));
  };
  const char* p = buffer.row();
  if (lanes > 0) {
    reading.fields = read_row_numbers_wide(lanes, p, buffer.readable_end(), number_wanted.data(), wanted, cut,
                                           values.data(), note);
    if (reading.fields < 0) return std::nullopt;
  } else {
    reading.fields = read_row_numbers(p, number_wanted.data(), wanted, cut, values.data(), note);
  }
  EXPECT_EQ(values[number_wanted.size()], 1234.5) << "no value is written past the wanted fields";
  reading.stopped = p - buffer.row();
  for (int i = 0; i < wanted; ++i) {
    if (number_wanted[static_cast<std::size_t>(i)] >= 0) {
      reading.value_bits.push_back(std::bit_cast<std::uint64_t>(values[static_cast<std::size_t>(i)]));
    }
  }
  return reading;
}

std::vector<int> all_wanted(int count) { return std::vector<int>(static_cast<std::size_t>(count), 0); }

std::string many_fields(int count, const char* field) {
  std::string row;
  for (int i = 0; i < count; ++i) row += (i ? " " : "") + std::string(field);
  return row;
}

// Each test runs with the reader of eight lanes and with the reader of
// four, where the processor has them.
class WideRowReader : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    if (usable_wide_lanes(lanes()) != lanes()) GTEST_SKIP() << "this processor has no reader of " << lanes() << " lanes";
  }
  int lanes() const { return GetParam(); }
  std::optional<RowReading> wide(const RowBuffer& row, const std::vector<int>& number_wanted, bool cut) const {
    return read(row, number_wanted, cut, lanes());
  }
  static RowReading plain(const RowBuffer& row, const std::vector<int>& number_wanted, bool cut) {
    return *read(row, number_wanted, cut, 0);
  }
};

INSTANTIATE_TEST_SUITE_P(Lanes, WideRowReader, ::testing::Values(8, 4),
                         [](const ::testing::TestParamInfo<int>& lanes) { return std::to_string(lanes.param); });

// Each reader's byte classes of the 64 bytes at `bytes`.
[[gnu::target("avx512f,avx512bw,avx512dq,fma,bmi,bmi2,popcnt")]] ByteMasks classes_by_eight(const char* bytes) {
  return eight::classify_bytes(bytes);
}
[[gnu::target("avx2,bmi,bmi2,popcnt")]] ByteMasks classes_by_four(const char* bytes) {
  return four::classify_bytes(bytes);
}

// Every byte value is a separator, a comma or a line end to each reader
// exactly when the field rules say so: the byte shuffle's table holds the
// separators and nothing else.
TEST_P(WideRowReader, TellsSeparatorsAsTheFieldRulesDo) {
  for (int first = 0; first < 256; first += 64) {
    SCOPED_TRACE(first);
    alignas(64) char bytes[64];
    for (int i = 0; i < 64; ++i) bytes[i] = static_cast<char>(first + i);
    const ByteMasks masks = lanes() == 8 ? classes_by_eight(bytes) : classes_by_four(bytes);
    for (int i = 0; i < 64; ++i) {
      const unsigned char byte_class = class_of(bytes[i]);
      EXPECT_EQ(masks.separators >> i & 1, byte_class != kText ? 1u : 0u) << "byte " << first + i;
      EXPECT_EQ(masks.commas >> i & 1, byte_class == kComma ? 1u : 0u) << "byte " << first + i;
      EXPECT_EQ(masks.line_ends >> i & 1, byte_class == kLineEnd ? 1u : 0u) << "byte " << first + i;
    }
  }
}

// The wide reader takes these rows and reads them exactly as
// read_row_numbers does: the same fields, values to the bit, fields that
// are not numbers reported in order with their text, and the same place
// to stop.
TEST_P(WideRowReader, ReadsRowsAsTheFieldRulesDo) {
  struct Case {
    std::string name, row;
    int wanted;
  };
  const Case cases[] = {
      {"met values", "1800 1 0 0 1013.34 1.66 -0.26 87.08 225 0.0 -61.6 0.00", 12},
      {"signs and points", "-0 .5 -.5 5. -5. 0.001 -0.001 999.999 1234567 -1234567 0 -0.0", 12},
      {"the simple form's edges: 8 bytes, 3 decimals",
       "1234.567 -1234.567 12345678 -12345678 123456789 1.2345 0.0001 99999999", 8},
      {"not the simple form", "+5 1e3 -2.5E-1 nan inf 1e999 - . -- 1..2 0x10 12a +-1 ++1", 14},
      {"text and missing flags", "NA -9999 N/A 12.5 - x 9999.", 7},
      {"tabs, carriage return, several blanks", "\t 1.5\t\t2.25  3 \r", 3},
      {"commas right after fields", "1.5,2.5, 3.5,x,4", 5},
      {"a trailing comma", "1,2,", 4},
      {"fewer fields than wanted", "1 2", 6},
      {"more fields than wanted: stops at the next", "1 2 3 4 5 6", 3},
      {"more fields than wanted, then a comma", "1,2,3", 2},
      {"an empty row", "", 4},
      {"a row of blanks", " \t\r ", 4},
      {"nothing wanted", "1 2", 0},
      {"fields across 64-byte blocks", many_fields(60, "-12.375"), 60},
      {"a field across a block boundary", std::string(62, ' ') + "123.25 7", 2},
      {"control bytes are text", "1\x01 2\x7f 3", 3},
      {"bytes above 127 are text", "12\xc3\xa9 4", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RowBuffer row = buffer(c.row);
    std::optional<RowReading> reading = wide(row, all_wanted(c.wanted), false);
    ASSERT_TRUE(reading.has_value()) << "the wide reader takes this row";
    EXPECT_EQ(*reading, plain(row, all_wanted(c.wanted), false));
  }
}

// A few values worked out by hand, and where the readings stop, so that
// the two readings cannot agree on a wrong answer.
TEST_P(WideRowReader, GivesTheseValues) {
  RowBuffer row = buffer("12.34 -0 5. -.5 999.999 x 1234567 7 8");
  std::vector<double> values(7);
  std::vector<int> wanted = all_wanted(7);
  std::vector<std::string> not_numbers;
  const char* p = row.row();
  int fields = read_row_numbers_wide(lanes(), p, row.readable_end(), wanted.data(), 7, false, values.data(),
                                     [&](int index, const char* first, const char* last) {
                                       not_numbers.push_back(std::to_string(index) + std::string(first, last));
                                     });
  EXPECT_EQ(fields, 7);
  EXPECT_EQ(values[0], 12.34);
  EXPECT_EQ(values[1], 0.0);
  EXPECT_TRUE(std::signbit(values[1]));
  EXPECT_EQ(values[2], 5.0);
  EXPECT_EQ(values[3], -0.5);
  EXPECT_EQ(values[4], 999.999);
  EXPECT_TRUE(std::isnan(values[5]));
  EXPECT_EQ(values[6], 1234567.0);
  EXPECT_EQ(not_numbers, std::vector<std::string>{"5x"});
  EXPECT_EQ(std::string(p, 3), "7 8") << "stopped at the first field not wanted";
}

// Fields not wanted as numbers are neither reported nor read again; the
// ones wanted are read whatever their neighbours hold.
TEST_P(WideRowReader, SkipsFieldsNotWanted) {
  RowBuffer row = buffer("x 2.5 y 4 z 6 w");
  const std::vector<int> wanted = {-1, 0, -1, 0, -1, 0, 0};
  std::optional<RowReading> reading = wide(row, wanted, false);
  ASSERT_TRUE(reading.has_value());
  EXPECT_EQ(*reading, plain(row, wanted, false));
  EXPECT_EQ(reading->not_numbers, std::vector<std::string>{"6:w"});
}

// The last line of a block may be cut: its last field, when it runs into
// the cut, is not whole and so not a number; one that ends before is.
TEST_P(WideRowReader, ALastFieldRunningIntoTheCutIsNotANumber) {
  struct Case {
    std::string row;
    std::vector<std::string> not_numbers;
  };
  const Case cases[] = {
      {"1 2 34", {"2:34"}},
      {"1 2 34 ", {}},
      {"1 2 34,", {}},
      {"1 2", {"1:2"}},  // fewer fields than wanted: the last one there runs into the cut
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.row + "'");
    RowBuffer row = buffer(c.row);
    std::optional<RowReading> reading = wide(row, all_wanted(3), true);
    ASSERT_TRUE(reading.has_value());
    EXPECT_EQ(*reading, plain(row, all_wanted(3), true));
    EXPECT_EQ(reading->not_numbers, c.not_numbers);
  }
}

// Rows left to read_row_numbers: empty fields and blanks before a comma,
// which the field starts alone do not show; rows with more fields than the
// reader lists; rows too close to the end of the readable bytes.
TEST_P(WideRowReader, LeavesOtherRowsToTheFieldRules) {
  struct Case {
    std::string name;
    RowBuffer row;
    int wanted;
  };
  const Case cases[] = {
      {"two commas", buffer("1,,3"), 3},
      {"a leading comma", buffer(",1"), 2},
      {"a blank before a comma", buffer("1 ,2"), 2},
      {"commas with a blank between", buffer("1, ,2"), 2},
      {"more fields than it lists", buffer(many_fields(kMaxWideFields + 2, "1")), kMaxWideFields + 2},
      {"too close to the end", buffer("1 2 3", kWideLoadReach - 8), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(wide(c.row, all_wanted(c.wanted), false).has_value());
  }
}

// Every whole number below 10^8 over 10, 100 and 1000 gives the quotient a
// division gives, to the bit: the reader of eight lanes multiplies by the
// reciprocal and corrects the product, and rests on this.
[[gnu::target("avx512f,avx512bw,avx512dq,fma,bmi,bmi2,popcnt")]] std::int64_t count_wrong_quotients(
    int decimals) {
  const double power[] = {1, 10, 100, 1000};
  const __m512i lanes = _mm512_set1_epi64(decimals);
  __m512d numbers = _mm512_setr_pd(0, 1, 2, 3, 4, 5, 6, 7);
  std::int64_t wrong = 0;
  for (int n = 0; n < 100000000; n += 8) {
    __m512d quotient = eight::divide_by_power_of_ten(numbers, lanes);
    __m512d divided = _mm512_div_pd(numbers, _mm512_set1_pd(power[decimals]));
    wrong += __builtin_popcount(_mm512_cmp_pd_mask(quotient, divided, _CMP_NEQ_UQ));
    numbers = _mm512_add_pd(numbers, _mm512_set1_pd(8));
  }
  return wrong;
}

TEST(WideRowReaderOfEightLanes, DividesByPowersOfTenAsADivisionDoes) {
  if (usable_wide_lanes(8) != 8) GTEST_SKIP() << "this processor has no reader of 8 lanes";
  for (int decimals = 0; decimals <= 3; ++decimals) {
    SCOPED_TRACE(decimals);
    EXPECT_EQ(count_wrong_quotients(decimals), 0);
  }
}

// Long rows of many kinds of fields, more or fewer than wanted, some not
// wanted as numbers, some cut: the fuzz target wants at most 15 fields, so
// rows of many groups of four are tried here.
TEST_P(WideRowReader, ReadsLongRandomRowsAsTheFieldRulesDo) {
  const char* const fields[] = {
      // the simple form
      "0", "1", "-1", "12.5", "-0.26", "1013.34", ".5", "5.", "-.5", "0.001", "9999.", "-999",
      "1234567", "-1234567",
      // numbers beyond it: 8 digits, 4 decimals, more than 8 bytes, an exponent, a '+'
      "12345678", "99999999", "123.4567", "1.2345", "-0.1234", "1e3", "+5",
      // not numbers
      "NA", "-", "x", "1.2.3", "--1", "nan"};
  const char* const separators[] = {" ", "  ", "\t", ",", ", ", "\r "};
  std::mt19937 random(20261214);
  auto pick = [&](std::size_t count) { return static_cast<std::size_t>(random() % count); };
  int taken = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string row = pick(4) == 0 ? " " : "";
    const std::size_t count = pick(120);
    for (std::size_t field = 0; field < count; ++field) {
      if (field > 0) row += separators[pick(std::size(separators))];
      row += fields[pick(std::size(fields))];
    }
    if (pick(5) == 0) row += separators[pick(std::size(separators))];
    std::vector<int> number_wanted(pick(130), 0);
    for (int& wanted : number_wanted) wanted = pick(8) == 0 ? -1 : 0;
    const bool cut = pick(10) == 0;
    const RowBuffer bytes = buffer(row);
    std::optional<RowReading> reading = wide(bytes, number_wanted, cut);
    if (!reading) continue;
    ++taken;
    ASSERT_EQ(*reading, plain(bytes, number_wanted, cut)) << "'" << row << "'";
  }
  EXPECT_GT(taken, 19000) << "rows without empty fields are the wide reader's";
}

#endif

}  // namespace
}  // namespace mkmta::met
