/*
 * Runs the mkmta-check command. Arguments become Options, the meta file is read whole, the met
 * file, when given, is opened and then scanned through a callback, and the resulting report is
 * written as text, JSON or a page of plots. Failures travel as exceptions to run_check(), which
 * turns them into a message on the error stream and the status kCheckNotRun. Findings are not
 * failures: they stay in the CheckReport and decide the status through exit_status().
 */
#include "checker/check_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "checker/check_error.h"
#include "checker/evaluation/check_run.h"
#include "checker/report/check_report.h"
#include "checker/report/html/report_page.h"
#include "checker/report_file.h"
#include "checker/scan/large_buffer.h"
#include "checker/scan/scan_engine.h"
#include "common/escaped.h"
#include "common/program_options.h"
#include "common/usage_error.h"
#include "common/version.h"
#include "metafile/files/meta_file_bytes.h"

namespace mkmta::check {
namespace {

// Printed after a usage error's message on the same line, so it holds no line break.
constexpr std::string_view kUsage =
    "usage: mkmta-check META [--met DATA] [--format text|json] [--fail-on error|warning] "
    "[--threads N] [--report FILE.html] | --help | --version";

// What --help shows: the usage, the options and the exit statuses.
constexpr std::string_view kHelp =
    "Usage: mkmta-check [--help | --version]\n"
    "   or: mkmta-check META [--met DATA] [--format text|json] [--fail-on error|warning]\n"
    "                   [--threads N] [--report FILE.html]\n"
    "Checks the meta file META: the layout of every line and its values. With\n"
    "--met it also reads the met file DATA that META describes, in one pass, and\n"
    "checks its rows, time stamps and values against META.\n"
    "\n"
    "Options (a value may follow its option or come after '='):\n"
    "  --met DATA                 check META against the met file DATA\n"
    "  --format text|json         the report as aligned text (the default) or JSON\n"
    "  --fail-on error|warning    exit with status 1 from errors (the default), or\n"
    "                             from errors or warnings\n"
    "  --threads N                read DATA with N threads, 1 to 64 (default: one\n"
    "                             per core, at most two); the report is the same\n"
    "  --report FILE.html         also write a page of plots, one per parameter,\n"
    "                             with the findings under them (needs --met); '-'\n"
    "                             writes the page to standard output instead of\n"
    "                             the report\n"
    "  --help, -h                 show this help and exit\n"
    "  --version                  show the version and licence and exit\n"
    "  --                         end of options: the next argument is META\n"
    "\n"
    "Exit status:\n"
    "  0  nothing at or above the --fail-on level was found\n"
    "  1  something at or above it was found\n"
    "  2  a bad command line, a file that cannot be read, or a report page that\n"
    "     cannot be written\n"
    "\n"
    "The manual: man mkmta-check\n";

constexpr int kMostThreads = 64;

struct Options {
  Request request = Request::kRun;
  std::string meta;
  std::optional<std::string> met;
  bool json = false;
  bool fail_on_warning = false;
  int threads = 0;  // 0: one per core, at most two
  std::optional<std::string> report;  // the HTML page's file; "-": standard output
};

// The whole text has to be the number: "4x" stops before its end, and empty or overflowing text
// sets an error. "0" is refused too, which leaves 0 in Options free to mean the default.
int parse_threads(const std::string& text) {
  int threads = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), threads);
  if (error != std::errc() || end != text.data() + text.size() || threads < 1 ||
      threads > kMostThreads) {
    throw UsageError("--threads takes a number from 1 to " + std::to_string(kMostThreads) +
                     ", not " + quoted_for_diagnostic(text));
  }
  return threads;
}

