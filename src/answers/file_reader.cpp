/*
 * Returns a file's bytes through read_meta_file_bytes(), or throws UnreadableFile with the quoted
 * path and the reason: fixed words for a folder, the system's text for other failures.
 */
#include "answers/file_reader.h"

#include <cstring>
#include <utility>

#include "common/escaped.h"
#include "metafile/files/meta_file_bytes.h"

namespace mkmta::answers {

std::string read_meta_bytes(const std::string& path) {
  MetaFileBytes file = read_meta_file_bytes(path);
  if (file.failure == ReadFailure::kNone) return std::move(file.bytes);
  std::string reason =
      file.failure == ReadFailure::kFolder ? "it is a folder" : std::strerror(file.error);
  throw UnreadableFile("cannot read " + quoted_for_diagnostic(path) + ": " + reason);
}

}  // namespace mkmta::answers
