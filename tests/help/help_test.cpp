// The help catalogue and how a topic is shown.

#include "help/help.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "help/help_topics.h"
#include "support/harness.h"

namespace mkmta {
namespace {

// Checks the help catalogue itself and the text that show_help writes from it. Rules on shape,
// such as the number of topics and the form of their lines, are tested on the table directly. The
// wording is tested through this helper, which shows one topic on a fresh console and returns the
// complete output, so results from different topics cannot mix.
std::string shown(int topic) {
  test::Harness h("");
  show_help(h.console, topic);
  return h.out.text();
}

TEST(Help, CatalogueInvariants) {
  ASSERT_EQ(kHelpTopics.size(), 43u);
  std::set<std::string> texts;
  std::size_t longest = 0;
  for (int topic = 0; topic < kHelpTopicCount; ++topic) {
    const auto& lines = kHelpTopics[topic].lines;
    SCOPED_TRACE("topic " + std::to_string(topic));
    EXPECT_GE(lines.size(), 1u);
    EXPECT_LE(lines.size(), 13u);
    std::string text;
    for (std::string_view line : lines) {
      // An empty line inside a topic would look like the empty line that closes it on the console.
      EXPECT_FALSE(line.empty());
      // Topic 0 is the one exception to the leading blank, because its text starts at the margin.
      if (topic != 0) {
        EXPECT_EQ(line.front(), ' ') << line;
      }
      EXPECT_NE(line.back(), ' ') << line;
      EXPECT_EQ(line.find('\n'), std::string_view::npos);
      longest = std::max(longest, line.size());
      text += line;
      // Joining with line ends keeps the line breaks part of the comparison, so two topics with
      // the same words broken differently count as distinct.
      text += '\n';
    }
    texts.insert(text);
  }
  EXPECT_EQ(texts.size(), 43u) << "every topic is distinct";
  // This is the single line of topic 12, whose length is checked again below.
  EXPECT_EQ(longest, 203u);
}

TEST(Help, LineCountsPerTopic) {
  // The position in the list is the topic number: the 11 at index 17 stands for the eleven lines
  // of the averaging codes.
  const std::size_t counts[] = {1, 2, 1, 1, 1, 1, 2, 1, 2, 2, 2, 1, 1, 1, 2,
                                1, 2, 11, 3, 2, 3, 3, 2, 5, 7, 1, 13, 6, 13, 13,
                                2, 3, 1, 3, 3, 3, 2, 3, 1, 2, 1, 11, 1};
  for (int topic = 0; topic < kHelpTopicCount; ++topic) {
    EXPECT_EQ(kHelpTopics[topic].lines.size(), counts[topic]) << "topic " << topic;
  }
}

TEST(Help, TopicZeroHasNoLeadingBlank) {
  EXPECT_EQ(shown(0), "\nNo help available.\n\n");
}

TEST(Help, TopicTwelveIsOneLongLine) {
  const std::string line =
      " This should be in 24 hour format (hhmm) if minutes are included in the time stamp, "
      "otherwise it should go from 0 - 23 or 1 - 24. If minutes are included here, do not "
      "enter them as a seperate data column";
  // Checks the literal first, so that a slip in retyping it is reported as such and not as a
  // rendering error.
  ASSERT_EQ(line.size(), 203u);
  EXPECT_EQ(shown(12), "\n" + line + "\n\n");
}

TEST(Help, TopicSeventeenKeepsItsSpacing) {
  EXPECT_EQ(shown(17),
            "\n"
            " Instead of entering the actual time over which the air temperature is\n"
            " averaged, the SEDRIS codes are entered. The codes are:\n"
            "   0 = unknown     7 = 1 min       13 = 1 hr\n"
            "   1 = 1 sec       8 = 2 min       14 = 2 hr\n"
            "   2 = 2 sec       9 = 5 min       15 = 3 hr\n"
            "   3 = 5 sec      10 = 10 imn      16 = 4 hr\n"
            "   4 = 10 sec     11 = 15 min      17 = 6 hr\n"
            "   5 = 15 sec     12 = 30 min      18 = 8 hr\n"
            "   6 = 30 sec                      19 = 12 hr\n"
            " 997 = data withheld               20 = 24 hr\n"
            " 998 = not applicable\n"
            "\n");
}

TEST(Help, SomeTopicsWordForWord) {
  EXPECT_EQ(shown(4),
            "\n The elevation may be above (+) or below (-) sea level in either meters or feet. "
            "You will be asked for the units of  measurement next.\n\n");
  EXPECT_EQ(shown(13),
            "\n Only enter a non -901 value if the minutes are in a  seperate column from the "
            "hour data.\n\n");
  EXPECT_EQ(shown(31),
            "\n The reflected solar radiation is equal to the following:\n"
            "      (incoming solar radiation)*(1 - albedo)\n"
            " The net solar radiation is equal to the incoming minus the reflected.\n\n");
  EXPECT_EQ(shown(42),
            "\n In a multi-point met file, this is the number of header lines lines between "
            "data groups.\n\n");
}

TEST(Help, TopicsOutsideTheCatalogueWriteNothing) {
  // -1 and 43 lie just outside the valid range of 0 to 42. An unknown number writes nothing, not
  // even the empty lines around a topic.
  for (int topic : {-1, 43, 8888, -901}) EXPECT_EQ(shown(topic), "") << topic;
}

}  // namespace
}  // namespace mkmta
