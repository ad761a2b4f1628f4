#pragma once

#include "metafile/record_writer.h"
#include "questionnaire/column_registry.h"
#include "run/answers.h"
#include "run/console.h"

namespace mkmta {

// What every questionnaire section works on: the console, the shared answer
// variables, the column registry and the current meta file.
struct Session {
  Console& console;
  Answers& answers;
  ColumnRegistry& registry;
  MetaFile& meta;
};

}  // namespace mkmta
