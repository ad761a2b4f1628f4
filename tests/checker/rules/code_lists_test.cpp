/*
 * Checks the code lists that are looked up by help topic: the codes a list holds, the text that
 * describes them and the numbers it accepts. The expected codes are spelled out by hand as runs
 * plus stray codes.
 */
#include "checker/rules/code_lists.h"

#include <gtest/gtest.h>

#include <vector>

#include "help/help_topic_ids.h"

namespace mkmta::check {
namespace {

// Both ends belong to the run, and `more` follows it: range(0, 7, {99}) gives 0 to 7, then 99. The
// order counts, since the vectors are compared element by element.
std::vector<int> range(int first, int last, std::vector<int> more = {}) {
  std::vector<int> codes;
  for (int code = first; code <= last; ++code) codes.push_back(code);
  codes.insert(codes.end(), more.begin(), more.end());
  return codes;
}

// The codes as the help texts list them.
TEST(CodeLists, ReadFromTheHelpTexts) {
  struct Case {
    int topic;
    std::vector<int> codes;
    std::string described;
  };
  const Case cases[] = {
      {help_topic::kAveragingPeriod, range(0, 20, {997, 998}), "0-20, 997-998"},
      {help_topic::kPrecipitationTypeColumn, range(0, 7, {99}), "0-7, 99"},
      {help_topic::kLowCloudTypeColumn, range(0, 9, {99}), "0-9, 99"},
      {help_topic::kMiddleCloudTypeColumn, range(0, 9, {99}), "0-9, 99"},
      {help_topic::kHighCloudTypeColumn, range(0, 9, {99}), "0-9, 99"},
      {help_topic::kVisibilityTypeColumn, range(0, 9), "0-9"},
      {help_topic::kCloudHeightColumn, {}, ""},  // figures, not codes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.topic);
    const CodeList& list = codes_of_help_topic(c.topic);
    EXPECT_EQ(list.codes(), c.codes);
    EXPECT_EQ(list.describe(), c.described);
  }
}

TEST(CodeLists, OnlyWholeListedCodesAreContained) {
  const CodeList& list = codes_of_help_topic(help_topic::kPrecipitationTypeColumn);
  EXPECT_TRUE(list.contains(0));
  EXPECT_TRUE(list.contains(7.0));
  EXPECT_TRUE(list.contains(99));
  EXPECT_FALSE(list.contains(8));
  // 2.5 lies between two listed codes and must not be rounded or truncated onto one of them.
  EXPECT_FALSE(list.contains(2.5));
  EXPECT_FALSE(list.contains(-1));
  EXPECT_FALSE(list.contains(1e9));
}

}  // namespace
}  // namespace mkmta::check
