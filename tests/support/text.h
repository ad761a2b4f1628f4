#pragma once

// Answer lines and meta-file lines as the tests build and take them apart.

#include <cstddef>
#include <string>
#include <vector>

namespace mkmta::test {

// Answer lines as console input: each followed by a line end.
inline std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// `text` cut after every `end`; each piece keeps its `end` when `keep_end`
// is set. A last piece without `end` is kept too.
inline std::vector<std::string> cut_after(const std::string& text, const std::string& end,
                                          bool keep_end) {
  std::vector<std::string> pieces;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t at = text.find(end, start);
    std::size_t next = at == std::string::npos ? text.size() : at + end.size();
    std::size_t stop = keep_end || at == std::string::npos ? next : at;
    pieces.push_back(text.substr(start, stop - start));
    start = next;
  }
  return pieces;
}

// The lines of `text`, without their line ends.
inline std::vector<std::string> lines_of(const std::string& text) {
  return cut_after(text, "\n", false);
}

// Meta file lines, each with its "\r\n".
inline std::vector<std::string> meta_lines(const std::string& text) {
  return cut_after(text, "\r\n", true);
}

// How many times `part` occurs in `text` (overlapping occurrences too).
inline std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++n;
  }
  return n;
}

}  // namespace mkmta::test
