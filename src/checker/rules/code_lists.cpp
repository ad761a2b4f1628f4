/*
 * Scans help text for numbers that stand as codes and keeps the result per topic for later calls.
 * On a cache miss read_topic feeds the topic's lines one by one into a single CodeList. That list
 * stores each code twice, as a bit for contains and in a sorted vector for codes and describe, and
 * add keeps the two in step.
 */
#include "checker/rules/code_lists.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string_view>

#include "help/help_topics.h"

namespace mkmta::check {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

void add_codes_of_line(std::string_view line, CodeList& list) {
  std::size_t first_text = line.find_first_not_of(' ');
  for (std::size_t at = 0; at < line.size();) {
    // A number starts only at the line's start or after a blank, so the 5 in "x5" or "-5" is
    // passed over.
    if (!is_digit(line[at]) || (at > 0 && line[at - 1] != ' ')) {
      ++at;
      continue;
    }
    std::size_t end = at;
    int value = 0;
    // Stopping once the value exceeds kLargest keeps it at 10239 or less, so int cannot overflow.
    // Digits left over follow a digit, not a blank, and are skipped by the test above.
    while (end < line.size() && is_digit(line[end]) && value <= CodeList::kLargest) {
      value = value * 10 + (line[end++] - '0');
    }
    std::size_t next = line.find_first_not_of(' ', end);
    // In "13 = 1 hr" the 13 is taken, but the 1 neither precedes an equals sign nor opens the
    // line. "13=" without a blank does not count.
    bool before_equals = next != std::string_view::npos && line[next] == '=' && next > end;
    bool opens_line = at == first_text && end < line.size() && line[end] == ' ';
    if ((before_equals || opens_line) && value <= CodeList::kLargest) list.add(value);
    at = end;
  }
}

CodeList read_topic(int topic) {
  CodeList list;
  if (topic < 0 || topic >= kHelpTopicCount) return list;
  for (std::string_view line : kHelpTopics[static_cast<std::size_t>(topic)].lines) {
    add_codes_of_line(line, list);
  }
  return list;
}

}  // namespace

void CodeList::add(int code) {
  if (code < 0 || code > kLargest || present_[static_cast<std::size_t>(code)]) return;
  present_.set(static_cast<std::size_t>(code));
  codes_.insert(std::upper_bound(codes_.begin(), codes_.end(), code), code);
}

std::string CodeList::describe() const {
  std::string text;
  for (std::size_t i = 0; i < codes_.size();) {
    std::size_t j = i;
    while (j + 1 < codes_.size() && codes_[j + 1] == codes_[j] + 1) ++j;
    if (!text.empty()) text += ", ";
    text += std::to_string(codes_[i]);
    if (j > i) text += "-" + std::to_string(codes_[j]);
    i = j + 1;
  }
  return text;
}

const CodeList& codes_of_help_topic(int topic) {
  static std::mutex guard;
  static std::map<int, CodeList> lists;
  std::lock_guard lock(guard);
  auto found = lists.find(topic);
  // Map nodes do not move on later insertions, so the returned reference stays valid after the
  // lock is released. A topic out of range is cached as an empty list.
  if (found == lists.end()) found = lists.emplace(topic, read_topic(topic)).first;
  return found->second;
}

}  // namespace mkmta::check
