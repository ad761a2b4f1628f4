// A meta file read whole: its bytes up to one past the limit, or the step at
// which it could not be read and why.

#include "metafile/files/meta_file_bytes.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "support/temp_dir.h"

namespace mkmta {
namespace {

TEST(ReadMetaFileBytes, ReadsAWholeFileAndStopsOneBytePastTheLimit) {
  test::TempDir dir;
  struct {
    std::size_t size;
    std::size_t read;
  } cases[] = {{0, 0}, {5000, 5000}, {65536, 65536}, {65537, 65537}, {200000, 65537}};
  for (const auto& c : cases) {
    std::string bytes(c.size, 'b');
    if (c.size > 0) bytes[0] = '\0';  // bytes, not text
    test::write_file(dir.file("a.mta"), bytes);
    MetaFileBytes file = read_meta_file_bytes(dir.file("a.mta"));
    EXPECT_EQ(file.failure, ReadFailure::kNone) << c.size;
    EXPECT_EQ(file.bytes, bytes.substr(0, c.read)) << c.size;
  }
}

TEST(ReadMetaFileBytes, TellsTheStepThatFailedAndWhy) {
  test::TempDir dir;
  MetaFileBytes missing = read_meta_file_bytes(dir.file("missing.mta"));
  EXPECT_EQ(missing.failure, ReadFailure::kOpen);
  EXPECT_EQ(missing.error, ENOENT);
  MetaFileBytes empty_name = read_meta_file_bytes("");
  EXPECT_EQ(empty_name.failure, ReadFailure::kOpen);
  EXPECT_EQ(empty_name.error, ENOENT);
  MetaFileBytes folder = read_meta_file_bytes(dir.path());
  EXPECT_EQ(folder.failure, ReadFailure::kFolder);
  EXPECT_EQ(folder.bytes, "");
}

}  // namespace
}  // namespace mkmta
