// Value editing: every example of the record format as a table.

#include "metafile/records/value_editing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace mkmta {
namespace {

// The minus sign counts towards the width: -9 just fills width 2, while -10 needs three
// characters, so the whole field turns to asterisks rather than losing a digit. The smallest
// 32-bit integer is a row of its own because its negation does not fit in the same type.
TEST(ValueEditing, IntegersAreRightJustifiedOrAsterisks) {
  struct {
    std::int32_t value;
    int width;
    const char* field;
  } cases[] = {
      {5, 2, " 5"},          {0, 2, " 0"},          {99, 2, "99"},
      {-9, 2, "-9"},         {-10, 2, "**"},        {100, 2, "**"},
      {7, 4, "   7"},        {-901, 4, "-901"},     {9999, 4, "9999"},
      {-999, 4, "-999"},     {12345, 4, "****"},    {-1000, 4, "****"},
      {999, 3, "999"},       {-99, 3, "-99"},       {1000, 3, "***"},
      {9999999, 7, "9999999"}, {10000000, 7, "*******"}, {-999999, 7, "-999999"},
      {-1000000, 7, "*******"},
      {std::numeric_limits<std::int32_t>::min(), 7, "*******"},
  };
  for (const auto& c : cases) {
    // A failed EXPECT_EQ does not end the test, so the remaining rows still run; the message
    // identifies the row.
    EXPECT_EQ(edit_integer_field(c.value, c.width).view(), c.field) << c.value << " in " << c.width;
  }
}

// Rounding works on the exact binary value, not on the decimal literal. 12.25f is stored exactly,
// a true tie, and goes to the even digit as 12.2; 40.015f is stored slightly low and gives 40.01.
// Width is judged after rounding: 99.96f becomes 100.0, five characters, too many for width 4. A
// negative value that rounds to zero loses its sign.
TEST(ValueEditing, RealsRoundTheStoredValueTiesToEven) {
  struct {
    float value;
    int width;
    // The point and these digits use up width too: -10.0 with one decimal needs five characters.
    int decimals;
    const char* field;
  } cases[] = {
      // The worked example and the listed edge cases.
      {38.5f, 6, 2, " 38.50"},
      {-5.0f, 4, 1, "-5.0"},
      {-10.0f, 4, 1, "****"},
      {-12.0f, 4, 1, "****"},
      {-9.5f, 4, 1, "-9.5"},
      {100.0f, 4, 1, "****"},
      {99.96f, 4, 1, "****"},
      {12.25f, 4, 1, "12.2"},
      {12.75f, 4, 1, "12.8"},
      {0.125f, 6, 2, "  0.12"},
      {0.375f, 6, 2, "  0.38"},
      {0.25f, 4, 1, " 0.2"},
      {40.015f, 6, 2, " 40.01"},
      {-0.004f, 6, 2, "  0.00"},
      {-0.0f, 4, 1, " 0.0"},
      {-0.5f, 4, 1, "-0.5"},
      {-90.0f, 6, 2, "-90.00"},
      {90.0f, 6, 2, " 90.00"},
      {-180.0f, 7, 2, "-180.00"},
      {-104.125f, 7, 2, "-104.12"},
      {10000.0f, 6, 1, "******"},
      {10000.0f, 7, 1, "10000.0"},
      {99999.94f, 7, 1, "99999.9"},
      {-9999.9f, 7, 1, "-9999.9"},
      {1440.0f, 5, 1, "*****"},
      {999.9f, 5, 1, "999.9"},
      {-99.9f, 5, 1, "-99.9"},
      {1.5f, 5, 1, "  1.5"},
      {-999.0f, 7, 1, " -999.0"},
      {0.05f, 4, 1, " 0.1"},  // 0.05f is a little above 0.05
      {0.0f, 6, 2, "  0.00"},
      {1e-30f, 6, 2, "  0.00"},
      {1e30f, 7, 1, "*******"},
      // Without room for the 0 before the point, the point starts the text.
      {0.5f, 3, 1, "0.5"},
      {0.5f, 2, 1, ".5"},
      {-0.5f, 3, 1, "-.5"},
      {0.25f, 3, 2, ".25"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(edit_real_field(c.value, c.width, c.decimals).view(), c.field)
        << c.value << " in " << c.width << "." << c.decimals;
  }
}

}  // namespace
}  // namespace mkmta
