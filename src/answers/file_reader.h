#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace mkmta::answers {

// A file that could not be read; the message names it and says why.
class UnreadableFile : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the bytes of a META file: read_meta_bytes(), or files kept in memory
// for a test. Throws UnreadableFile.
using FileReader = std::function<std::string(const std::string& path)>;

// The bytes of the file `path`, at most kMetaFileLimit + 1 of them
// (metafile/files/meta_file_bytes.h). Throws UnreadableFile.
std::string read_meta_bytes(const std::string& path);

}  // namespace mkmta::answers
