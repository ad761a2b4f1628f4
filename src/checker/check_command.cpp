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
#include "checker/check_report.h"
#include "checker/met_evaluation.h"
#include "checker/met_scanner.h"
#include "checker/meta_checks.h"
#include "checker/scan_plan.h"
#include "common/errors.h"
#include "metafile/meta_reader.h"

namespace mkmta::check {
namespace {

constexpr std::string_view kUsage =
    "usage: mkmta-check META [--met DATA] [--format text|json] [--fail-on error|warning] "
    "[--threads N]";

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
  if (!have_meta && !options.help) usage_error("no meta file named");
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

MetaDescription read_meta(const std::string& name) {
  InputFile file(name);
  std::string bytes = file.read_up_to(kMetaFileLimit);
  std::string quoted = quoted_for_diagnostic(name);
  if (bytes.empty()) throw CheckError(quoted + ": is empty, not a meta file");
  if (bytes.size() > kMetaFileLimit) {
    throw CheckError(quoted + ": not a meta file: larger than " +
                     std::to_string(kMetaFileLimit / 1024) + " KiB (a meta file has 61 short lines)");
  }
  MetaDescription meta = read_meta_file(bytes);
  bool any_record = false;
  for (int line = 1; line <= kCatalogueLines; ++line) any_record = any_record || meta.line(line).present;
  if (!any_record) {
    throw CheckError(quoted + ": not a meta file: none of its lines is a meta record (the first "
                              "should begin NHRD_LINES)");
  }
  return meta;
}

int default_threads() {
  unsigned cores = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(cores, 1u, 2u));
}

CheckReport check(const Options& options) {
  CheckReport report;
  report.meta_file = options.meta;
  report.met_file = options.met;
  MetaDescription meta = read_meta(options.meta);
  report.findings.add_reader_findings(meta);
  check_meta_values(meta, report.findings);
  if (!options.met) {
    report.parameters = parameter_rows(meta, nullptr, nullptr);
  } else {
    InputFile file(*options.met);
    ScanPlan plan = make_scan_plan(meta, report.findings);
    ScanOptions scan_options;
    scan_options.threads = options.threads > 0 ? options.threads : default_threads();
    ScanTotals totals = scan_met_file(file.fd(), *options.met, plan, scan_options);
    evaluate_met_scan(meta, plan, totals, report);
    report.parameters = parameter_rows(meta, &plan, &totals);
  }
  report.findings.put_in_report_order();
  return report;
}

}  // namespace

int run_check(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  try {
    Options options = parse_arguments(arguments);
    if (options.help) {
      out << kUsage << "\n";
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
