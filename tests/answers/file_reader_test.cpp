// Reading a META file: its bytes, bounded, or a clear reason why not.

#include "answers/file_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "metafile/files/meta_file_bytes.h"
#include "support/harness.h"
#include "support/temp_dir.h"
#include "support/text.h"

namespace mkmta::answers {
namespace {

// Writes files into a temporary folder and checks that read_meta_bytes returns their bytes with CR
// and LF untouched, and an empty string for an empty file. Reading stops one byte past
// kMetaFileLimit, which bounds the memory used yet still lets a caller tell an oversized file from
// one that just fits. Paths that cannot be read raise UnreadableFile.
TEST(ReadMetaBytes, ReturnsTheBytesUpToOneMoreThanAMetaFileMayHave) {
  test::TempDir dir;
  test::write_file(dir.file("a.mta"), "x\r\ny\0z");
  EXPECT_EQ(read_meta_bytes(dir.file("a.mta")), "x\r\ny");
  std::string big(kMetaFileLimit * 3, 'b');
  test::write_file(dir.file("big"), big);
  EXPECT_EQ(read_meta_bytes(dir.file("big")).size(), kMetaFileLimit + 1);
  test::write_file(dir.file("empty"), "");
  EXPECT_EQ(read_meta_bytes(dir.file("empty")), "");
}

TEST(ReadMetaBytes, NamesTheFileAndTheReason) {
  test::TempDir dir;
  struct Case {
    std::string path;
    std::string reason;
  };
  for (const Case& c : {Case{dir.file("missing"), "No such file or directory"},
                        Case{dir.path(), "it is a folder"}}) {
    try {
      read_meta_bytes(c.path);
      ADD_FAILURE() << c.path << " was read";
    } catch (const UnreadableFile& error) {
      // The whole message is compared, so both the path and the reason must appear.
      EXPECT_EQ(std::string(error.what()), "cannot read '" + c.path + "': " + c.reason);
    }
  }
}

}  // namespace
}  // namespace mkmta::answers
