// The meta file name: which names mkmta's name question takes as they are,
// and how the answers script types one.

#include "answers/changes/meta_file_name.h"

#include <gtest/gtest.h>

#include <string>

namespace mkmta::answers {
namespace {

// Two functions are tested apart: typed_name against a table of exact spellings, and name_problem,
// where an empty result means the name is accepted and other text is the complaint.
struct NameCase {
  std::string name;
  std::string typed;
};

class TypedName : public ::testing::TestWithParam<NameCase> {};

TEST_P(TypedName, QuotesWhatTheAnswerReaderWouldCut) {
  EXPECT_EQ(typed_name(GetParam().name), GetParam().typed);
}

// Blanks, tabs, commas, slashes, quotes and an empty name call for single quotes, and each single
// quote inside is doubled: a name of two single quotes is typed as six, four within and two
// around.
INSTANTIATE_TEST_SUITE_P(
    Names, TypedName,
    ::testing::Values(NameCase{"site.mta", "site.mta"}, NameCase{"x'y.mta", "'x''y.mta'"},
                      NameCase{"my site.mta", "'my site.mta'"}, NameCase{"a\tb", "'a\tb'"},
                      NameCase{"a,b", "'a,b'"}, NameCase{"data/site.mta", "'data/site.mta'"},
                      NameCase{"say \"hi\"", "'say \"hi\"'"}, NameCase{"''", "''''''"},
                      NameCase{"", "''"}, NameCase{"#!;*.mta", "#!;*.mta"}));

TEST(NameProblem, RefusesNamesMkmtaWouldNotTakeAsTheyAre) {
  EXPECT_EQ(name_problem("site.mta"), "");
  EXPECT_EQ(name_problem("my site, 'one'/\"two\".mta"), "");
  EXPECT_EQ(name_problem(std::string(160, 'a')), "");
  // The length 3 keeps the NUL inside the last string, which would otherwise end after "a".
  for (const std::string& name : {std::string(), std::string("   "), std::string(" a.mta"),
                                  std::string("a.mta "), std::string(161, 'a'),
                                  std::string("a\nb"), std::string("a\rb"),
                                  std::string("a\0b", 3)}) {
    EXPECT_NE(name_problem(name), "") << name;
  }
}

}  // namespace
}  // namespace mkmta::answers
