#pragma once

// The codes an enumerated value may take: the averaging period code and the
// precipitation, cloud and visibility type columns. The help texts list the
// same codes for the person answering the questions.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace mkmta::check {

class CodeList {
 public:
  static constexpr int kLargest = 1023;

  constexpr CodeList() = default;
  constexpr CodeList(std::initializer_list<int> codes) {
    for (int code : codes) add(code);
  }

  // Codes outside 0 to kLargest are not taken.
  constexpr void add(int code) {
    if (code < 0 || code > kLargest) return;
    words_[word_of(code)] |= bit_of(code);
  }
  // False for a value that is not a whole code; inline, it is asked per value.
  bool contains(double value) const {
    if (!(value >= 0.0 && value <= kLargest)) return false;
    auto code = static_cast<int>(value);
    return static_cast<double>(code) == value && has(code);
  }
  // The codes below 64, as bit `code` of one word: a vector of them looks
  // up eight values at once.
  constexpr std::uint64_t codes_below_64() const { return words_[0]; }
  std::vector<int> codes() const;  // ascending
  // "0-7, 99": runs of consecutive codes joined.
  std::string describe() const;

 private:
  static constexpr std::size_t kWordBits = 64;
  static constexpr std::size_t word_of(int code) {
    return static_cast<std::size_t>(code) / kWordBits;
  }
  static constexpr std::uint64_t bit_of(int code) {
    return std::uint64_t{1} << (static_cast<std::size_t>(code) % kWordBits);
  }
  constexpr bool has(int code) const { return (words_[word_of(code)] & bit_of(code)) != 0; }

  std::array<std::uint64_t, (kLargest + 1) / kWordBits> words_{};
};

// The codes the value of meta line `line` may take, or nullptr for a line
// whose value is not a code.
const CodeList* code_list_of_line(int line);

}  // namespace mkmta::check
