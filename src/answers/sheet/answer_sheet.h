#pragma once

#include <array>
#include <string>

#include "metafile/catalogue.h"

namespace mkmta::answers {

// The answer that makes mkmta write one meta file line.
struct LineAnswer {
  std::string value;      // the answer as typed: "38.50", "-901"
  std::string units;      // the units keyword the line carries
  std::string lost_text;  // the asterisks of a value the file lost; empty otherwise
  std::string remark;     // why the typed value differs from the file's text
  bool value_set = false;  // the value given with --set
  bool units_set = false;  // the units given with --set

  // The value or the units given with --set.
  bool set() const { return value_set || units_set; }
};

// Everything mkmta is told about one meta file.
struct AnswerSheet {
  std::string name;  // the meta file name
  std::array<LineAnswer, kCatalogueLines + 1> lines;  // index = line number, [0] unused
};

}  // namespace mkmta::answers
