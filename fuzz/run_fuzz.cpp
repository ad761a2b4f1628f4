// Fuzzes a whole run in process: the input bytes are standard input, meta
// files live in memory, console output is kept only in part.
//
// Checked after every run:
//  - the status is 0 to 4 (5, an internal error, is a fault);
//  - status 0 exactly when the run ended at a met-file question: the output
//    ends with that question and standard error holds warnings only
//    ("mkmta: warning: ..." lines, for values written as asterisks); any
//    other status comes with such warnings and then one line "mkmta: ...",
//    possibly followed by one note on where a cut file's old contents are;
//  - status 4 exactly when the output limit was reached, status 3 exactly
//    when a meta file refused to open or to be written;
//  - all output has been handed on (flushed) before each wait for input and
//    at the end; console text is printable ASCII and line feeds;
//  - every meta file is a sequence of whole lines ending in CR LF, at most
//    61 of them (all 61 after a normal end), each line written at once and
//    in catalogue order: line 14 is the separator, every other line has its
//    value field ending in its column and a units keyword of its catalogue
//    line starting in column 61;
//  - each column usage listing matches the meta file written just before
//    it: the used columns are the distinct positive column values of its
//    records, ascending, and the unused ones every other column from 1 to
//    its number of data columns (where those values fit their fields).
//
// Meta file names holding '|' cannot be opened, and names holding '#' open
// but refuse their first line, so those failures are reached too.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "support/memory_files.h"
#include "metafile/catalogue.h"
#include "run/mkmta_command.h"
#include "common/errors.h"
#include "dialogue/output_sink.h"

namespace {

using mkmta::RunError;
using mkmta::fuzz::ChunkedInput;
using mkmta::fuzz::require;
using mkmta::test::MemoryFileSystem;
using mkmta::test::StoredFile;

// Console output beyond this ends the run as a closed pipe would: a data
// column count of two billion asks for two billion unused columns.
constexpr std::size_t kOutputLimit = 4u << 20;
// How much of the end of the output is kept for the checks.
constexpr std::size_t kTailKept = 512;
// The input is handed out in pieces of this size.
constexpr std::size_t kInputPiece = 13;

// The value field of a meta record as a number; false for asterisks.
bool field_value(std::string_view line, int number, long& value) {
  const mkmta::CatalogueLine& entry = mkmta::catalogue_line(number);
  int end = mkmta::field_end_column(entry.kind);
  int width = mkmta::field_width(entry, line.substr(60));
  std::string text(line.substr(static_cast<std::size_t>(end - width),
                               static_cast<std::size_t>(width)));
  if (text.find('*') != std::string::npos) return false;
  value = std::stol(text);
  return true;
}

// The lines of a meta file, without their CR LF.
std::vector<std::string_view> lines_of(std::string_view content) {
  std::vector<std::string_view> lines;
  for (std::size_t end; (end = content.find("\r\n")) != std::string_view::npos;) {
    lines.push_back(content.substr(0, end));
    content.remove_prefix(end + 2);
  }
  return lines;
}

// Follows the console output line by line and checks every column usage
// listing against the meta file that was just written.
class ListingCheck {
 public:
  explicit ListingCheck(const MemoryFileSystem& files) : files_(files) {}

  void line(std::string_view text) {
    switch (state_) {
      case State::kOutside:
        // The heading follows the last column prompt, whose line the typed
        // answer ends on a terminal but not in the output.
        if (text.ends_with(" For verification purposes:")) state_ = State::kHeading;
        break;
      case State::kHeading:
        require(text == " You have entered data from the following columns:",
                "the listing's second heading follows the first");
        used_.clear();
        unused_.clear();
        state_ = State::kUsed;
        break;
      case State::kUsed:
        if (!integer_line(text, used_)) {
          require(text == " you did not use these columns:", "the listing's third heading");
          state_ = State::kUnused;
        }
        break;
      case State::kUnused:
        if (!integer_line(text, unused_)) {
          finish();
          state_ = State::kOutside;
        }
        break;
    }
  }

 private:
  enum class State { kOutside, kHeading, kUsed, kUnused };

  // A column written in twelve characters, right-justified.
  static bool integer_line(std::string_view text, std::vector<long>& into) {
    std::size_t first = text.find_first_not_of(' ');
    if (text.size() != 12 || first == std::string_view::npos) return false;
    std::string_view digits = text.substr(first);
    if (digits[0] == '-') digits.remove_prefix(1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
      return false;
    }
    into.push_back(std::stol(std::string(text.substr(first))));
    return true;
  }

