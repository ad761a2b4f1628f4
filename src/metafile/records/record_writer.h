#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "metafile/catalogue.h"
#include "metafile/files/file_system.h"

namespace mkmta {

// Room for one record: 60 columns before the units keyword, the longest
// units keyword and the line end, with a good margin.
using RecordBuffer = std::array<char, 160>;

// Receives a warning about a meta file (text without the program name).
using MetaFileWarning = std::function<void(const std::string&)>;

// The meta file of the current met file. Each record is handed to the file
// as soon as it is complete: the keyword from column 1, the value field
// ending in column 55 (integer), 57 (one decimal) or 58 (two decimals), the
// units keyword from column 61, then carriage return and line feed. `name`
// names the file in warnings, which go to `warn` (none when it is empty): a
// value written as asterisks because it does not fit its field, and previous
// contents that could not be kept.
class MetaFile {
 public:
  explicit MetaFile(std::unique_ptr<OutputFile> file, std::string name = {},
                    MetaFileWarning warn = {})
      : file_(std::move(file)), name_(std::move(name)), warn_(std::move(warn)) {}

  // Writes catalogue line `line` with `value` and `units`; the catalogue
  // gives the keyword, the value kind and the field width.
  void write_integer(int line, std::int32_t value, std::string_view units);
  void write_real(int line, float value, std::string_view units);
  void write_separator();
  // Every record is written: a copy of the file's previous contents goes.
  void complete() { file_->complete(); }
  void close() { file_->close(); }
  const std::string& name() const { return name_; }
  // The file that keeps the previous contents, or empty.
  std::string previous_contents_copy() const { return file_->previous_contents().copy; }

 private:
  void hand_over(std::string_view line);

  std::unique_ptr<OutputFile> file_;
  std::string name_;
  MetaFileWarning warn_;
  int lines_written_ = 0;
  RecordBuffer line_;  // the record being written, reused from record to record
};

}  // namespace mkmta
