#pragma once

#include <string>
#include <vector>

namespace mkmta::answers {

// Something that keeps an answer sheet from giving the file it describes.
struct Problem {
  int line = 0;    // 0: the file as a whole
  int column = 0;  // 0: the whole line
  std::string message;
};

using Problems = std::vector<Problem>;

}  // namespace mkmta::answers
