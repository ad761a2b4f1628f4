#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace mkmta {

// A meta file has 61 lines of under a hundred bytes; anything much larger is
// not one, and is not read further than this.
inline constexpr std::size_t kMaxMetaFileBytes = 64 * 1024;

// A file that could not be read; the message names it and says why.
class UnreadableFile : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The bytes of the file `path`, at most kMaxMetaFileBytes + 1 of them (one
// more than a meta file may have, so that a larger file can be told apart).
// Throws UnreadableFile.
std::string read_meta_bytes(const std::string& path);

}  // namespace mkmta
