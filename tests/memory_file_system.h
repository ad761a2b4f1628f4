#pragma once

// Meta files kept in memory, for whole runs in process without a disk.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "metafile/file_system.h"

namespace mkmta::testing {

class MemoryFileSystem final : public FileSystem {
 public:
  std::unique_ptr<OutputFile> create(const std::string& name) override {
    if (!files_.contains(name)) order_.push_back(name);
    return std::make_unique<File>(files_[name]);
  }

  // The files by name, and their names in the order first created.
  const std::map<std::string, std::string>& files() const { return files_; }
  const std::vector<std::string>& names() const { return order_; }

  // A file's bytes; throws std::out_of_range for a file never created.
  const std::string& bytes(const std::string& name) const { return files_.at(name); }

 private:
  // Like a file opened without truncation: the old contents go at the first
  // line written.
  class File final : public OutputFile {
   public:
    explicit File(std::string& bytes) : bytes_(bytes) {}
    void write(std::string_view line) override {
      if (!written_) bytes_.clear();
      written_ = true;
      bytes_.append(line);
    }
    void close() override {}

   private:
    std::string& bytes_;
    bool written_ = false;
  };

  std::map<std::string, std::string> files_;
  std::vector<std::string> order_;
};

}  // namespace mkmta::testing