// The option arguments[i], with its value as "--opt=VALUE" or in the next
// argument.
void read_option(const std::vector<std::string>& arguments, std::size_t& i, Options& options) {
  const std::string& argument = arguments[i];
  std::string name = argument;
  std::optional<std::string> value;
  // Only the first '=' splits, so "--report=a=b.html" names the file a=b.html. "--met=" gives an
  // empty value and does not take the next argument.
  if (std::size_t equals = argument.find('='); equals != std::string::npos) {
    name = argument.substr(0, equals);
    value = argument.substr(equals + 1);
  }
  // Checked before the value is looked for, so that an unknown option in last place is called
  // unknown and not short of a value.
  if (name != "--met" && name != "--format" && name != "--fail-on" && name != "--threads" &&
      name != "--report") {
    throw UsageError("unknown option " + quoted_for_diagnostic(argument));
  }
  if (!value) {
    if (i + 1 == arguments.size()) throw UsageError(name + " needs a value");
    // Advancing the caller's index keeps the value from being read again as an operand or option.
    value = arguments[++i];
  }
  if (name == "--met") {
    options.met = *value;
  } else if (name == "--format") {
    if (*value != "text" && *value != "json") {
      throw UsageError("--format is text or json, not " + quoted_for_diagnostic(*value));
    }
    options.json = *value == "json";
  } else if (name == "--fail-on") {
    if (*value != "error" && *value != "warning") {
      throw UsageError("--fail-on is error or warning, not " + quoted_for_diagnostic(*value));
    }
    options.fail_on_warning = *value == "warning";
  } else if (name == "--report") {
    options.report = *value;
  } else {
    // Only --threads is left here, since the check above lets no other name through. An option
    // given twice keeps its later value.
    options.threads = parse_threads(*value);
  }
}

Options parse_arguments(const std::vector<std::string>& arguments) {
  Options options;
  // A flag and not a test for an empty name: an empty argument counts as named and is later
  // refused by read_meta() as an empty file name.
  bool have_meta = false;
  OptionReaders readers{
      .operand =
          [&](const std::string& argument) {
            if (have_meta) {
              // The usual slip: the met file named without --met.
              std::string quoted = quoted_for_diagnostic(argument);
              throw UsageError("more than one meta file: " + quoted + " (did you mean --met " +
                               quoted + "?)");
            }
            options.meta = argument;
            have_meta = true;
          },
      .option = [&](std::size_t& i) { read_option(arguments, i, options); },
  };
  options.request = read_options(arguments, readers);
  // Help and version need no meta file, so this and the checks below apply to a real run only.
  if (!have_meta && options.request == Request::kRun) throw UsageError("no meta file named");
  if (options.request == Request::kRun && options.report) {
    if (!options.met) throw UsageError("--report draws the met file: it needs --met DATA");
    // The page must not take the place of what it describes.
    for (const std::string& input : {options.meta, *options.met}) {
      // "-" stands for standard output here, not for a file of that name, so it is not compared
      // with the inputs.
      if (*options.report != "-" && same_file(*options.report, input)) {
        throw UsageError("--report " + quoted_for_diagnostic(*options.report) +
                         " would overwrite " + quoted_for_diagnostic(input));
      }
    }
  }
  return options;
}

// Ends the check: file `name` could not be read, at step `failure`, for the
// reason `error` (an errno value).
[[noreturn]] void unreadable(const std::string& name, ReadFailure failure, int error) {
  // A folder is found by its status and not by a failed call, so there is no errno value to
  // explain and `error` is not used.
  if (failure == ReadFailure::kFolder) {
    throw CheckError(quoted_for_diagnostic(name) + ": is a folder, not a file");
  }
  // A failure at any step other than opening, such as kStatus, is worded as a failed read.
  std::string step = failure == ReadFailure::kOpen ? "cannot open" : "cannot read";
  throw CheckError(quoted_for_diagnostic(name) + ": " + step + ": " + std::strerror(error));
}

void refuse_empty_name(const std::string& name) {
  if (name.empty()) throw CheckError("an empty file name");
}

// The met file, open for the scan and closed when it goes out of scope.
class MetFile {
 public:
  explicit MetFile(const std::string& name) {
    refuse_empty_name(name);
    fd_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) unreadable(name, ReadFailure::kOpen, errno);
    struct stat status {};
    if (::fstat(fd_, &status) != 0) unreadable(name, ReadFailure::kStatus, errno);
    // Opening a folder for reading succeeds on POSIX systems, so it has to be recognised from its
    // status.
    if (S_ISDIR(status.st_mode)) unreadable(name, ReadFailure::kFolder, 0);
  }
  ~MetFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would hold the same descriptor, and both destructors would close it.
  MetFile(const MetFile&) = delete;
  MetFile& operator=(const MetFile&) = delete;

  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

std::string read_meta(const std::string& name) {
  refuse_empty_name(name);
  MetaFileBytes file = read_meta_file_bytes(name);
  if (file.failure != ReadFailure::kNone) unreadable(name, file.failure, file.error);
  // The reader stops at kMetaFileLimit + 1 bytes, so one byte above the limit is enough to tell
  // that the file is too large, however long it is.
  if (file.bytes.size() > kMetaFileLimit) {
    throw CheckError(quoted_for_diagnostic(name) + ": not a meta file: larger than " +
                     std::to_string(kMetaFileLimit / 1024) + " KiB (a meta file has 61 short lines)");
  }
  // A member of a local object is not moved by a plain return, so without std::move the bytes
  // would be copied.
  return std::move(file.bytes);
}