  void finish() {
    for (std::size_t i = 0; i < used_.size(); ++i) {
      require(used_[i] > 0 && (i == 0 || used_[i - 1] < used_[i]),
              "used columns are positive and ascending");
    }
    for (std::size_t i = 0; i < unused_.size(); ++i) {
      require(unused_[i] > 0 && (i == 0 || unused_[i - 1] < unused_[i]),
              "unused columns are positive and ascending");
    }
    require(files_.latest() != nullptr, "a listing follows a meta file");
    std::vector<std::string_view> lines = lines_of(files_.latest()->content);
    require(lines.size() == static_cast<std::size_t>(mkmta::kCatalogueLines),
            "the listing follows a complete meta file");
    // The 44 column records: every record after the separator but the
    // averaging code (line 22) and the two periods (lines 24 and 26).
    std::vector<long> expected_used;
    bool all_fit = true;
    for (int number = mkmta::meta_line::kSeparator + 1; number <= mkmta::kCatalogueLines; ++number) {
      if (number == 22 || number == 24 || number == 26) continue;
      long value = 0;
      if (!field_value(lines[number - 1], number, value)) {
        all_fit = false;
      } else if (value > 0) {
        expected_used.push_back(value);
      }
    }
    if (all_fit) {
      std::sort(expected_used.begin(), expected_used.end());
      expected_used.erase(std::unique(expected_used.begin(), expected_used.end()),
                          expected_used.end());
      require(used_ == expected_used, "the used columns are those of the meta file");
    }
    long data_columns = 0;
    if (field_value(lines[9], 10, data_columns)) {
      std::vector<long> expected_unused;
      for (long column = 1; column <= data_columns; ++column) {
        if (!std::binary_search(used_.begin(), used_.end(), column)) {
          expected_unused.push_back(column);
        }
      }
      require(unused_ == expected_unused, "the unused columns are the others up to the count");
    }
  }

  const MemoryFileSystem& files_;
  State state_ = State::kOutside;
  std::vector<long> used_;
  std::vector<long> unused_;
};

class BoundedSink final : public mkmta::OutputSink {
 public:
  explicit BoundedSink(ListingCheck& listing) : listing_(listing) {}

  void write(std::string_view text) override {
    require(mkmta::fuzz::is_console_text(text), "console text is printable ASCII");
    if (total_ + text.size() > kOutputLimit) {
      limit_reached_ = true;
      throw RunError(mkmta::kExitConsole, "standard output: write error: output limit reached");
    }
    total_ += text.size();
    unflushed_ += text.size();
    tail_.append(text);
    if (tail_.size() > 2 * kTailKept) tail_.erase(0, tail_.size() - kTailKept);
    for (std::size_t end; (end = text.find('\n')) != std::string_view::npos;) {
      keep_in_line(text.substr(0, end));
      listing_.line(line_);
      line_.clear();
      text.remove_prefix(end + 1);
    }
    keep_in_line(text);
  }
  void flush() override { unflushed_ = 0; }

  bool limit_reached() const { return limit_reached_; }
  std::size_t unflushed() const { return unflushed_; }
  bool ends_with(std::string_view text) const {
    return tail_.size() >= text.size() &&
           std::string_view(tail_).substr(tail_.size() - text.size()) == text;
  }

 private:
  void keep_in_line(std::string_view text) {
    line_.append(text.substr(0, kTailKept - std::min(kTailKept, line_.size())));
  }

