// How a help topic is shown: as a notice, exactly as the hand-made fixture
// has each of the 43.

#include "dialogue/help_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/help_topics.h"
#include "support/harness.h"
#include "support/temp_dir.h"

namespace mkmta {
namespace {

std::string shown(int topic) {
  test::Harness h("");
  show_help(h.console, topic);
  return h.out.text();
}

// fixtures/help_topics.expected holds what showing topics 0 to 42 writes, one
// after the other, worked out by hand from the help catalogue. A topic is an
// empty line, its text lines and another empty line; its lines are never
// empty, so a topic ends at the first "\n\n" after its opening line end.
std::vector<std::string> expected_topics() {
  const std::string all = test::fixture("help_topics.expected");
  std::vector<std::string> topics;
  std::size_t at = 0;
  while (at < all.size()) {
    std::size_t end = all.find("\n\n", at + 1);
    if (end == std::string::npos) break;
    topics.push_back(all.substr(at, end + 2 - at));
    at = end + 2;
  }
  EXPECT_EQ(at, all.size()) << "the fixture ends with a whole topic";
  return topics;
}

TEST(HelpNotice, EveryTopicAsTheFixtureHasIt) {
  const std::vector<std::string> topics = expected_topics();
  ASSERT_EQ(topics.size(), 43u);
  for (int topic = 0; topic < kHelpTopicCount; ++topic) {
    EXPECT_EQ(shown(topic), topics[static_cast<std::size_t>(topic)]) << "topic " << topic;
  }
}

TEST(HelpNotice, TopicZeroHasNoLeadingBlank) {
  EXPECT_EQ(shown(0), "\nNo help available.\n\n");
}

TEST(HelpNotice, TopicsOutsideTheCatalogueWriteNothing) {
  for (int topic : {-1, 43, 8888, -901}) EXPECT_EQ(shown(topic), "") << topic;
}

}  // namespace
}  // namespace mkmta
