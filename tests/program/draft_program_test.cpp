// The real mkmta-answers --from-met on met files it refuses: one line on
// standard error naming the line at fault, status 1, nothing on standard
// output.

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <string>

#include "support/launch.h"
#include "support/temp_dir.h"
#include "support/text.h"

namespace mkmta {
namespace {

using test::read_file;
using test::write_file;

TEST(DraftProgram, RefusedMetFilesLeaveStandardOutputEmpty) {
  struct Case {
    const char* what;
    std::string met;
    std::string error;  // the whole line on standard error
  } cases[] = {
      {"empty", "", "mkmta-answers: 'data.csv': refused: the file is empty\n"},
      {"binary", std::string("\x7f" "ELF\n\0\0", 7),
       "mkmta-answers: 'data.csv': refused: line 2 holds a NUL byte: a binary file, not a met file\n"},
      {"no data row", "year,day\nnone,yet\n",
       "mkmta-answers: 'data.csv': refused: no data row: none of lines 1 to 2 holds numbers only with as "
       "many fields as the line after it\n"},
      {"varying field counts", "year,day\n2001,1\n2001,2\n2001\n",
       "mkmta-answers: 'data.csv': refused: line 4 has 1 field where the data rows from line 2 have 2\n"},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_file(dir.file("data.csv"), c.met);
    test::Launch how{.folder = dir.path(),
                     .arguments = {"--from-met", "data.csv"},
                     .out_path = dir.file("out"),
                     .err_path = dir.file("err"),
                     .binary = MKMTA_ANSWERS_BINARY};
    int status = test::wait_status(test::start(how).pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(read_file(dir.file("out")), "");
    EXPECT_EQ(read_file(dir.file("err")), c.error);
  }
}

}  // namespace
}  // namespace mkmta
