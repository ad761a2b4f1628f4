#pragma once

#include <array>
#include <string>
#include <vector>

#include "metafile/catalogue.h"

namespace mkmta {

// The answer that makes mkmta write one meta file line.
struct LineAnswer {
  std::string value;      // the answer as typed: "38.50", "-901"
  std::string units;      // the units keyword the line carries
  std::string lost_text;  // the asterisks of a value the file lost; empty otherwise
  std::string remark;     // why the typed value differs from the file's text
  bool set = false;       // given with --set
};

// Everything mkmta is told about one meta file.
struct AnswerSheet {
  std::string name;  // the meta file name
  std::array<LineAnswer, kCatalogueLines + 1> lines;  // index = line number, [0] unused
};

// Something that keeps a sheet from giving the file it describes.
struct Problem {
  int line = 0;    // 0: the file as a whole
  int column = 0;  // 0: the whole line
  std::string message;
};

using Problems = std::vector<Problem>;

}  // namespace mkmta
