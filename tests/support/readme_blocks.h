#pragma once

// The README's code blocks, for the tests that run its recipes as written.

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace mkmta::test {

// The first ````language` block after the README's heading line `title`.
inline std::string readme_block(const std::string& title, const std::string& language = "sh") {
  const std::string readme = read_file(std::string(MKMTA_FIXTURES) + "/../../README.md");
  std::size_t section = readme.find("\n" + title + "\n");
  EXPECT_NE(section, std::string::npos) << title;
  const std::string fence = "```" + language + "\n";
  std::size_t begin = readme.find(fence, section);
  EXPECT_NE(begin, std::string::npos) << title;
  begin += fence.size();
  return readme.substr(begin, readme.find("```", begin) - begin);
}

}  // namespace mkmta::test