int default_threads() {
  unsigned cores = std::thread::hardware_concurrency();
  // hardware_concurrency() may return 0 when the number of cores is not known; the clamp makes
  // that 1 thread, and 8 cores become 2.
  return static_cast<int>(std::clamp(cores, 1u, 2u));
}

// `page` is null when no page is wanted. The return without a met file does not pass it on, which
// loses nothing because parse_arguments() refuses --report without --met.
CheckReport check(const Options& options, ReportPage* page) {
  std::string meta_bytes = read_meta(options.meta);
  if (!options.met) return check_meta_bytes(options.meta, meta_bytes, nullptr);
  // The met file is opened before anything is scanned, so that a file that
  // cannot be read ends the check with no report.
  MetFile met_file(*options.met);
  ScanOptions scan_options;
  scan_options.threads = options.threads > 0 ? options.threads : default_threads();
  // The scan needs a plan that is not known yet, so it is handed over as a function for
  // check_meta_bytes() to call. The function refers to the locals of this call and must not be
  // kept after it returns.
  MetSource met{*options.met, [&](const ScanPlan& plan) {
                  return scan_met_file(met_file.fd(), *options.met, plan, scan_options);
                }};
  return check_meta_bytes(options.meta, meta_bytes, &met, page);
}

int exit_status(const CheckReport& report, const Options& options) {
  // With no errors and two warnings the check passes by default and fails under --fail-on warning.
  bool failed = report.findings.errors() > 0 ||
                (options.fail_on_warning && report.findings.warnings() > 0);
  return failed ? kCheckFailed : kCheckPassed;
}

}  // namespace

int run_check(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  try {
    Options options = parse_arguments(arguments);
    if (options.request != Request::kRun) {
      std::string text = options.request == Request::kHelp ? std::string(kHelp)
                                                           : version_text("mkmta-check");
      // Text that could not be shown gives kCheckNotRun, so that a caller does not take the lost
      // output for success.
      return show_text(out, text) ? kCheckPassed : kCheckNotRun;
    }
    ReportPage page;
    CheckReport report = check(options, options.report ? &page : nullptr);
    if (options.report) {
      // The page is written into one large buffer, room for a typical page
      // made before it is written (large_buffer.h).
      std::basic_string<char, std::char_traits<char>, LargeBufferAllocator<char>> room;
      room.reserve(kHugePage / 2);
      // Moving the string hands its reserved storage to the stream; a copy would not have to keep
      // that room.
      std::basic_ostringstream<char, std::char_traits<char>, LargeBufferAllocator<char>> html(std::move(room));
      write_html_report(page, html);
      // In this case --format has no effect, as neither the text nor the JSON report is written.
      if (*options.report == "-") {
        // The page takes the report's place: the two would not read as one.
        out << html.view();
        out.flush();
        if (!out) throw CheckError("standard output: write error");
        return exit_status(report, options);
      }
      // The page file comes before the report: if writing it throws, nothing has been printed on
      // `out` that could pass for a finished check.
      write_report_file(*options.report, html.view());
    }
    if (options.json) {
      write_json_report(report, out);
    } else {
      write_text_report(report, out);
    }
    // Output may still sit in a buffer, and a full disk or closed pipe may show only when it is
    // flushed, so the flush has to come before the test.
    out.flush();
    if (!out) throw CheckError("standard output: write error");
    return exit_status(report, options);
  } catch (const UsageError& error) {
    err << "mkmta-check: " << error.what() << "; " << kUsage << "\n";
  } catch (const CheckError& error) {
    err << "mkmta-check: " << error.what() << "\n";
  } catch (const std::bad_alloc&) {
    err << "mkmta-check: out of memory\n";
  } catch (const std::exception& error) {
    // Handlers are tried in order, so this general one has to stay last: std::bad_alloc derives
    // from std::exception and would end up here.
    err << "mkmta-check: internal error: " << printable(error.what()) << "\n";
  }
  // Reached only from the handlers, since every path through the try block returns a status or
  // throws.
  return kCheckNotRun;
}

}  // namespace mkmta::check
