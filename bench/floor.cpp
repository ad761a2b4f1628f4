// The least file system work a run describing N met files must do: for each
// meta file, create it, hand it 61 lines with one write(2) each, close it.
// The line sizes come from a template meta file, so the floor writes exactly
// as many bytes per call as mkmta does for the same answers.
//
//   floor COUNT FOLDER TEMPLATE
//
// writes FOLDER/m00000.mta ... (the names the benchmark's answers use).

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void die(const std::string& what) {
  std::fprintf(stderr, "floor: %s: %s\n", what.c_str(), std::strerror(errno));
  std::exit(1);
}

// The template's lines, each with its CR LF.
std::vector<std::string> lines_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) die("cannot read " + path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    end = end == std::string::npos ? text.size() : end + 2;
    lines.push_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: floor COUNT FOLDER TEMPLATE\n");
    return 2;
  }
  long count = std::atol(argv[1]);
  std::string folder = argv[2];
  std::vector<std::string> lines = lines_of(argv[3]);

  char name[64];
  for (long i = 0; i < count; ++i) {
    std::snprintf(name, sizeof name, "/m%05ld.mta", i);
    std::string path = folder + name;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) die("cannot create " + path);
    for (const std::string& line : lines) {
      if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        die("cannot write " + path);
      }
    }
    if (::close(fd) != 0) die("cannot close " + path);
  }
  return 0;
}
