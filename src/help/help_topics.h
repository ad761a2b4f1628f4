#pragma once

#include <array>
#include <span>
#include <string_view>

namespace mkmta {

// One numbered help text: its lines, in order, without line ends.
struct HelpTopic {
  std::span<const std::string_view> lines;
};

// Topics are numbered 0 to 42.
inline constexpr int kHelpTopicCount = 43;

extern const std::array<HelpTopic, kHelpTopicCount> kHelpTopics;

}  // namespace mkmta
