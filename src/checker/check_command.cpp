#include "checker/check_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <thread>

#include "checker/check_error.h"
#include "checker/report/check_report.h"
#include "checker/evaluation/check_run.h"
#include "checker/scan/scan_engine.h"
#include "common/errors.h"
#include "common/version.h"

namespace mkmta::check {
namespace {

constexpr std::string_view kUsage =
    "usage: mkmta-check META [--met DATA] [--format text|json] [--fail-on error|warning] "
    "[--threads N] | --help | --version";

// A meta file is 61 short lines; anything much larger is something else.
constexpr std::size_t kMetaFileLimit = 64 * 1024;
constexpr int kMostThreads = 64;

struct Options {
  std::string meta;
  std::optional<std::string> met;
  bool json = false;
  bool fail_on_warning = false;
  int threads = 0;  // 0: one per core, at most two
  bool help = false;
  bool version = false;
};

[[noreturn]] void usage_error(const std::string& what) {
  throw CheckError(what + "; " + std::string(kUsage));
}

int parse_threads(const std::string& text) {
  int threads = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), threads);
  if (error != std::errc() || end != text.data() + text.size() || threads < 1 ||
      threads > kMostThreads) {
    usage_error("--threads takes a number from 1 to " + std::to_string(kMostThreads) + ", not " +
                quoted_for_diagnostic(text));
  }
  return threads;
}

Options parse_arguments(const std::vector<std::string>& arguments) {
  Options options;
  bool have_meta = false;
  bool options_end = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string argument = arguments[i];
    if (options_end || argument.empty() || argument[0] != '-' || argument == "-") {
      if (have_meta) usage_error("more than one meta file: " + quoted_for_diagnostic(argument));
      options.meta = argument;
      have_meta = true;
      continue;
    }
    if (argument == "--") {
      options_end = true;
      continue;
    }
    if (argument == "--help" || argument == "-h") {
      options.help = true;
      continue;
    }
    if (argument == "--version") {
      options.version = true;
      continue;
    }
    std::string name = argument;
    std::optional<std::string> value;
    if (std::size_t equals = argument.find('='); equals != std::string::npos) {
      name = argument.substr(0, equals);
      value = argument.substr(equals + 1);
    }
    if (name != "--met" && name != "--format" && name != "--fail-on" && name != "--threads") {
      usage_error("unknown option " + quoted_for_diagnostic(argument));
    }
    if (!value) {
      if (i + 1 == arguments.size()) usage_error(name + " needs a value");
      value = arguments[++i];
    }
    if (name == "--met") {
      options.met = *value;
    } else if (name == "--format") {
      if (*value != "text" && *value != "json") {
        usage_error("--format is text or json, not " + quoted_for_diagnostic(*value));
      }
      options.json = *value == "json";
    } else if (name == "--fail-on") {
      if (*value != "error" && *value != "warning") {
        usage_error("--fail-on is error or warning, not " + quoted_for_diagnostic(*value));
      }
      options.fail_on_warning = *value == "warning";
    } else {
      options.threads = parse_threads(*value);
    }
  }
  if (!have_meta && !options.help && !options.version) usage_error("no meta file named");
  return options;
}

// An open file, closed when it goes out of scope.
class InputFile {
 public:
  explicit InputFile(const std::string& name) : name_(name) {
    if (name.empty()) throw CheckError("an empty file name");
    fd_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) fail("cannot open");
    struct stat status {};
    if (::fstat(fd_, &status) != 0) fail("cannot read");
    if (S_ISDIR(status.st_mode)) throw CheckError(quoted_for_diagnostic(name) + ": is a folder, not a file");
    size_ = S_ISREG(status.st_mode) ? static_cast<std::int64_t>(status.st_size) : -1;
  }
  ~InputFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  int fd() const { return fd_; }
  std::int64_t size() const { return size_; }  // -1 when not a regular file

  // At most `limit` bytes; one more tells that there was more.
  std::string read_up_to(std::size_t limit) {
    std::string bytes(limit + 1, '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
      ssize_t got = ::read(fd_, bytes.data() + filled, bytes.size() - filled);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) fail("cannot read");
      if (got == 0) break;
      filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
  }

 private:
  [[noreturn]] void fail(const char* what) {
    throw CheckError(quoted_for_diagnostic(name_) + ": " + what + ": " + std::strerror(errno));
  }

  std::string name_;
  int fd_ = -1;
  std::int64_t size_ = -1;
};

std::string read_meta(const std::string& name) {
  InputFile file(name);
  std::string bytes = file.read_up_to(kMetaFileLimit);
  if (bytes.size() > kMetaFileLimit) {
    throw CheckError(quoted_for_diagnostic(name) + ": not a meta file: larger than " +
                     std::to_string(kMetaFileLimit / 1024) + " KiB (a meta file has 61 short lines)");
  }
  return bytes;
}

int default_threads() {
  unsigned cores = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(cores, 1u, 2u));
}

CheckReport check(const Options& options) {
  std::string meta_bytes = read_meta(options.meta);
  if (!options.met) return check_meta_bytes(options.meta, meta_bytes, nullptr);
  // The met file is opened before anything is scanned, so that a file that
  // cannot be read ends the check with no report.
  InputFile met_file(*options.met);
  ScanOptions scan_options;
  scan_options.threads = options.threads > 0 ? options.threads : default_threads();
  MetSource met{*options.met, [&](const ScanPlan& plan) {
                  return scan_met_file(met_file.fd(), *options.met, plan, scan_options);
                }};
  return check_meta_bytes(options.meta, meta_bytes, &met);
}

}  // namespace

int run_check(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  try {
    Options options = parse_arguments(arguments);
    if (options.help || options.version) {
      if (options.help) {
        out << kUsage << "\n";
      } else {
        out << version_text("mkmta-check");
      }
      return out.flush() ? kCheckPassed : kCheckNotRun;
    }
    CheckReport report = check(options);
    if (options.json) {
      write_json_report(report, out);
    } else {
      write_text_report(report, out);
    }
    out.flush();
    if (!out) throw CheckError("standard output: write error");
    bool failed = report.findings.errors() > 0 ||
                  (options.fail_on_warning && report.findings.warnings() > 0);
    return failed ? kCheckFailed : kCheckPassed;
  } catch (const CheckError& error) {
    err << "mkmta-check: " << error.what() << "\n";
  } catch (const std::bad_alloc&) {
    err << "mkmta-check: out of memory\n";
  } catch (const std::exception& error) {
    err << "mkmta-check: internal error: " << printable(error.what()) << "\n";
  }
  return kCheckNotRun;
}

}  // namespace mkmta::check
