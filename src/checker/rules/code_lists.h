#pragma once

// The codes an enumerated value may take, read from the help text that lists
// them, so that the list is written once.

#include <bitset>
#include <string>
#include <vector>

namespace mkmta::check {

class CodeList {
 public:
  static constexpr int kLargest = 1023;

  void add(int code);
  // False for a value that is not a whole code; inline, it is asked per value.
  bool contains(double value) const {
    if (!(value >= 0.0 && value <= kLargest)) return false;
    auto code = static_cast<std::size_t>(value);
    return static_cast<double>(code) == value && present_[code];
  }
  const std::vector<int>& codes() const { return codes_; }  // ascending
  // "0-7, 99": runs of consecutive codes joined.
  std::string describe() const;

 private:
  std::bitset<kLargest + 1> present_;
  std::vector<int> codes_;
};

// The codes listed in help topic `topic`: a number before " = " ("13 = 1 hr")
// or a number that opens its line (" 9  cumulonimbus capillatus").
const CodeList& codes_of_help_topic(int topic);

}  // namespace mkmta::check
