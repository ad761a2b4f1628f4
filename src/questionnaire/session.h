#pragma once

#include "metafile/records/record_writer.h"
#include "questionnaire/columns/column_registry.h"
#include "dialogue/answer_state.h"
#include "dialogue/console.h"

namespace mkmta {

// What every questionnaire section works on: the console, the shared answer
// variables, the column registry and the current meta file.
struct Session {
  Console& console;
  AnswerState& answers;
  ColumnRegistry& registry;
  MetaFile& meta;
};

}  // namespace mkmta
