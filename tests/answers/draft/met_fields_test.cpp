// A met line cut into fields as mkmta-check cuts rows: blanks, one comma
// with blanks around it, quoted fields without their quotes.

#include "answers/draft/met_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mkmta::answers {
namespace {

struct SplitCase {
  std::string line;
  std::vector<std::string> fields;
};

TEST(MetFields, SplitsByTheRowRules) {
  const SplitCase cases[] = {
      {"1989  152    1  21.7", {"1989", "152", "1", "21.7"}},
      {"\t1\t2\t", {"1", "2"}},
      {"1,2 , 3 ,4", {"1", "2", "3", "4"}},
      {"1,,3", {"1", "", "3"}},           // two commas hold an empty field
      {",2", {"", "2"}},                   // a leading comma too
      {"1,2,", {"1", "2"}},                // a trailing one ends the line
      {"1 2\r", {"1", "2"}},               // CR is a blank
      {"\"Temp (C)\",\"RH, %\"", {"Temp (C)", "RH, %"}},
      {"\"say \"\"hi\"\"\" 2", {"say \"hi\"", "2"}},
      {"\"open", {"open"}},                // a quote left open ends at the line end
      {"", {}},
      {"   ", {}},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(split_met_fields(c.line), c.fields) << "line: " << c.line;
  }
}

TEST(MetFields, NumbersAreWholeFiniteFields) {
  const std::pair<std::string, bool> cases[] = {
      {"12", true},   {"-999", true}, {"+3.5", true}, {"1e3", true}, {".5", true},
      {"", false},    {"+", false},   {"+-1", false}, {"1a", false}, {"nan", false},
      {"inf", false}, {"1,5", false}, {"--1", false},
  };
  for (const auto& [field, number] : cases) {
    EXPECT_EQ(is_met_number(field), number) << "field: " << field;
  }
  EXPECT_EQ(met_number("+3.5"), 3.5);
  EXPECT_EQ(met_number("-9999"), -9999.0);
}

}  // namespace
}  // namespace mkmta::answers
