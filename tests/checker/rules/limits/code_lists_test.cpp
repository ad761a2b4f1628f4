#include "checker/rules/limits/code_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "help/help_topic_ids.h"
#include "help/help_topics.h"
#include "metafile/catalogue.h"

namespace mkmta::check {
namespace {

namespace line = meta_line;

std::vector<int> range(int first, int last, std::vector<int> more = {}) {
  std::vector<int> codes;
  for (int code = first; code <= last; ++code) codes.push_back(code);
  codes.insert(codes.end(), more.begin(), more.end());
  return codes;
}

// A meta line, the help topic shown at its question, and the codes its
// value may take.
struct Case {
  int line;
  int topic;
  std::vector<int> codes;  // none: the line's value is not a code
  std::string described;
};

const Case kCases[] = {
    {line::kAveragingPeriod, help_topic::kAveragingPeriod, range(0, 20, {997, 998}), "0-20, 997-998"},
    {line::kPrecipitationTypeColumn, help_topic::kPrecipitationTypeColumn, range(0, 7, {99}), "0-7, 99"},
    {line::kSnowTypeColumn, help_topic::kPrecipitationTypeColumn, range(0, 7, {99}), "0-7, 99"},
    {line::kLowCloudTypeColumn, help_topic::kLowCloudTypeColumn, range(0, 9, {99}), "0-9, 99"},
    {line::kMiddleCloudTypeColumn, help_topic::kMiddleCloudTypeColumn, range(0, 9, {99}), "0-9, 99"},
    {line::kHighCloudTypeColumn, help_topic::kHighCloudTypeColumn, range(0, 9, {99}), "0-9, 99"},
    {line::kVisibilityTypeColumn, help_topic::kVisibilityTypeColumn, range(0, 9), "0-9"},
    {line::kLowCloudHeightColumn, help_topic::kCloudHeightColumn, {}, ""},  // figures, not codes
};

TEST(CodeLists, ListedByMetaLine) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    const CodeList* list = code_list_of_line(c.line);
    ASSERT_EQ(list != nullptr, !c.codes.empty());
    EXPECT_EQ(list ? list->codes() : std::vector<int>{}, c.codes);
    EXPECT_EQ(list ? list->describe() : std::string(), c.described);
  }
}

// Only the lines above hold codes: a list keyed by the wrong line shows.
TEST(CodeLists, NoOtherLineHoldsCodes) {
  int with_codes = 0;
  for (int number = 1; number <= kCatalogueLines; ++number) {
    with_codes += code_list_of_line(number) != nullptr;
  }
  EXPECT_EQ(with_codes, 7);
}

// Whether help topic `topic` lists `code` as a code: before an equals sign
// ("13 = 1 hr") or opening its line (" 9  cumulonimbus capillatus").
bool help_lists_code(int topic, int code) {
  std::string number = std::to_string(code);
  for (std::string_view text : kHelpTopics[static_cast<std::size_t>(topic)].lines) {
    std::size_t opening = text.find_first_not_of(' ');
    if (opening != std::string_view::npos && text.substr(opening).starts_with(number + " ")) {
      return true;
    }
    std::string blank_number = " " + number + " ";
    for (std::size_t at = text.find(blank_number); at != std::string_view::npos;
         at = text.find(blank_number, at + 1)) {
      std::size_t next = text.find_first_not_of(' ', at + blank_number.size());
      if (next != std::string_view::npos && text[next] == '=') return true;
    }
  }
  return false;
}

// The person answering sees the same codes the checker accepts.
TEST(CodeLists, EveryCodeAppearsInItsHelpText) {
  for (const Case& c : kCases) {
    const CodeList* list = code_list_of_line(c.line);
    if (!list) continue;
    for (int code : list->codes()) {
      EXPECT_TRUE(help_lists_code(c.topic, code)) << "line " << c.line << ", code " << code;
    }
  }
  // Figures that are no codes: "20 = 24 hr", "0 - 6,500 ft".
  EXPECT_FALSE(help_lists_code(help_topic::kAveragingPeriod, 24));
  EXPECT_FALSE(help_lists_code(help_topic::kCloudHeightColumn, 0));
}

TEST(CodeLists, OnlyWholeListedCodesAreContained) {
  const CodeList& list = *code_list_of_line(line::kPrecipitationTypeColumn);
  EXPECT_TRUE(list.contains(0));
  EXPECT_TRUE(list.contains(7.0));
  EXPECT_TRUE(list.contains(99));
  EXPECT_FALSE(list.contains(8));
  EXPECT_FALSE(list.contains(2.5));
  EXPECT_FALSE(list.contains(-1));
  EXPECT_FALSE(list.contains(1e9));
}

}  // namespace
}  // namespace mkmta::check
