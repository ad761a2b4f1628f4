#pragma once

// Meta files kept in memory, for the tests and the fuzz targets: the same
// FileSystem seam the program writes through, with files that can be told
// to refuse opening or writing, and checks that the program keeps the
// OutputFile contract. Like the real file system, an existing file keeps its
// contents until the first line is written; that write copies non-empty old
// contents to "<name>~" and cuts them off; complete() removes the copy.

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/errors.h"
#include "metafile/files/file_system.h"

namespace mkmta::test {

// One file: its bytes and how many handles hold it open.
struct StoredFile {
  std::string content;
  int open_handles = 0;
};

// Called when the program breaks the OutputFile contract: a write that is
// not one whole line ending in CR LF, a write after close, a second close,
// a name with blanks around it. The default throws std::logic_error, which
// mkmta reports as an internal error; a fuzz target stops instead.
using ContractBreach = std::function<void(const char* what)>;

// Names holding `refuse_open` cannot be opened; names holding
// `refuse_write` open but refuse every write ('\0': none).
// `copy_failure`, when not empty, is the reason every copy of previous
// contents fails, as on a full disk.
struct FileFaults {
  char refuse_open = '\0';
  char refuse_write = '\0';
  std::string copy_failure = {};
};

class MemoryFileSystem final : public FileSystem {
 public:
  explicit MemoryFileSystem(FileFaults faults = {}, ContractBreach on_breach = nullptr)
      : faults_(faults), on_breach_(std::move(on_breach)) {
    if (!on_breach_) on_breach_ = [](const char* what) { throw std::logic_error(what); };
  }

  std::unique_ptr<OutputFile> create(const std::string& name) override {
    require(!name.empty(), "a meta file has a name");
    require(name.front() != ' ' && name.back() != ' ' && name.back() != '\0',
            "a meta file name has no blanks around it");
    if (refuses(name, faults_.refuse_open)) {
      failed_ = true;
      throw RunError(kExitMetaFile,
                     file_error_text("cannot open", name, "No such file or directory"));
    }
    ++created_;
    if (!files_.contains(name)) order_.push_back(name);
    latest_ = &files_[name];
    return std::make_unique<File>(*this, *latest_, name, refuses(name, faults_.refuse_write));
  }

  // Gives file `name` these contents, as if it existed before the run.
  void put(const std::string& name, std::string content) { files_[name].content = std::move(content); }
  // Whether file `name` exists.
  bool exists(const std::string& name) const { return files_.count(name) != 0; }

  // The bytes of file `name` (empty for a file never created).
  const std::string& content(const std::string& name) const {
    static const std::string kNone;
    auto found = files_.find(name);
    return found == files_.end() ? kNone : found->second.content;
  }
  // A file's bytes; throws std::out_of_range for a file never created.
  const std::string& bytes(const std::string& name) const { return files_.at(name).content; }
  const std::map<std::string, StoredFile>& files() const { return files_; }
  // The names of the files opened, in the order first opened.
  const std::vector<std::string>& names() const { return order_; }
  // Whether a refusal was made.
  bool failed() const { return failed_; }
  int created() const { return created_; }
  // The file opened last.
  const StoredFile* latest() const { return latest_; }

 private:
  class File final : public OutputFile {
   public:
    File(MemoryFileSystem& owner, StoredFile& file, std::string name, bool refuses_writes)
        : owner_(owner),
          file_(file),
          name_(std::move(name)),
          refuses_writes_(refuses_writes),
          keep_previous_(!file.content.empty()) {
      ++file_.open_handles;
    }
    ~File() override {
      if (open_) --file_.open_handles;
    }

    void write(std::string_view bytes) override {
      owner_.require(open_, "no write after close");
      owner_.require(bytes.size() >= 2 && bytes.find_first_of("\r\n") == bytes.size() - 2 &&
                         bytes.substr(bytes.size() - 2) == "\r\n",
                     "each write is one whole line ending in CR LF");
      if (refuses_writes_) {
        owner_.failed_ = true;
        throw RunError(kExitMetaFile,
                       file_error_text("cannot write", name_, "No space left on device"));
      }
      // Like a file opened without truncation: the old contents go at the
      // first line written through this handle, copied first.
      if (!written_ && keep_previous_) {
        if (owner_.faults_.copy_failure.empty()) {
          previous_.copy = backup_copy_name(name_);
          owner_.files_[previous_.copy].content = file_.content;
        } else {
          previous_.failure = owner_.faults_.copy_failure;
        }
      }
      if (!written_) file_.content.clear();
      written_ = true;
      file_.content.append(bytes);
    }

    void close() override {
      owner_.require(open_, "a meta file is closed once");
      open_ = false;
      --file_.open_handles;
    }

    PreviousContents previous_contents() const override { return previous_; }

    void complete() override {
      if (previous_.copy.empty()) return;
      owner_.files_.erase(previous_.copy);
      previous_.copy.clear();
    }

   private:
    MemoryFileSystem& owner_;
    StoredFile& file_;
    std::string name_;
    bool refuses_writes_;
    bool keep_previous_;
    bool open_ = true;
    bool written_ = false;
    PreviousContents previous_;
  };

  static bool refuses(const std::string& name, char mark) {
    return mark != '\0' && name.find(mark) != std::string::npos;
  }
  void require(bool condition, const char* what) const {
    if (!condition) on_breach_(what);
  }

  FileFaults faults_;
  ContractBreach on_breach_;
  std::map<std::string, StoredFile> files_;
  std::vector<std::string> order_;
  StoredFile* latest_ = nullptr;
  bool failed_ = false;
  int created_ = 0;
};

}  // namespace mkmta::test
