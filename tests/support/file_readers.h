#pragma once

// Files kept in memory for mkmta-answers run in process.

#include <map>
#include <string>

#include "answers/file_reader.h"

namespace mkmta::test {

// Reads the files of `files` by path; any other path cannot be read.
inline answers::FileReader reader_of(const std::map<std::string, std::string>& files) {
  return [&files](const std::string& path) -> std::string {
    auto found = files.find(path);
    if (found == files.end()) throw answers::UnreadableFile("cannot read '" + path + "': no such file");
    return found->second;
  };
}

}  // namespace mkmta::test
