// The real program on a terminal: every prompt is on the screen before the
// program waits for its answer, and the end-of-file key ends the run.

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>

#include "common/fd_io.h"
#include "support/launch.h"
#include "support/temp_dir.h"
#include "support/text.h"

namespace mkmta {
namespace {

using namespace std::chrono_literals;
using test::fixture;
using test::read_file;
using test::TempDir;

// Longest wait for one prompt. The program answers in microseconds; only a
// prompt that was never shown runs into this.
constexpr auto kPromptTimeout = 5s;

// One answer of a scripted terminal session: the text the screen must end
// with (the last line of the question's prompt) before `answer` is typed.
struct Step {
  std::string_view screen_ends_with;
  std::string_view answer;
};

constexpr std::string_view kNewMetFile = " Do you want to enter a new met file, yes or no?...";
constexpr std::string_view kAnotherMetFile =
    " Do you want to enter another met file, yes or  no?...";
// The name is typed on its own line below this notice.
constexpr std::string_view kName = "   NOTE: It must have a .mta extension.\n\n";
constexpr std::string_view kFeetOrMeters = " Enter the units of measurement, feet or meters...";
constexpr std::string_view kTemperature =
    " Enter the units of measurement, Kelvin or Celsius or Fahrenheit...";
constexpr std::string_view kPeriodUnits =
    " Enter the units of measurement, hours or minutes or days...";
constexpr std::string_view kPeriod = " actual time value...";
constexpr std::string_view kRateUnits = " feet per hour-f-...";
constexpr std::string_view kLengthUnits = " or centimeters-c-...";  // also accumulation
constexpr std::string_view kHeightUnits = " Enter the units of measurement, kilometers or miles...";

// The answers of fixtures/full_run.answers, each with the prompt it answers:
// help requests, refusals and wrong unit letters included, so the prompt
// that follows a help text, a message or a refusal line is covered too.
constexpr Step kFullRun[] = {
    {kNewMetFile, "y"},
    {kName, "site.mta"},
    {" Number of header lines at the top of the data set? The maximum is 99...", "100"},
    {" Number of header lines at the top of the data set? The maximum is 99...", "5"},
    {" Number of sub-header lines between the data sets? The maximum is 99...", "0"},
    {" South....", "8888"},
    {" South....", "38.5"},
    {" West....", "-181"},
    {" West....", "-104.125"},
    {" Enter the site elevation.....", "1234.5"},
    {kFeetOrMeters, "x"},
    {kFeetOrMeters, "F"},
    {" values West from Zulu, Positive values East in hours...", "-5"},
    {" Enter the data time step...", "60"},
    {" Enter the units of measurement, minutes or hours...", "m"},
    {" Enter the missing data flag value...", "-999"},
    {" Enter the number of observations...", "8760"},
    {" Enter the number of data columns...", "40"},
    {" Enter the number of meteorological data collection positions...", "1"},
    {" Enter the average instrument height...", "10"},
    {kFeetOrMeters, "M"},
    {" Enter the year when the data set begins in YYYY format...", "2001"},
    {" Enter the YEAR data column...", "8888"},
    {" Enter the YEAR data column...", "41"},
    {" Enter the YEAR data column...", "1"},
    {" Enter the DAY OF THE YEAR data column...", "0"},
    {" Enter the DAY OF THE YEAR data column...", "1"},
    {" Enter the DAY OF THE YEAR data column...", "2"},
    {" Enter the HOUR OF THE DAY data column...", "8888"},
    {" Enter the HOUR OF THE DAY data column...", "3"},
    {" Enter the MINUTE OF THE HOUR data column...", "-901"},
    {" Enter the ATMOSPHERIC PRESSURE data column...", "4"},
    {" Enter the AIR TEMPERATURE data column...", "6"},
    {kTemperature, "c"},
    {" Enter the MEAN AIR TEMPERATURE data column...", "7"},
    {kTemperature, "K"},
    {" help menu...", "8888"},
    {" help menu...", "13"},
    {" Enter the MINIMUM AIR TEMPERATURE data column...", "8"},
    {kTemperature, "f"},
    {kPeriod, "1440"},
    {kPeriodUnits, "m"},
    {" Enter the MAXIMUM AIR TEMPERATURE data column...", "8"},
    {" Enter the MAXIMUM AIR TEMPERATURE data column...", "9"},
    {kTemperature, "F"},
    {kPeriod, "1"},
    {kPeriodUnits, "D"},
    {" Enter the RELATIVE HUMIDITY data column...", "10"},
    {" If the Relative Humidity values are between 0 and 100: enter 2...", "3"},
    {" If the Relative Humidity values are between 0 and 100: enter 2...", "2"},
    {" Enter the DEWPOINT TEMPERATURE data column...", "11"},
    {kTemperature, "k"},
    {" Enter the DEWPOINT DEPRESSION data column...", "-901"},
    {kTemperature, "C"},
    {" Enter the WIND SPEED data column...", "-901"},
    {" Enter the units of measurement, meters per second or feet per second...", "m"},
    {" Enter the WIND DIRECTION data column...", "12"},
    {" Enter the PRECIPITATION RATE data column...", "13"},
    {kRateUnits, "i"},
    {" Enter the PRECIPITATION TYPE data column...", "14"},
    {" Enter the PRECIPITATION ACCUMULATION data column...", "15"},
    {kLengthUnits, "m"},
    {" Enter the SNOW PRECIPITATION RATE data column...", "-901"},
    {kRateUnits, "T"},
    {" Enter the SNOW PRECIPITATION TYPE data column...", "-901"},
    {" Enter the SNOW PRECIPITATION ACCUMULATION data colum...", "-901"},
    {kLengthUnits, "c"},
    {" Enter the LOW CLOUD COVER FRACTION data column...", "16"},
    {" Enter the LOW CLOUD COVER TYPE data column...", "17"},
    {" Enter the LOW CLOUD COVER HEIGHT data column...", "18"},
    {kHeightUnits, "f"},
    {kHeightUnits, "k"},
    {" Enter the MIDDLE CLOUD COVER FRACTION data column...", "19"},
    {" Enter the MIDDLE CLOUD COVER TYPE data column...", "38"},
    {" Enter the MIDDLE CLOUD COVER HEIGHT data column...", "21"},
    {kHeightUnits, "M"},
    {" Enter the HIGH CLOUD COVER FRACTION data column...", "-901"},
    {" Enter the HIGH CLOUD COVER TYPE data column...", "-901"},
    {" Enter the HIGH CLOUD COVER HEIGHT data column...", "-901"},
    {kHeightUnits, "K"},
    {" Enter the INCOMING GLOBAL SOLAR RADIATION data column...", "22"},
    {" Enter the INCOMING DIRECT SOLAR RADIATION data column...", "23"},
    {" Enter the INCOMING DIFFUSE SOLAR RADIATION data column...", "24"},
    {" Enter the REFLECTED SOLAR RADIATION data column...", "25"},
    {" Enter the DOWNWELLING INFRARED RADIATION data column...", "-901"},
    {" Enter the EMITTED INFRARED RADIATION data column...", "-901"},
    {" Enter the SOLAR ELEVATION (ZENITH) ANGLE data column...", "26"},
    {" Enter the SOLAR ASPECT (AZIMUTH) ANGLE data column...", "27"},
    {" Enter the SOIL SURFACE TEMPERATURE data column...", "28"},
    {kTemperature, "x"},
    {kTemperature, "k"},
    {" Enter the SNOW DEPTH data column...", "29"},
    {kLengthUnits, "I"},
    {" Enter the SNOW WATER EQUIVALENT DEPTH data column...", "30"},
    {kLengthUnits, "t"},
    {" Enter the SNOW DENSITY data column...", "31"},
    {" or pounds per ft^3...", "m"},
    {" or pounds per ft^3...", "g"},
    {" Enter the PRECIPITATION DIAMETER data column...", "-901"},
    {kLengthUnits, "F"},
    {" Enter the VISIBILITY DISTANCE data column...", "8888"},
    {" Enter the VISIBILITY DISTANCE data column...", "32"},
    {" Enter the units of measurement, miles or kilometers...", "c"},
    {" Enter the units of measurement, miles or kilometers...", "k"},
    {" Enter the VISIBILITY TYPE data column...", "33"},
    {kAnotherMetFile, "n"},
};
constexpr std::size_t kFullRunSteps = std::size(kFullRun);

// mkmta started on a new pseudo-terminal in `folder`, its standard error
// in a file of its own so that diagnostics can be told from the dialogue.
class TerminalRun {
 public:
  explicit TerminalRun(const std::string& folder) {
    test::Started started = test::start({.folder = folder,
                                         .out = test::Launch::Out::kTerminal,
                                         .err_path = err_.file("stderr")});
    pid_ = started.pid;
    terminal_ = started.terminal;
  }

