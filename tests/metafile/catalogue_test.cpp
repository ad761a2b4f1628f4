// Invariants of the catalogue table: the layout every record relies on.

#include "metafile/catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace mkmta {
namespace {

// Checks the table behind catalogue_line(), whose lines are numbered from 1 to kCatalogueLines.
// The first test measures the layout of every line but the separator; the later ones pin kinds,
// widths, repeated keywords and the separator's own text. The tests share no state and can run in
// any order. Texts are held against a set of allowed characters, which an empty text passes, so
// emptiness needs a check of its own.
bool only(std::string_view text, std::string_view allowed) {
  return text.find_first_not_of(allowed) == std::string_view::npos;
}

constexpr std::string_view kUpperAndUnderscore = "ABCDEFGHIJKLMNOPQRSTUVWXYZ_";

TEST(Catalogue, EveryLineFitsTheFixedColumns) {
  for (int n = 1; n <= kCatalogueLines; ++n) {
    const CatalogueLine& line = catalogue_line(n);
    if (n == meta_line::kSeparator) {
      EXPECT_EQ(line.kind, ValueKind::kSeparator);
      continue;
    }
    SCOPED_TRACE("line " + std::to_string(n) + " " + std::string(line.keyword));
    EXPECT_NE(line.kind, ValueKind::kSeparator);
    EXPECT_GE(line.keyword.size(), 9u);
    EXPECT_LE(line.keyword.size(), 43u);
    EXPECT_TRUE(only(line.keyword, "ABCDEFGHIJKLMNOPQRSTUVWXYZ_-")) << line.keyword;
    // An empty units list would let the loop below pass without checking a single field.
    ASSERT_FALSE(line.units.empty());
    for (std::string_view units : line.units) {
      EXPECT_TRUE(units.starts_with("EDCS_UNITS_")) << units;
      EXPECT_TRUE(only(units, kUpperAndUnderscore)) << units;
      int width = field_width(line, units);
      // A field ends in a column fixed by its kind and grows to the left, so a wide field eats
      // into the blanks. With a 43-character keyword, a 7-wide field ending in column 58 starts in
      // column 52 and leaves 52 - 1 - 43 = 8 blanks, just enough.
      int start = field_end_column(line.kind) - width + 1;
      // At least eight blanks between keyword and field.
      EXPECT_GE(start - 1 - static_cast<int>(line.keyword.size()), 8) << units;
    }
  }
}

TEST(Catalogue, ValueKindsAndWidthsAsListed) {
  struct {
    int line;
    ValueKind kind;
    int width;
  } cases[] = {
      {1, ValueKind::kInteger, 2},  {2, ValueKind::kInteger, 2},  {3, ValueKind::kReal2, 6},
      {4, ValueKind::kReal2, 7},    {5, ValueKind::kReal1, 6},    {6, ValueKind::kReal1, 4},
      {7, ValueKind::kReal1, 4},    {8, ValueKind::kReal1, 7},    {9, ValueKind::kInteger, 7},
      {10, ValueKind::kInteger, 3}, {11, ValueKind::kInteger, 3}, {12, ValueKind::kReal1, 4},
      {13, ValueKind::kInteger, 4}, {24, ValueKind::kReal1, 5},   {26, ValueKind::kReal1, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(catalogue_line(c.line).kind, c.kind) << c.line;
    EXPECT_EQ(catalogue_line(c.line).width, c.width) << c.line;
  }
  for (int n = 15; n <= kCatalogueLines; ++n) {
    // These two are real numbers, 5 wide, and stand in the table above.
    if (n == 24 || n == 26) continue;
    EXPECT_EQ(catalogue_line(n).kind, ValueKind::kInteger) << n;
    EXPECT_EQ(catalogue_line(n).width, 4) << n;
  }
  EXPECT_EQ(field_width(catalogue_line(5), "EDCS_UNITS_FOOT"), 7);
  EXPECT_EQ(field_width(catalogue_line(5), "EDCS_UNITS_METER"), 6);
}

TEST(Catalogue, KeywordsAreDistinctButForTheTwoYearLines) {
  // A multiset keeps repeats, so count() tells how often a keyword occurs.
  std::multiset<std::string_view> keywords;
  for (int n = 1; n <= kCatalogueLines; ++n) {
    if (n != meta_line::kSeparator) keywords.insert(catalogue_line(n).keyword);
  }
  for (std::string_view keyword : keywords) {
    EXPECT_EQ(keywords.count(keyword), keyword == "EDCS_AC_YEAR_COMMON_ERA" ? 2u : 1u)
        << keyword;
  }
  EXPECT_EQ(catalogue_line(13).keyword, "EDCS_AC_YEAR_COMMON_ERA");
  EXPECT_EQ(catalogue_line(15).keyword, "EDCS_AC_YEAR_COMMON_ERA");
}

TEST(Catalogue, MaximumLinesAreLaidOutLikeTheMinimum) {
  const CatalogueLine& min = catalogue_line(23);
  const CatalogueLine& max = catalogue_line(25);
  const CatalogueLine& min_period = catalogue_line(24);
  const CatalogueLine& max_period = catalogue_line(26);
  EXPECT_EQ(max.keyword, "EDCS_AC_AIR_TEMPERATURE_MAXIMUM");
  EXPECT_EQ(max_period.keyword, "EDCS_AC_AIR_TEMPERATURE_MAXIMUM_PERIOD");
  EXPECT_EQ(max.kind, min.kind);
  EXPECT_EQ(max.width, min.width);
  // The four-iterator form compares lengths too, so a list that is just the start of the other
  // fails.
  EXPECT_TRUE(std::equal(max.units.begin(), max.units.end(), min.units.begin(), min.units.end()));
  EXPECT_EQ(max_period.kind, min_period.kind);
  EXPECT_EQ(max_period.width, min_period.width);
  EXPECT_TRUE(std::equal(max_period.units.begin(), max_period.units.end(),
                         min_period.units.begin(), min_period.units.end()));
}

TEST(Catalogue, SeparatorText) {
  EXPECT_EQ(kSeparatorText.size(), 86u);
  // 24 stars, 38 characters of title and 24 stars make the 86; the second run of stars starts at
  // 24 + 38 = 62.
  EXPECT_EQ(kSeparatorText.substr(24, 38), "Meteorological_Parameter_Column_Number");
  EXPECT_TRUE(only(kSeparatorText.substr(0, 24), "*"));
  EXPECT_TRUE(only(kSeparatorText.substr(62), "*"));
}

}  // namespace
}  // namespace mkmta
