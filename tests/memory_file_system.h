#pragma once

// Meta files kept in memory, treated like the real file system treats them:
// an existing file keeps its contents until the first line is written; that
// write copies non-empty old contents to "<name>~" and cuts them off;
// complete() removes the copy. A copy can be made to fail, as on a full disk.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "metafile/file_system.h"

namespace mkmta::testing {

class MemoryFileSystem final : public FileSystem {
 public:
  std::unique_ptr<OutputFile> create(const std::string& name) override {
    return std::make_unique<File>(*this, name);
  }

  // Every file by name, copies included.
  std::map<std::string, std::string> files;
  // When set, copies of previous contents fail with this reason.
  std::string copy_failure;

 private:
  class File final : public OutputFile {
   public:
    File(MemoryFileSystem& owner, std::string name)
        : owner_(owner), name_(std::move(name)), cut_pending_(!owner.files[name_].empty()) {}

    void write(std::string_view bytes) override {
      std::string& contents = owner_.files[name_];
      if (cut_pending_) {
        if (owner_.copy_failure.empty()) {
          owner_.files[previous_contents_name(name_)] = contents;
          previous_.copy = previous_contents_name(name_);
        } else {
          previous_.failure = owner_.copy_failure;
        }
        cut_pending_ = false;
      }
      if (!written_) contents.clear();
      written_ = true;
      contents.append(bytes);
    }
    void close() override {}
    PreviousContents previous_contents() const override { return previous_; }
    void complete() override {
      if (previous_.copy.empty()) return;
      owner_.files.erase(previous_.copy);
      previous_.copy.clear();
    }

   private:
    MemoryFileSystem& owner_;
    std::string name_;
    bool cut_pending_;
    bool written_ = false;
    PreviousContents previous_;
  };
};

}  // namespace mkmta::testing
