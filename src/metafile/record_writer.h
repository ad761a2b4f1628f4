#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "metafile/catalogue.h"
#include "metafile/file_system.h"

namespace mkmta {

// Room for one record: 60 columns before the units keyword, the longest
// units keyword and the line end, with a good margin.
using RecordBuffer = std::array<char, 160>;

// The meta file of the current met file. Each record is handed to the file
// as soon as it is complete: the keyword from column 1, the value field
// ending in column 55 (integer), 57 (one decimal) or 58 (two decimals), the
// units keyword from column 61, then carriage return and line feed.
class MetaFile {
 public:
  explicit MetaFile(std::unique_ptr<OutputFile> file) : file_(std::move(file)) {}

  // Writes catalogue line `line` with `value` and `units`; the catalogue
  // gives the keyword, the value kind and the field width.
  void write_integer(int line, std::int32_t value, std::string_view units);
  void write_real(int line, float value, std::string_view units);
  void write_separator();
  void close() { file_->close(); }

 private:
  std::unique_ptr<OutputFile> file_;
  RecordBuffer line_;  // the record being written, reused from record to record
};

}  // namespace mkmta
