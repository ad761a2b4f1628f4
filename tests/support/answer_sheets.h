#pragma once

// The full-run fixture read back into an answer sheet, for the tests of
// mkmta-answers.

#include <gtest/gtest.h>

#include <string>

#include "answers/sheet/answer_sheet.h"
#include "answers/sheet/from_meta_file.h"
#include "answers/sheet/lost_values.h"
#include "metafile/records/meta_reader.h"
#include "support/temp_dir.h"

namespace mkmta::test {

// The sheet of the full-run fixture, named `name`: 40 data columns, columns
// 1 to 38 and -901; its minimum period (line 24) was lost and is filled.
inline answers::AnswerSheet full_run_sheet(const std::string& name = "site.mta") {
  answers::AnswerSheet sheet =
      answers::sheet_from(read_meta_file(fixture("full_run.mta.expected")), name);
  EXPECT_TRUE(answers::fill_lost_values(sheet).empty());
  return sheet;
}

}  // namespace mkmta::test
