// Every reader of a met-file line on the table of rows and names lines
// worked out by hand (row_cases.h): the reference split, the row and
// number readers of a string, the fast reader of a row's numbers and both
// wide readers, and the names lines.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "met/names/names_line.h"
#include "met/row/field_rules.h"
#include "met/row/line_fields.h"
#include "met/row/row_numbers.h"
#include "met/row/wide/wide_row_reader.h"
#include "met/row_cases.h"

namespace mkmta::met {
namespace {

using testing::names_cases;
using testing::row_cases;
using testing::RowCase;

// Equal as bits (-0.0 aside, which from_chars and the fast path agree on),
// or both not a number.
bool same_number(double value, const std::optional<double>& expected) {
  if (!expected) return std::isnan(value);
  return value == *expected && std::signbit(value) == std::signbit(*expected);
}

TEST(RowCases, TheReferenceSplitFindsEachFieldAsWritten) {
  for (const RowCase& c : row_cases()) {
    std::string line = c.line + '\n';
    std::vector<std::string> fields;
    int count = split_fields(line.data(), static_cast<int>(line.size()),
                             [&](int, const char* first, const char* last) { fields.emplace_back(first, last); });
    EXPECT_EQ(fields, c.fields) << c.name;
    EXPECT_EQ(count, static_cast<int>(c.fields.size())) << c.name;
    EXPECT_EQ(row_fields(c.line), c.fields) << c.name;
  }
}

TEST(RowCases, EachFieldsTextAndNumber) {
  for (const RowCase& c : row_cases()) {
    for (std::size_t i = 0; i < c.fields.size(); ++i) {
      EXPECT_EQ(field_text(c.fields[i]), c.texts[i]) << c.name << ", field " << i + 1;
      EXPECT_EQ(is_met_number(c.fields[i]), c.numbers[i].has_value()) << c.name << ", field " << i + 1;
      EXPECT_TRUE(same_number(met_number(c.fields[i]), c.numbers[i])) << c.name << ", field " << i + 1;
    }
  }
}

// What a reader of a row's numbers gave, to compare with the case.
struct NumbersRead {
  int fields = -1;
  std::vector<double> values;
  std::vector<std::string> not_numbers;  // "index:field as written"
};

// The readers of a row's numbers: 0 the field by field one, 4 and 8 the
// wide ones (nullopt when the reader leaves the row to the first).
std::optional<NumbersRead> read_numbers(const RowCase& c, const std::vector<int>& number_wanted, int lanes) {
  // The line end, then room for the wide readers' loads: digits and
  // blanks that no reading may take for the row's.
  std::string bytes = c.line + '\n';
  for (std::ptrdiff_t i = 0; i < kWideLoadReach; ++i) bytes += "7 "[i % 2];
  const int wanted = static_cast<int>(number_wanted.size());
  NumbersRead read;
  read.values.assign(number_wanted.size(), 1234.5);
  auto note = [&](int index, const char* first, const char* last) {
    read.not_numbers.push_back(std::to_string(index) + ":" + std::string(first, last));
  };
  const char* p = bytes.data();
  if (lanes == 0) {
    read.fields = read_row_numbers(p, number_wanted.data(), wanted, false, read.values.data(), note);
  } else {
    read.fields = read_row_numbers_wide(lanes, p, bytes.data() + bytes.size(), number_wanted.data(), wanted,
                                        false, read.values.data(), note);
    if (read.fields < 0) return std::nullopt;
  }
  EXPECT_LE(p, bytes.data() + c.line.size()) << c.name << ": read past the line end";
  return read;
}

// Checks one reading against the case: the fields counted, each wanted
// field's number, and the fields reported as not numbers.
void expect_numbers(const RowCase& c, const std::vector<int>& number_wanted, const NumbersRead& read,
                    const std::string& reader) {
  const std::size_t fields = c.fields.size();
  EXPECT_EQ(read.fields, static_cast<int>(std::min(fields, number_wanted.size()))) << c.name << ", " << reader;
  std::vector<std::string> not_numbers;
  for (std::size_t i = 0; i < number_wanted.size(); ++i) {
    if (number_wanted[i] < 0) continue;
    std::optional<double> expected = i < fields ? c.numbers[i] : std::nullopt;
    EXPECT_TRUE(same_number(read.values[i], expected))
        << c.name << ", " << reader << ", field " << i + 1 << ": " << read.values[i];
    if (i < fields && !c.numbers[i]) not_numbers.push_back(std::to_string(i) + ":" + c.fields[i]);
  }
  EXPECT_EQ(read.not_numbers, not_numbers) << c.name << ", " << reader;
}

// Every field wanted, two more than the row has, and every other field
// only (the others skipped, as a column no parameter reads).
std::vector<std::vector<int>> wanted_patterns(const RowCase& c) {
  const std::size_t fields = c.fields.size();
  std::vector<int> every(fields, 0), beyond(fields + 2, 0), alternate(fields, 0);
  for (std::size_t i = 0; i < fields; i += 2) alternate[i] = -1;
  std::vector<std::vector<int>> patterns = {beyond};
  if (fields > 0) patterns.push_back(every);
  if (fields > 1) patterns.push_back(alternate);
  return patterns;
}

TEST(RowCases, TheFastReaderOfARowsNumbers) {
  for (const RowCase& c : row_cases()) {
    for (const std::vector<int>& wanted : wanted_patterns(c)) {
      expect_numbers(c, wanted, *read_numbers(c, wanted, 0), "read_row_numbers");
    }
  }
}

#if MKMTA_WIDE_ROWS
// A plain row of blanks and simple fields, which the wide readers are for.
bool is_plain(const RowCase& c) {
  return c.line.find_first_of(",\"'") == std::string::npos && c.fields.size() <= kMaxWideFields;
}

TEST(RowCases, TheWideReaders) {
  for (int lanes : {4, 8}) {
    if (usable_wide_lanes(lanes) != lanes) {
      std::cout << "this processor has no reader of " << lanes << " lanes\n";
      continue;
    }
    int taken = 0;
    for (const RowCase& c : row_cases()) {
      for (const std::vector<int>& wanted : wanted_patterns(c)) {
        std::optional<NumbersRead> read = read_numbers(c, wanted, lanes);
        if (!read) {
          // Left to read_row_numbers: never a plain row.
          EXPECT_FALSE(is_plain(c)) << c.name << ": the reader of " << lanes << " lanes left a plain row";
          continue;
        }
        ++taken;
        expect_numbers(c, wanted, *read, std::to_string(lanes) + " lanes");
      }
    }
    EXPECT_GT(taken, 0);
  }
}
#endif

TEST(RowCases, NamesLines) {
  for (const testing::NamesCase& c : names_cases()) {
    EXPECT_EQ(names_line_fields(c.line, c.comma_rows), c.names) << c.name;
  }
}

// Whether the rows of a file hold commas, as the names lines are read by.
TEST(RowCases, ACommaSeparatesOutsideQuotesOnly) {
  const std::pair<std::string, bool> cases[] = {
      {"1,2", true},          {"1 , 2", true},          {",1", true},
      {"1 2", false},         {"\"a,b\" 2", false},     {"\"a,b\",2", true},
      {"'x,y' 'z'", false},   {"", false},              {"ab\"c,d\"", true},
  };
  for (const auto& [row, commas] : cases) EXPECT_EQ(holds_separating_comma(row), commas) << row;
}

}  // namespace
}  // namespace mkmta::met