  ~TerminalRun() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (terminal_ >= 0) ::close(terminal_);
  }

  bool started() const { return pid_ > 0 && terminal_ >= 0; }

  // Reads the screen until everything shown since the last prompt ends with
  // `text`, that is, until the program shows `text` and then waits. False
  // when that does not happen within the timeout or the program ends first.
  bool wait_for(std::string_view text) {
    auto deadline = std::chrono::steady_clock::now() + kPromptTimeout;
    for (;;) {
      std::string_view fresh = std::string_view(screen_).substr(seen_);
      if (fresh.ends_with(text)) {
        seen_ = screen_.size();
        return true;
      }
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left <= 0ms || !read_screen(static_cast<int>(left.count()))) return false;
    }
  }

  // What the screen showed after the last prompt that was waited for.
  std::string unseen() const { return screen_.substr(seen_); }

  void type(std::string_view keys) { write_all(terminal_, keys); }

  // Waits for the program to end, reading the screen meanwhile; the wait
  // status, or -1 if it has not ended within the timeout.
  int wait_for_exit() {
    auto deadline = std::chrono::steady_clock::now() + kPromptTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      pid_t done = ::waitpid(pid_, &status, WNOHANG);
      if (done == pid_) {
        exited_ = true;
        while (read_screen(100)) {
        }  // what the terminal still holds
        return status;
      }
      if (!read_screen(10)) ::usleep(1000);
    }
    return -1;
  }

  // Standard error, once the program has ended.
  std::string error_output() const { return read_file(err_.file("stderr")); }

 private:
  // Appends what the terminal shows within `timeout_ms` to the screen, with
  // the carriage returns of the terminal's line ends dropped. False when
  // nothing came or the terminal is closed.
  bool read_screen(int timeout_ms) {
    pollfd ready{terminal_, POLLIN, 0};
    if (::poll(&ready, 1, timeout_ms) <= 0) return false;
    char chunk[4096];
    ssize_t n = ::read(terminal_, chunk, sizeof chunk);
    if (n <= 0) return false;  // EIO: the program has closed the terminal
    for (ssize_t i = 0; i < n; ++i) {
      if (chunk[i] != '\r') screen_ += chunk[i];
    }
    return true;
  }

  TempDir err_;  // holds the standard error file
  pid_t pid_ = -1;
  int terminal_ = -1;
  bool exited_ = false;
  std::string screen_;
  std::size_t seen_ = 0;
};

