#pragma once

// A meta file read whole from disk, for the programs that read one back
// (mkmta-check and mkmta-answers). Each words its own diagnostics.

#include <cstddef>
#include <string>

namespace mkmta {

// A meta file has 61 lines of under a hundred bytes; anything much larger is
// not one, and is not read further than one byte past this.
inline constexpr std::size_t kMetaFileLimit = 64 * 1024;

// The step at which a file could not be read.
enum class ReadFailure { kNone, kOpen, kStatus, kFolder, kRead };

struct MetaFileBytes {
  // At most kMetaFileLimit + 1 bytes, one more than a meta file may have, so
  // that a larger file can be told apart; empty on a failure.
  std::string bytes;
  ReadFailure failure = ReadFailure::kNone;
  int error = 0;  // the errno of a failed open, fstat or read
};

MetaFileBytes read_meta_file_bytes(const std::string& path);

}  // namespace mkmta
