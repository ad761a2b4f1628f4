// The help catalogue: 43 distinct topics of well-formed lines.

#include "help/help_topics.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace mkmta {
namespace {

// Walks through the catalogue table without a console and checks that its topics are distinct and
// that their lines are neither empty nor broken, start with a blank except in topic 0, and do not
// end with one.
TEST(Help, CatalogueInvariants) {
  ASSERT_EQ(kHelpTopics.size(), 43u);
  std::set<std::string> texts;
  for (int topic = 0; topic < kHelpTopicCount; ++topic) {
    const auto& lines = kHelpTopics[topic].lines;
    SCOPED_TRACE("topic " + std::to_string(topic));
    EXPECT_GE(lines.size(), 1u);
    std::string text;
    for (std::string_view line : lines) {
      EXPECT_FALSE(line.empty());
      if (topic != 0) {
        EXPECT_EQ(line.front(), ' ') << line;
      }
      EXPECT_NE(line.back(), ' ') << line;
      EXPECT_EQ(line.find('\n'), std::string_view::npos);
      text += line;
      text += '\n';
    }
    // A repeated topic would leave the set smaller than 43.
    texts.insert(text);
  }
  EXPECT_EQ(texts.size(), 43u) << "every topic is distinct";
}

}  // namespace
}  // namespace mkmta