// Types the first `count` answers of the full run, each once its prompt shows.
void answer(TerminalRun& run, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const Step& step = kFullRun[i];
    ASSERT_TRUE(run.wait_for(step.screen_ends_with))
        << "answer " << i + 1 << " (" << step.answer << "): the screen does not end with \""
        << step.screen_ends_with << "\" but with:\n"
        << run.unseen();
    run.type(std::string(step.answer) + "\n");
  }
}

TEST(Terminal, EveryPromptShowsBeforeTheProgramWaits) {
  TempDir dir;
  TerminalRun run(dir.path());
  ASSERT_TRUE(run.started());
  answer(run, kFullRunSteps);
  if (HasFatalFailure()) return;

  int status = run.wait_for_exit();
  ASSERT_NE(status, -1) << "the program did not end after the last answer";
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(run.error_output(), "");
  // Nothing follows the answer to the last question.
  EXPECT_EQ(run.unseen(), "n\n");
  EXPECT_EQ(read_file(dir.file("site.mta")), fixture("full_run.mta.expected"));
}

// The first `lines` lines of the complete meta file of the full run.
std::string first_lines(std::size_t lines) {
  std::string text;
  for (const std::string& line : test::meta_lines(fixture("full_run.mta.expected"))) {
    if (lines-- == 0) break;
    text += line;
  }
  return text;
}

TEST(Terminal, EndOfFileKeyEndsTheRunAndKeepsTheRecords) {
  struct Case {
    const char* question;
    std::size_t answers_before;  // answers of the full run typed before the key
    std::size_t lines_kept;      // lines of the meta file written by then
    bool file_exists;
  };
  const Case cases[] = {
      {"new met file", 0, 0, false},
      {"latitude", 5, 2, true},
      {"another met file", kFullRunSteps - 1, 61, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    TempDir dir;
    TerminalRun run(dir.path());
    ASSERT_TRUE(run.started());
    answer(run, c.answers_before);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(run.wait_for(kFullRun[c.answers_before].screen_ends_with)) << run.unseen();
    run.type("\x04");  // the end-of-file key, at the start of the answer line

    int status = run.wait_for_exit();
    ASSERT_NE(status, -1) << "the program did not end at the end-of-file key";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::string err = run.error_output();
    EXPECT_TRUE(err.starts_with("mkmta: ")) << err;
    EXPECT_TRUE(err.ends_with("\n")) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line expected: " << err;
    if (c.file_exists) {
      EXPECT_EQ(read_file(dir.file("site.mta")), first_lines(c.lines_kept));
    } else {
      EXPECT_FALSE(std::filesystem::exists(dir.file("site.mta")));
    }
  }
}

}  // namespace
}  // namespace mkmta
