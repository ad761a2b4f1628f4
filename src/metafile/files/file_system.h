#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "metafile/files/backup_copy.h"

namespace mkmta {

// A meta file open for writing. write() and close() throw RunError naming
// the file when the system refuses them.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  // Hands `bytes` (one whole line) to the file system at once. The first
  // write to a regular file that held something copies those contents to
  // its backup copy, "<name>~" (replacing an older copy), and then cuts them
  // off; a copy that cannot be made is reported by previous_contents(), not
  // thrown.
  virtual void write(std::string_view bytes) = 0;
  virtual void close() = 0;
  virtual PreviousContents previous_contents() const { return {}; }
  // Every record is written: the backup copy is dropped.
  virtual void complete() {}
};

// Opens meta files. The seam through which tests inject file system faults.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Creates `name`, or opens it for writing from its beginning if it exists.
  // An existing file keeps its old contents until the first write, which
  // copies and cuts them (see OutputFile::write); a file that cannot be
  // written fails here, at once.
  virtual std::unique_ptr<OutputFile> create(const std::string& name) = 0;
};

// The real file system, through POSIX calls: one write(2) per line, no
// buffering in the program. The file is written in place (same inode), so
// links and permissions stay; only the backup copy of its old contents is new.
// Relative names are taken from `folder` (the working folder by default).
class PosixFileSystem final : public FileSystem {
 public:
  PosixFileSystem() = default;
  explicit PosixFileSystem(std::string folder) : folder_(std::move(folder)) {}
  std::unique_ptr<OutputFile> create(const std::string& name) override;

 private:
  std::string folder_;
};

// The diagnostic for a failed file operation: "<action> meta file '<name>': <reason>".
std::string file_error_text(std::string_view action, const std::string& name,
                            std::string_view reason);

}  // namespace mkmta