  std::size_t total_ = 0;
  std::size_t unflushed_ = 0;
  std::string tail_;
  std::string line_;  // the line being written, for the listing check
  ListingCheck& listing_;
  bool limit_reached_ = false;
};

// Line `number` of a meta file, without its CR LF.
void check_line(int number, std::string_view line) {
  for (unsigned char c : line) require(c >= 0x20 && c <= 0x7e, "meta lines are printable ASCII");
  const mkmta::CatalogueLine& entry = mkmta::catalogue_line(number);
  if (number == mkmta::meta_line::kSeparator) {
    require(line == mkmta::kSeparatorText, "line 14 is the separator");
    return;
  }
  require(line != mkmta::kSeparatorText, "only line 14 is the separator");
  require(line.size() > 60, "every record has a units keyword");
  require(line.substr(0, entry.keyword.size()) == entry.keyword,
          "records follow the catalogue order");
  std::string_view units = line.substr(60);
  bool allowed = false;
  for (std::string_view u : entry.units) allowed = allowed || u == units;
  require(allowed, "the units keyword starts in column 61 and belongs to its line");
  require(line[59] == ' ', "a blank stands before the units keyword");
  // The value field: right-justified, ending in its column, blanks after it.
  int end = mkmta::field_end_column(entry.kind);
  int width = mkmta::field_width(entry, units);
  std::string_view field = line.substr(static_cast<std::size_t>(end - width),
                                       static_cast<std::size_t>(width));
  require(line.substr(0, static_cast<std::size_t>(end - width))
                  .substr(entry.keyword.size())
                  .find_first_not_of(' ') == std::string_view::npos,
          "blanks between keyword and value field");
  require(line.substr(static_cast<std::size_t>(end), 60 - static_cast<std::size_t>(end))
                  .find_first_not_of(' ') == std::string_view::npos,
          "blanks between value field and units keyword");
  require(field.back() != ' ', "the value is right-justified in its field");
  if (field.find_first_not_of('*') == std::string_view::npos) return;  // too wide
  std::string_view value = field.substr(field.find_first_not_of(' '));
  bool negative = value[0] == '-';
  if (negative) value.remove_prefix(1);
  bool is_real = entry.kind != mkmta::ValueKind::kInteger;
  std::size_t point = value.find('.');
  require(is_real == (point != std::string_view::npos), "a real value has a decimal point");
  std::string_view whole = is_real ? value.substr(0, point) : value;
  std::string_view fraction = is_real ? value.substr(point + 1) : std::string_view();
  std::size_t decimals = entry.kind == mkmta::ValueKind::kReal1 ? 1 : 2;
  if (is_real) require(fraction.size() == decimals, "a real value has its decimals");
  // Every real field has room for the 0 before the point.
  require(!whole.empty(), "a value has digits before any point");
  require(whole.size() == 1 || whole[0] != '0', "no leading zeros");
  bool nonzero = false;
  for (std::string_view digits : {whole, fraction}) {
    for (char c : digits) {
      require(c >= '0' && c <= '9', "a value is made of digits");
      nonzero = nonzero || c != '0';
    }
  }
  if (negative) require(nonzero, "zero has no minus sign");
}

void check_meta_file(const StoredFile& file, bool normal_end) {
  require(file.open_handles == 0, "every meta file is closed when the run ends");
  std::string_view rest = file.content;
  int lines = 0;
  while (!rest.empty()) {
    std::size_t end = rest.find("\r\n");
    require(end != std::string_view::npos, "a meta file ends with a whole line");
    ++lines;
    require(lines <= mkmta::kCatalogueLines, "a meta file has at most 61 lines");
    check_line(lines, rest.substr(0, end));
    rest.remove_prefix(end + 2);
  }
  if (normal_end) require(lines == mkmta::kCatalogueLines, "after a normal end every file is complete");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Names holding '|' cannot be opened; names holding '#' refuse writes.
  MemoryFileSystem files({.refuse_open = '|', .refuse_write = '#'},
                         [](const char* what) { mkmta::fuzz::fail(what); });
  ListingCheck listing(files);
  BoundedSink sink(listing);
  ChunkedInput input(data, size, kInputPiece, [&] {
    require(sink.unflushed() == 0, "all output is shown before waiting for input");
  });
  std::ostringstream err;
  // Blank names take these in order; the blank one is passed over.
  const std::vector<std::string> arguments = {"  ", " arg one.mta ", "arg2.mta"};

  int status = mkmta::run_mkmta(input, sink, err, arguments, files);

  require(status >= mkmta::kExitOk && status <= mkmta::kExitConsole,
          "the status is 0 to 4, never an internal error");
  require((status == mkmta::kExitConsole) == sink.limit_reached(),
          "status 4 exactly when output failed");
  require((status == mkmta::kExitMetaFile) == files.failed(),
          "status 3 exactly when a meta file failed");
  if (status != mkmta::kExitConsole) require(sink.unflushed() == 0, "all output is shown at the end");
  bool at_met_file_question =
      sink.ends_with(" Do you want to enter a new met file, yes or no?...") ||
      sink.ends_with(" Do you want to enter another met file, yes or  no?...");
  std::string diagnostic = err.str();
  require(mkmta::fuzz::is_console_text(diagnostic), "standard error is printable");
  // Warnings come first, each one line.
  constexpr std::string_view kWarning = "mkmta: warning: ";
  while (diagnostic.rfind(kWarning, 0) == 0) {
    std::size_t end = diagnostic.find('\n');
    require(end != std::string::npos, "a warning is a whole line");
    diagnostic.erase(0, end + 1);
  }
  if (status == mkmta::kExitOk) {
    require(at_met_file_question, "a normal end follows a met-file question");
    require(diagnostic.empty(), "a normal end writes no diagnostic");
  } else {
    require(diagnostic.rfind("mkmta: ", 0) == 0, "a failed run writes a diagnostic");
    // A meta file cut before it was complete says where its old contents are.
    std::size_t end = diagnostic.find('\n');
    std::string_view note = std::string_view(diagnostic).substr(end + 1);
    if (!note.empty()) {
      require(note.rfind("mkmta: the previous contents of ", 0) == 0 &&
                  note.find('\n') == note.size() - 1,
              "only a one-line note on previous contents follows the diagnostic");
      diagnostic.erase(end + 1);
    }
    require(diagnostic.find('\n') == diagnostic.size() - 1, "the diagnostic is one line");
    if (at_met_file_question) {
      require(status == mkmta::kExitEndOfInput, "a met-file question fails only at end of input");
    }
  }
  require(static_cast<std::size_t>(files.created()) >= files.files().size(),
          "files are made only by opening them");
  for (const auto& [name, file] : files.files()) check_meta_file(file, status == mkmta::kExitOk);
  return 0;
}
