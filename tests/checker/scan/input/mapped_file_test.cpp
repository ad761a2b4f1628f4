#include "checker/scan/input/mapped_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "checker/check_error.h"
#include "checker/scan/scan_engine.h"
#include "support/temp_dir.h"

namespace mkmta::check {
namespace {

// A file open for reading, closed afterwards.
struct OpenFile {
  explicit OpenFile(const std::string& path) : fd(::open(path.c_str(), O_RDONLY)) {}
  ~OpenFile() {
    if (fd >= 0) ::close(fd);
  }
  int fd;
};

std::size_t page() { return static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)); }

TEST(MappedFile, MapsARegularFileWhole) {
  test::TempDir dir;
  const std::string text = "1 2 3\n4 5 6\n" + std::string(3 * page(), '7');
  test::write_file(dir.file("site.dat"), text);
  OpenFile file(dir.file("site.dat"));
  std::unique_ptr<MappedFile> mapped = MappedFile::map(file.fd);
  ASSERT_NE(mapped, nullptr);
  EXPECT_EQ(mapped->bytes(), text);
  mapped->release_before(mapped->bytes().data() + 2 * page() + 10);
  EXPECT_EQ(mapped->bytes(), text) << "released pages are read from the file again";
  EXPECT_FALSE(mapped->cut_short());
}

// What cannot or need not be mapped is left to be read.
TEST(MappedFile, LeavesOtherFilesToBeRead) {
  test::TempDir dir;
  test::write_file(dir.file("empty.dat"), "");
  OpenFile empty(dir.file("empty.dat"));
  EXPECT_EQ(MappedFile::map(empty.fd), nullptr) << "an empty file";

  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  EXPECT_EQ(MappedFile::map(ends[0]), nullptr) << "a pipe";
  ::close(ends[0]);
  ::close(ends[1]);

  test::write_file(dir.file("site.dat"), "1 2 3\n");
  OpenFile one(dir.file("site.dat")), two(dir.file("site.dat"));
  {
    std::unique_ptr<MappedFile> first = MappedFile::map(one.fd);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(MappedFile::map(two.fd), nullptr) << "one mapping at a time";
  }
  EXPECT_NE(MappedFile::map(two.fd), nullptr) << "and another once it is gone";
}

// A file cut short after it was mapped: its lost pages read as zeros, the
// program goes on, and the cut is known.
TEST(MappedFile, AFileCutShortReadsAsZerosAndIsNoted) {
  test::TempDir dir;
  test::write_file(dir.file("site.dat"), std::string(4 * page(), '7'));
  OpenFile file(dir.file("site.dat"));
  std::unique_ptr<MappedFile> mapped = MappedFile::map(file.fd);
  ASSERT_NE(mapped, nullptr);
  ASSERT_EQ(::truncate(dir.file("site.dat").c_str(), static_cast<off_t>(page())), 0);
  const std::string_view bytes = mapped->bytes();
  EXPECT_EQ(bytes[10], '7') << "the page still in the file";
  EXPECT_EQ(bytes[3 * page() + 10], '\0') << "a page cut off";
  EXPECT_TRUE(mapped->cut_short());
}

// A SIGBUS outside the mapping is not hidden: it ends the program as it
// would have without one (the default action, or a sanitizer's report).
TEST(MappedFileDeathTest, OtherBusErrorsStillEndTheProgram) {
  test::TempDir dir;
  test::write_file(dir.file("site.dat"), "1 2 3\n");
  test::write_file(dir.file("other.dat"), std::string(4 * page(), '7'));
  auto touch_a_cut_page_elsewhere = [&] {
    OpenFile file(dir.file("site.dat")), other(dir.file("other.dat"));
    std::unique_ptr<MappedFile> mapped = MappedFile::map(file.fd);
    void* raw = ::mmap(nullptr, 4 * page(), PROT_READ, MAP_PRIVATE, other.fd, 0);
    if (!mapped || raw == MAP_FAILED) std::_Exit(0);
    if (::truncate(dir.file("other.dat").c_str(), 0) != 0) std::_Exit(0);
    volatile char byte = static_cast<const char*>(raw)[3 * page()];
    (void)byte;
    std::_Exit(0);
  };
  EXPECT_EXIT(touch_a_cut_page_elsewhere(),
              [](int status) { return WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0); },
              "");
}

// A scan of a mapped file cut short while it was read fails, naming the
// file, instead of taking zeros for its rows.
TEST(MappedFile, AScanOfAFileCutShortFails) {
  test::TempDir dir;
  std::string rows;
  while (rows.size() < 4 * page()) rows += "2001 1 1 12.5 1013.2\n";
  test::write_file(dir.file("site.dat"), rows);
  OpenFile file(dir.file("site.dat"));
  std::unique_ptr<MappedFile> mapped = MappedFile::map(file.fd);
  ASSERT_NE(mapped, nullptr);
  ASSERT_EQ(::truncate(dir.file("site.dat").c_str(), static_cast<off_t>(page())), 0);
  ScanPlan plan;
  plan.fields_needed = 5;
  plan.first_parameter_of_field.assign(5, -1);
  try {
    scan_mapped_file(*mapped, 0, "site.dat", plan, ScanOptions{});
    ADD_FAILURE() << "the scan did not fail";
  } catch (const CheckError& error) {
    EXPECT_STREQ(error.what(), "'site.dat': cannot read: part of the file could not be read (was it cut short while it was checked?)");
  }
}

}  // namespace
}  // namespace mkmta::check
