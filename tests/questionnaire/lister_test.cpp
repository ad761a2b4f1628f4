// The column usage listing.

#include "questionnaire/lister.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/harness.h"

namespace mkmta {
namespace {

// Right-justifies a number in twelve characters, so 100 gets nine blanks. The longest 32-bit
// value, -2147483648, has eleven characters, which keeps the subtraction from wrapping.
std::string integer_line(int value) {
  std::string text = std::to_string(value);
  return std::string(12 - text.size(), ' ') + text + "\n";
}

// Builds the whole expected text. Numbers appear in the order passed in, so callers give both
// lists ascending, as the lister prints them.
std::string listing(const std::vector<int>& used, const std::vector<int>& unused) {
  std::string text =
      " For verification purposes:\n You have entered data from the following columns:\n";
  for (int c : used) text += integer_line(c);
  text += " you did not use these columns:\n";
  for (int c : unused) text += integer_line(c);
  return text;
}

// Slots 1 to 44 from the given values, the rest -901; slots above 44 hold 0.
std::array<std::int32_t, 100> registry(const std::vector<std::int32_t>& values) {
  std::array<std::int32_t, 100> slots{};
  for (int i = 1; i <= 44; ++i) slots[i] = -901;
  // Slots count from 1, so values[0] goes to slot 1 and slot 0 stays 0.
  for (std::size_t i = 0; i < values.size(); ++i) slots[i + 1] = values[i];
  return slots;
}

std::string run_lister(const std::array<std::int32_t, 100>& slots, std::int32_t data_columns,
                       std::int32_t slot_count = 44) {
  // Empty input is enough, since the listing asks no questions.
  test::Harness h("");
  list_columns(h.console, slots, slot_count, data_columns);
  return h.out.text();
}

std::vector<int> range(int from, int to) {
  std::vector<int> values;
  for (int c = from; c <= to; ++c) values.push_back(c);
  return values;
}

// Columns are right-justified in twelve characters, the largest 32-bit value
// included.
TEST(Lister, ColumnLinesAreTwelveWide) {
  // Used columns are not limited by the data column count: with a count of 0 the three values are
  // still listed, in ascending order, and the unused list is empty. The expected text is written
  // out instead of using integer_line, so the width is checked independently of that helper.
  std::array<std::int32_t, 100> slots = registry({2147483647, 100, 7});
  EXPECT_EQ(run_lister(slots, 0),
            " For verification purposes:\n You have entered data from the following columns:\n"
            "           7\n"
            "         100\n"
            "  2147483647\n"
            " you did not use these columns:\n");
}

TEST(Lister, UsedAndUnusedColumns) {
  struct {
    const char* what;
    std::vector<std::int32_t> slots;
    std::int32_t data_columns;
    std::vector<int> used;
    std::vector<int> unused;
  } cases[] = {
      {"columns 1 and 3 of 5", {1, -901, 3}, 5, {1, 3}, {2, 4, 5}},
      {"ascending whatever the order", {9, -901, -901, -901, 2}, 10, {2, 9},
       {1, 3, 4, 5, 6, 7, 8, 10}},
      {"none used", {}, 4, {}, {1, 2, 3, 4}},
      {"all used", {3, 1, 2}, 3, {1, 2, 3}, {}},
      {"zero and negative answers are not columns", {0, -3, 2, -901}, 3, {2}, {1, 3}},
      {"count zero", {}, 0, {}, {}},
      {"negative count", {}, -5, {}, {}},
      {"three digits", {100, 120}, 121, {100, 120}, {}},
  };
  for (auto& c : cases) {
    std::vector<int> unused = c.unused;
    // The table leaves this list empty, and it is built here: 1 to 99, 101 to 119 and 121.
    if (std::string(c.what) == "three digits") {
      unused = range(1, 99);
      for (int v : range(101, 119)) unused.push_back(v);
      unused.push_back(121);
    }
    EXPECT_EQ(run_lister(registry(c.slots), c.data_columns), listing(c.used, unused)) << c.what;
  }
}

TEST(Lister, AllFortyFourSlotsUsed) {
  std::vector<std::int32_t> all;
  // Slot 1 gets 44 and slot 44 gets 1, so the ascending output must come from the lister. With 46
  // data columns, 45 and 46 remain unused.
  for (int c = 44; c >= 1; --c) all.push_back(c);
  EXPECT_EQ(run_lister(registry(all), 46), listing(range(1, 44), {45, 46}));
}

TEST(Lister, EqualValuesGiveOneEntry) {
  // Only the YEAR question may repeat a column (0 or the no-data code), but
  // the listing itself shows each value once whatever the registry holds.
  EXPECT_EQ(run_lister(registry({4, 4, 2, 4}), 5), listing({2, 4}, {1, 3, 5}));
}

TEST(Lister, LooksOnlyAtTheGivenSlots) {
  auto slots = registry({1, 2, 3});
  slots[45] = 7;  // beyond the slot count
  EXPECT_EQ(run_lister(slots, 8, 44), listing({1, 2, 3}, {4, 5, 6, 7, 8}));
  // With a slot count of 2, slot 3 is ignored, so column 3 moves to the unused list although the
  // registry holds it.
  EXPECT_EQ(run_lister(slots, 8, 2), listing({1, 2}, {3, 4, 5, 6, 7, 8}));
}

TEST(Lister, ColumnOneHundredIsNineBlanksAndTheNumber) {
  std::string out = run_lister(registry({100}), 100);
  EXPECT_NE(out.find("\n         100\n you did not use"), std::string::npos);
}

}  // namespace
}  // namespace mkmta
