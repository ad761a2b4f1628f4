#include "met/row/row_numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mkmta::met {
namespace {

// The fields split_fields finds in `text` (a line end is added after it).
std::vector<std::string> split(const std::string& text, int wanted) {
  std::string line = text + '\n';
  std::vector<std::string> fields;
  int count = split_fields(line.data(), wanted, [&](int index, const char* first, const char* last) {
    EXPECT_EQ(index, static_cast<int>(fields.size()));
    fields.emplace_back(first, last);
  });
  EXPECT_EQ(count, static_cast<int>(fields.size()));
  return fields;
}

// What the fast reading of a row gives for `text`, every field wanted.
struct RowNumbers {
  int fields = 0;
  std::vector<double> values;
  std::vector<std::string> not_numbers;  // the fields reported as not a number
};

RowNumbers read_row(const std::string& text, int wanted, bool cut = false) {
  // A cut line has no line end of its own: the one after it is the marker.
  std::string line = text + '\n';
  std::vector<int> number_wanted(static_cast<std::size_t>(wanted), 0);
  RowNumbers row;
  row.values.assign(static_cast<std::size_t>(wanted), 0.0);
  const char* p = line.data();
  row.fields = read_row_numbers(p, number_wanted.data(), wanted, cut, row.values.data(),
                                [&](int, const char* first, const char* last) {
                                  row.not_numbers.emplace_back(first, last);
                                });
  EXPECT_LE(p, line.data() + text.size());
  return row;
}

// Equal as bits (-0.0 is not 0.0), or both not a number.
bool same_value(double value, std::optional<double> expected) {
  if (!expected) return std::isnan(value);
  return std::bit_cast<std::uint64_t>(value) == std::bit_cast<std::uint64_t>(*expected);
}

// Blanks are spaces, tabs and carriage returns; one comma with blanks
// around it separates too; two commas in a row hold an empty field.
TEST(FieldRules, SplitsARowIntoFields) {
  struct Case {
    std::string line;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"a b c", {"a", "b", "c"}},
      {"  a\tb\r", {"a", "b"}},
      {"a,b , c", {"a", "b", "c"}},
      {"a  ,  b", {"a", "b"}},
      {"a,,c", {"a", "", "c"}},
      {"a,,,b", {"a", "", "", "b"}},
      {"a , , b", {"a", "", "b"}},
      {",a", {"", "a"}},
      {"a,", {"a"}},
      {"a , \r", {"a"}},
      {"", {}},
      {" \t\r ", {}},
      {"1e3;x 2", {"1e3;x", "2"}},
      {"-999\t\t12.5", {"-999", "12.5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.line + "'");
    EXPECT_EQ(split(c.line, 10), c.fields);
    // The fast reading splits the same way.
    RowNumbers row = read_row(c.line, 10);
    EXPECT_EQ(row.fields, static_cast<int>(c.fields.size()));
  }
}

// No more than the wanted fields are split off; the rest of the line is
// left as it is.
TEST(FieldRules, StopsAtTheWantedFields) {
  EXPECT_EQ(split("a b c d", 2), (std::vector<std::string>{"a", "b"}));
  RowNumbers row = read_row("1 2 x y", 2);
  EXPECT_EQ(row.fields, 2);
  EXPECT_TRUE(row.not_numbers.empty());
}

// A field is a number when std::from_chars reads all of it, finite, with
// an optional '+' before it; the fast path and the reference agree, bit
// for bit, whatever follows the field.
TEST(FieldRules, ReadsNumbersAsFromChars) {
  struct Case {
    std::string text;
    std::optional<double> value;  // none: not a number
  };
  const Case cases[] = {
      {"12.5", 12.5},
      {"-12.75", -12.75},
      {"+5.", 5.0},
      {".5", 0.5},
      {"-0", -0.0},
      {"0.1", 0.1},
      {"1013.25", 1013.25},
      {"123456789012345", 123456789012345.0},     // 15 digits: the fast path
      {"1234567890123456", 1234567890123456.0},   // 16: the reference
      {"9007199254740993", 9007199254740992.0},   // 2^53 + 1 rounds to even
      {"0.000000000000001", 1e-15},
      {"1e3", 1000.0},
      {"-2.5E-1", -0.25},
      {"nan", std::nullopt},
      {"inf", std::nullopt},
      {"1e999", std::nullopt},
      {"+-1", std::nullopt},
      {"++1", std::nullopt},
      {"--1", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"1.2.3", std::nullopt},
      {"12a", std::nullopt},
      {"0x10", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.text + "'");
    double value = 0;
    bool number = parse_number(c.text.data(), c.text.data() + c.text.size(), value);
    EXPECT_EQ(number, c.value.has_value());
    if (number) {
      EXPECT_TRUE(same_value(value, c.value));
    }
    for (const char* after : {"", " 7", ",7", "\t7", "  7", " , 7", "\r"}) {
      SCOPED_TRACE(std::string("followed by '") + after + "'");
      RowNumbers row = read_row(c.text + after, 2);
      EXPECT_TRUE(same_value(row.values[0], c.value)) << row.values[0];
      EXPECT_EQ(row.not_numbers, c.value ? std::vector<std::string>{} : std::vector<std::string>{c.text});
    }
  }
}

// Fields that are not wanted are not read; fields the row lacks are not
// numbers but not reported: the row has too few fields.
TEST(FieldRules, WantedFieldsAndMissingOnes) {
  std::string line = "x 2 y\n";
  const int number_wanted[] = {-1, 0, -1, 0};
  double values[4] = {0, 0, 0, 0};
  int reported = 0;
  const char* p = line.data();
  int fields = read_row_numbers(p, number_wanted, 4, false, values, [&](int, const char*, const char*) { ++reported; });
  EXPECT_EQ(fields, 3);
  EXPECT_EQ(values[1], 2.0);
  EXPECT_TRUE(std::isnan(values[3]));
  EXPECT_EQ(reported, 0);
}

// The field that runs into the cut of a too long line is not whole, so not
// a number; the fields before the cut are read.
TEST(FieldRules, FieldAtTheCutIsNotANumber) {
  RowNumbers row = read_row("1 2.5 33", 3, true);
  EXPECT_EQ(row.fields, 3);
  EXPECT_EQ(row.values[0], 1.0);
  EXPECT_EQ(row.values[1], 2.5);
  EXPECT_TRUE(std::isnan(row.values[2]));
  EXPECT_EQ(row.not_numbers, std::vector<std::string>{"33"});
}

}  // namespace
}  // namespace mkmta::met
