#pragma once

// Helpers shared by the test files: temporary folders, whole files, and
// in-process runs of the driver.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "metafile/file_system.h"
#include "run/driver.h"

namespace mkmta::testing {

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mkmta-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

inline std::string fixture(const std::string& name) {
  return read_file(std::string(MKMTA_FIXTURES) + "/" + name);
}

struct RunResult {
  int status;
  std::string out;
  std::string err;
};

// Runs the driver in-process on `input`, with meta files in `folder`.
inline RunResult run_with(FileSystem& files, const std::string& input,
                          const std::vector<std::string>& arguments = {}) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  int status = run_mkmta(in, out, err, arguments, files);
  return {status, out.str(), err.str()};
}

inline RunResult run_in(const std::string& folder, const std::string& input,
                        const std::vector<std::string>& arguments = {}) {
  PosixFileSystem files(folder);
  return run_with(files, input, arguments);
}

// Answer lines as console input: each followed by a line end.
inline std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The lines of `text`, without their line ends.
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// How many times `part` occurs in `text` (overlapping occurrences too).
inline std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++n;
  }
  return n;
}

// Splits `text` after every "\r\n" (meta file lines, line ends kept).
inline std::vector<std::string> meta_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end + 2 - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace mkmta::testing

#include <memory>
#include <string_view>

#include "metafile/record_writer.h"
#include "questionnaire/session.h"
#include "dialogue/console.h"
#include "dialogue/output_sink.h"

namespace mkmta::testing {

// Console output collected in memory.
class StringSink final : public OutputSink {
 public:
  void write(std::string_view text) override { text_.append(text); }
  void flush() override {}
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// A meta file kept in memory: `bytes` receives every line written.
class MemoryFile final : public OutputFile {
 public:
  explicit MemoryFile(std::string& bytes) : bytes_(bytes) {}
  void write(std::string_view line) override { bytes_.append(line); }
  void close() override {}

 private:
  std::string& bytes_;
};

// A questionnaire section run on `input`, with the console output in
// `out.text()` and the meta file in `file`.
struct Harness {
  explicit Harness(const std::string& input)
      : in(input), console(in, out), meta(std::make_unique<MemoryFile>(file)) {}

  Session session() { return Session{console, answers, registry, meta}; }

  std::stringbuf in;
  StringSink out;
  Console console;
  Answers answers;
  ColumnRegistry registry;
  std::string file;
  MetaFile meta;
};

}  // namespace mkmta::testing
