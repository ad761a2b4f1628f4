// The real mkmta-check program: exit statuses, arguments, unreadable and
// hostile files, and bounded memory on a huge line.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/version_number.h"
#include "support/launch.h"
#include "support/temp_dir.h"

namespace mkmta {
namespace {

using test::TempDir;
using test::fixture;
using test::read_file;
using test::write_file;

struct Outcome {
  int status = -1;  // exit status, or -1 when killed
  std::string out;
  std::string err;
  long peak_kib = 0;  // largest resident set
};

// Runs mkmta-check in `dir` with `arguments`; standard output goes to
// `out_path` when given.
Outcome run_check(const TempDir& dir, const std::vector<std::string>& arguments,
                  const std::string& out_path = {}) {
  test::Launch how{.folder = dir.path(),
                   .arguments = arguments,
                   .out_path = out_path.empty() ? dir.file(".stdout") : out_path,
                   .err_path = dir.file(".stderr"),
                   .binary = MKMTA_CHECK_BINARY};
  Outcome outcome;
  int status = test::wait_status(test::start(how).pid, &outcome.peak_kib);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (out_path.empty()) outcome.out = read_file(how.out_path);
  outcome.err = read_file(how.err_path);
  return outcome;
}

// The fixture meta file: valid but for one value lost to asterisks (a
// warning); 5 header lines and 40 data columns.
std::string valid_meta() { return fixture("full_run.mta.expected"); }

// The same with 0 data columns: an error, and every column beyond it.
std::string faulty_meta() {
  std::string text = valid_meta();
  std::size_t at = text.find("NO_DATA_COLUMNS");
  text.replace(text.find(" 40 ", at), 4, "  0 ");
  return text;
}

// One line "mkmta-check: ..." on standard error.
void expect_one_line_error(const Outcome& outcome, const std::string& part) {
  EXPECT_EQ(outcome.err.rfind("mkmta-check: ", 0), 0u) << outcome.err;
  EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
  EXPECT_NE(outcome.err.find(part), std::string::npos) << outcome.err;
}

TEST(CheckProgram, ExitStatuses) {
  struct Case {
    std::string name;
    std::vector<std::string> arguments;
    int status;
    std::string error;  // part of the one-line error; empty: no error expected
  };
  const Case cases[] = {
      {"no arguments", {}, 2, "no meta file named"},
      {"unknown option", {"--frobnicate", "valid.mta"}, 2, "unknown option '--frobnicate'"},
      {"bad format", {"valid.mta", "--format", "xml"}, 2, "--format is text or json"},
      {"bad fail-on", {"valid.mta", "--fail-on=never"}, 2, "--fail-on is error or warning"},
      {"option without value", {"valid.mta", "--met"}, 2, "--met needs a value"},
      {"two meta files", {"valid.mta", "faulty.mta"}, 2, "more than one meta file"},
      {"missing meta file", {"missing.mta"}, 2, "cannot open"},
      {"folder as meta file", {"folder"}, 2, "is a folder"},
      {"empty meta file", {"empty.mta"}, 2, "is empty"},
      {"binary meta file", {"binary.mta"}, 2, "not a meta file"},
      {"csv as meta file", {"data.csv"}, 2, "not a meta file"},
      {"help", {"--help"}, 0, ""},
      {"version", {"--version"}, 0, ""},
      {"warning only", {"valid.mta"}, 0, ""},
      {"warning fails on warning", {"valid.mta", "--fail-on", "warning"}, 1, ""},
      {"error", {"faulty.mta"}, 1, ""},
      {"missing met file", {"valid.mta", "--met", "missing.dat"}, 2, "cannot open"},
      {"folder as met file", {"valid.mta", "--met=folder"}, 2, "is a folder"},
      {"empty met file", {"valid.mta", "--met", "empty.dat"}, 1, ""},
      {"met file shorter than its header", {"valid.mta", "--met", "short.dat"}, 1, ""},
      {"binary met file", {"valid.mta", "--met", "binary.mta"}, 1, ""},
  };
  TempDir dir;
  write_file(dir.file("valid.mta"), valid_meta());
  write_file(dir.file("faulty.mta"), faulty_meta());
  write_file(dir.file("empty.mta"), "");
  write_file(dir.file("empty.dat"), "");
  static constexpr char kBinary[] = "\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0\n\n\xff\xfe";
  write_file(dir.file("binary.mta"), std::string(kBinary, sizeof kBinary - 1));
  write_file(dir.file("data.csv"), "year,day,hour,temp\n2001,1,0,12.5\n");
  write_file(dir.file("short.dat"), "title\nunits\n");
  std::filesystem::create_directory(dir.file("folder"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome outcome = run_check(dir, c.arguments);
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    if (c.error.empty()) {
      EXPECT_EQ(outcome.err, "");
    } else {
      expect_one_line_error(outcome, c.error);
      EXPECT_EQ(outcome.out, "") << "no report when the check cannot run";
    }
  }
}

TEST(CheckProgram, VersionNamesTheProgramTheSuiteAndTheLicence) {
  TempDir dir;
  Outcome outcome = run_check(dir, {"--version"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out.rfind("mkmta-check (mkmta) " MKMTA_VERSION "\n", 0), 0u) << outcome.out;
  EXPECT_NE(outcome.out.find("License: MIT"), std::string::npos) << outcome.out;
}

TEST(CheckProgram, ReportGoesToStandardOutput) {
  TempDir dir;
  write_file(dir.file("site.mta"), valid_meta());
  Outcome text = run_check(dir, {"site.mta"});
  EXPECT_NE(text.out.find("site.mta:24: warning: "), std::string::npos) << text.out;
  Outcome json = run_check(dir, {"--format=json", "site.mta"});
  EXPECT_EQ(json.out.rfind("{", 0), 0u);
  EXPECT_NE(json.out.find("\"errors\": 0,"), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"warnings\": 1,"), std::string::npos) << json.out;
}

TEST(CheckProgram, FullOutputIsAnError) {
  TempDir dir;
  write_file(dir.file("site.mta"), valid_meta());
  Outcome outcome = run_check(dir, {"site.mta"}, "/dev/full");
  EXPECT_EQ(outcome.status, 2);
  expect_one_line_error(outcome, "write error");
}

// --report: the page goes to its file, whole, with a new file's
// permissions, and the report and exit status stay as they were; '-' puts
// the page on standard output in the report's place.
TEST(CheckProgram, ReportPageBesideTheReport) {
  TempDir dir;
  write_file(dir.file("site.mta"), fixture("real/seattle.mta"));
  write_file(dir.file("site.met"), fixture("real/seattle.met"));
  Outcome plain = run_check(dir, {"site.mta", "--met", "site.met"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  Outcome paged = run_check(dir, {"site.mta", "--met", "site.met", "--report", "page.html"});
  EXPECT_EQ(paged.status, 0) << paged.err;
  EXPECT_EQ(paged.out, plain.out);
  EXPECT_EQ(paged.err, "");
  std::string page = read_file(dir.file("page.html"));
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u) << page.substr(0, 100);
  mode_t mask = ::umask(0);
  ::umask(mask);
  struct stat status {};
  ASSERT_EQ(::stat(dir.file("page.html").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);

  Outcome to_standard_output = run_check(dir, {"site.mta", "--met=site.met", "--report=-"});
  EXPECT_EQ(to_standard_output.status, 0);
  EXPECT_EQ(to_standard_output.out, page);
}

TEST(CheckProgram, ReportPageRefusals) {
  TempDir dir;
  const std::string meta = fixture("real/seattle.mta"), met = fixture("real/seattle.met");
  write_file(dir.file("site.mta"), meta);
  write_file(dir.file("site.met"), met);
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string error;
  } cases[] = {
      {{"site.mta", "--report", "page.html"}, 2, "--report draws the met file: it needs --met DATA"},
      {{"site.mta", "--met", "site.met", "--report", "./site.met"}, 2,
       "--report './site.met' would overwrite 'site.met'"},
      {{"site.mta", "--met", "site.met", "--report", "site.mta"}, 2,
       "--report 'site.mta' would overwrite 'site.mta'"},
      {{"site.mta", "--met", "site.met", "--report", "no/such/folder/page.html"}, 2,
       "'no/such/folder/page.html': cannot write the report: No such file or directory"},
      {{"site.mta", "--met", "site.met", "--report", "."}, 2, "'.': is a folder, not a file"},
  };
  for (const Case& c : cases) {
    Outcome outcome = run_check(dir, c.arguments);
    EXPECT_EQ(outcome.status, c.status) << c.error;
    EXPECT_EQ(outcome.out, "") << c.error;
    EXPECT_NE(outcome.err.find(c.error), std::string::npos) << outcome.err;
  }
  // The inputs are as they were, and nothing was left behind.
  EXPECT_EQ(read_file(dir.file("site.mta")), meta);
  EXPECT_EQ(read_file(dir.file("site.met")), met);
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 4u);  // the two inputs, .stdout and .stderr
}

// A 100 MB line without a line end is cut and skipped in pieces: the check
// finishes, reports it, and memory stays far below the line's size. The
// memory is measured above that of the same check of a small file, as a
// sanitizer's run-time takes tens of megabytes of its own.
TEST(CheckProgram, HundredMegabyteLineIsStreamed) {
  TempDir dir;
  write_file(dir.file("site.mta"), valid_meta());
  write_file(dir.file("small.dat"), "a\nb\nc\nd\ne\n" + std::string(1000, '7'));
  Outcome small = run_check(dir, {"site.mta", "--met", "small.dat"});
  EXPECT_EQ(small.status, 1) << small.err;
  {
    std::string header = "a\nb\nc\nd\ne\n";
    std::string piece(1 << 20, '7');
    std::FILE* file = std::fopen(dir.file("huge.dat").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(header.data(), 1, header.size(), file);
    for (int i = 0; i < 100; ++i) std::fwrite(piece.data(), 1, piece.size(), file);
    std::fclose(file);
  }
  Outcome outcome = run_check(dir, {"site.mta", "--met", "huge.dat"});
  EXPECT_EQ(outcome.status, 1) << outcome.err;
  EXPECT_EQ(outcome.err, "");
  EXPECT_NE(outcome.out.find("huge.dat:6: error: line too long"), std::string::npos) << outcome.out;
  EXPECT_LT(outcome.peak_kib - small.peak_kib, 16 * 1024) << "peak memory in KiB above the small file's";
}

}  // namespace
}  // namespace mkmta
