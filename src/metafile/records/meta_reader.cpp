// Reads a meta file line by line against the catalogue. Each line is checked
// for printable bytes, its keyword, its value field, its units keyword and
// its line end; findings carry the line and column of the fault.
#include "metafile/records/meta_reader.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "metafile/line_questions.h"
#include "metafile/records/overflow_warning.h"

namespace mkmta {
namespace {

// Counted from 1, like the columns in findings; the matching string index is 60.
constexpr int kUnitsColumn = 61;
// Quoted text from the file is cut to this length in messages.
constexpr std::size_t kMaxQuoted = 40;

std::string quoted(std::string_view text) {
  if (text.size() > kMaxQuoted) return '"' + std::string(text.substr(0, kMaxQuoted)) + "...\"";
  return '"' + std::string(text) + '"';
}

// Positions in a meta file line are characters, counted from 1.
std::string characters(int first, int last) {
  return "characters " + std::to_string(first) + "-" + std::to_string(last);
}

// Collects the findings of one line, puts them in column order, and keeps
// the listing within its bound.
constexpr std::string_view kLfOnlyText = "line ends with LF alone; every line ends with CR LF";

// The checks add findings to pending_ in whatever order they run, and end_line moves them into the
// description. finish has to be the last call: it flushes what is still pending, then rewrites or
// adds the summary findings. The description is held by reference and must outlive the reporter.
class Reporter {
 public:
  explicit Reporter(MetaDescription& description) : description_(description) {}

  void error(int line, int column, std::string_view code, std::string message) {
    pending_.push_back({Severity::kError, line, column, std::move(message), code});
  }
  void warning(int line, int column, std::string_view code, std::string message) {
    pending_.push_back({Severity::kWarning, line, column, std::move(message), code});
  }

  // Checks do not run from left to right: trailing blanks are reported before the units, and the
  // units before the value. The sort is stable, so findings at the same column keep the order in
  // which they were reported.
  void end_line() {
    std::stable_sort(
        pending_.begin(), pending_.end(),
        [](const ReadFinding& a, const ReadFinding& b) { return a.column < b.column; });
    for (ReadFinding& finding : pending_) list(std::move(finding));
    pending_.clear();
  }

  // A file edited where lines end with LF alone has that line end on every
  // line: the first is a finding, the rest are counted into it.
  void lf_only_line_end(int line, int column) {
    if (lf_only_lines_++ == 0) error(line, column, "meta-line-end", std::string(kLfOnlyText));
  }

  void finish() {
    end_line();
    if (lf_only_lines_ > 1) {
      // The first LF-only finding is already in the listing, so its message is rewritten in place.
      // With 61 such lines it says "as do 60 more lines", and the error count still rises by one
      // only. Matching on the message as well as the code skips the CR-only and missing line ends,
      // which share the code.
      for (ReadFinding& finding : description_.findings) {
        if (finding.code != "meta-line-end" || finding.message != kLfOnlyText) continue;
        int more = lf_only_lines_ - 1;
        finding.message = "line ends with LF alone, as " + std::string(more == 1 ? "does " : "do ") +
                          std::to_string(more) + (more == 1 ? " more line" : " more lines") +
                          "; every line ends with CR LF: convert the line ends, for example "
                          "with unix2dos";
        break;
      }
    }
    if (unlisted_ == 0) return;
    // This closing entry comes on top of kMaxListedFindings and is not counted, since the findings
    // it stands for were counted in list. It is an error as soon as one of them is.
    description_.findings.push_back(
        {unlisted_errors_ ? Severity::kError : Severity::kWarning, first_unlisted_line_, 0,
         std::to_string(unlisted_) + " more findings from here on are not listed",
         "meta-not-listed"});
  }

 private:
  void list(ReadFinding finding) {
    // Counting comes before the bound is tested, so the totals include findings that are not
    // listed.
    ++(finding.severity == Severity::kError ? description_.error_count
                                            : description_.warning_count);
    if (description_.findings.size() < kMaxListedFindings) {
      description_.findings.push_back(std::move(finding));
      return;
    }
    if (unlisted_ == 0) first_unlisted_line_ = finding.line;
    ++unlisted_;
    unlisted_errors_ = unlisted_errors_ || finding.severity == Severity::kError;
  }

  MetaDescription& description_;
  std::vector<ReadFinding> pending_;
  int unlisted_ = 0;
  bool unlisted_errors_ = false;
  int first_unlisted_line_ = 0;
  int lf_only_lines_ = 0;
};

enum class LineEnd { kCrLf, kLfOnly, kCrOnly, kNone };

struct RawLine {
  // A view into the bytes being read, valid only as long as they are.
  std::string_view text;  // without its line end
  LineEnd end;
};

// Takes the next line off `rest`. A line ends at CR LF, at a lone LF, at a
// lone CR, or at the end of the bytes.
RawLine take_line(std::string_view& rest) {
  std::size_t stop = rest.find_first_of("\r\n");
  if (stop == std::string_view::npos) {
    RawLine line{rest, LineEnd::kNone};
    rest = {};
    return line;
  }
  RawLine line{rest.substr(0, stop), LineEnd::kLfOnly};
  std::size_t length = 1;
  if (rest[stop] == '\r') {
    // The bounds test lets a CR be the very last byte. "ab\r\ncd" yields "ab" and leaves "cd";
    // "ab\rcd" yields the same text and remainder, but is marked kCrOnly.
    bool lf_follows = stop + 1 < rest.size() && rest[stop + 1] == '\n';
    line.end = lf_follows ? LineEnd::kCrLf : LineEnd::kCrOnly;
    length = lf_follows ? 2 : 1;
  }
  rest.remove_prefix(stop + length);
  return line;
}

// Turns a 0-based index into a column. The cap keeps the cast to int in range when a file holds
// one enormous line.
int column_of(std::size_t index) {
  return static_cast<int>(std::min<std::size_t>(index, 1'000'000'000)) + 1;
}

void check_line_end(const RawLine& line, int number, Reporter& report) {
  // The column just after the text, where the line end should be.
  int column = column_of(line.text.size());
  switch (line.end) {
    case LineEnd::kCrLf:
      return;
    case LineEnd::kLfOnly:
      report.lf_only_line_end(number, column);
      return;
    case LineEnd::kCrOnly:
      report.error(number, column, "meta-line-end", "line ends with CR alone; every line ends with CR LF");
      return;
    case LineEnd::kNone:
      report.error(number, column, "meta-line-end", "the file ends inside this line: no CR LF after it");
      return;
  }
}

// Reports the first byte that is not printable ASCII, with how many there are.
bool has_unprintable(std::string_view text, int number, Reporter& report) {
  auto unprintable = [](char c) {
    // Where char is signed, bytes from 0x80 up are negative, and the shift and mask used below for
    // the hex digits need the unsigned value. A tab, 0x09, counts as unprintable too.
    auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte > 0x7e;
  };
  auto first = std::find_if(text.begin(), text.end(), unprintable);
  if (first == text.end()) return false;
  static constexpr char kHex[] = "0123456789ABCDEF";
  auto byte = static_cast<unsigned char>(*first);
  std::string message = "byte 0x";
  message += kHex[byte >> 4];
  message += kHex[byte & 0x0f];
  message += " at character " +
             std::to_string(column_of(static_cast<std::size_t>(first - text.begin()))) +
             " is not printable ASCII";
  auto count = std::count_if(first, text.end(), unprintable);
  if (count > 1) message += " (" + std::to_string(count) + " such bytes in this line)";
  report.error(number, column_of(static_cast<std::size_t>(first - text.begin())), "meta-unprintable",
               message + "; the line is not read further");
  return true;
}

// Where a keyword in the wrong line belongs, to point at a missing or
// misplaced line: " (the keyword of line 21)".
std::string whose_keyword(std::string_view keyword, int number) {
  int nearest = 0;
  for (int other = 1; other <= kCatalogueLines; ++other) {
    if (other == number || catalogue_line(other).keyword != keyword) continue;
    if (nearest == 0 || std::abs(other - number) <= std::abs(nearest - number)) nearest = other;
  }
  if (nearest == 0) return {};
  return " (the keyword of line " + std::to_string(nearest) + ")";
}

void read_separator(std::string_view text, MetaRecord& record, Reporter& report) {
  if (text == kSeparatorText) {
    record.present = true;
    return;
  }
  // The four-iterator form stops at the shorter text. A line cut off early is therefore reported
  // one column past its end, and one with trailing blanks at the first blank, because the
  // separator must match exactly.
  auto differ =
      std::mismatch(text.begin(), text.end(), kSeparatorText.begin(), kSeparatorText.end());
  std::string_view keyword = text.substr(0, text.find(' '));
  report.error(meta_line::kSeparator, column_of(static_cast<std::size_t>(differ.first - text.begin())), "meta-separator",
               "the separator line differs from its fixed text from character " +
                   std::to_string(column_of(static_cast<std::size_t>(differ.first - text.begin()))) +
                   " on" +
                   whose_keyword(keyword, meta_line::kSeparator));
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool all_digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), is_digit);
}

// Value texts are at most as wide as their field, so digits never overflow.
std::int64_t digits_value(std::string_view digits) {
  // An empty text gives 0, which parse_real relies on for ".50".
  std::int64_t value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

// [-]digits; returns what is wrong, empty when the text is an integer.
std::string parse_integer(std::string_view text, std::int64_t& value) {
  // A lone "-" leaves no digits and is refused, as is a leading "+". `value` is written only when
  // the text is an integer.
  bool negative = !text.empty() && text.front() == '-';
  std::string_view digits = negative ? text.substr(1) : text;
  if (!all_digits(digits)) return "is not an integer";
  value = negative ? -digits_value(digits) : digits_value(digits);
  return {};
}

// [-]digits.decimals with exactly `decimals` decimals. The writer always
// puts a 0 before the point when the integer part is zero, but a text
// without it still reads as the same number.
std::string parse_real(std::string_view text, int decimals, double& value) {
  bool negative = !text.empty() && text.front() == '-';
  std::string_view number = negative ? text.substr(1) : text;
  std::size_t point = number.find('.');
  std::string_view whole = number.substr(0, point);
  std::string_view fraction =
      point == std::string_view::npos ? std::string_view{} : number.substr(point + 1);
  // Text that is no number is sorted out first, so the later messages can speak of its decimals.
  // "." and "1.2.3" fail here, while "5." passes and is then reported as having 0 decimals.
  if ((!whole.empty() && !all_digits(whole)) || (!fraction.empty() && !all_digits(fraction)) ||
      (whole.empty() && fraction.empty())) {
    return "is not a number";
  }
  std::string takes =
      "; this line takes " + std::to_string(decimals) + (decimals == 1 ? " decimal" : " decimals");
  if (point == std::string_view::npos) return "has no decimal point" + takes;
  if (fraction.size() != static_cast<std::size_t>(decimals)) {
    return "has " + std::to_string(fraction.size()) +
           (fraction.size() == 1 ? " decimal" : " decimals") + takes;
  }
  double scale = decimals == 1 ? 10.0 : 100.0;
  // Joins both parts into one integer and divides once: "-12.34" gives 12 * 100 + 34 = 1234, then
  // 12.34, then -12.34. The sign is applied last, so "-0.50" keeps it although its whole part is
  // 0.
  double magnitude = static_cast<double>(digits_value(whole) * static_cast<std::int64_t>(scale) +
                                         digits_value(fraction)) /
                     scale;
  value = negative ? -magnitude : magnitude;
  return {};
}

// The units keyword from column 61, checked against the line's allowed ones.
// Returns the keyword when the line may carry it, else empty.
std::string_view read_units(std::string_view text, const CatalogueLine& entry, int number,
                            Reporter& report) {
  if (text.size() < kUnitsColumn) {
    report.error(number, kUnitsColumn, "meta-units", "no units keyword; it begins at character 61");
    return {};
  }
  std::string_view units = text.substr(kUnitsColumn - 1);
  // Always finds a character: read_record has removed trailing blanks, so a text of 61 or more
  // characters ends in a non-blank at or after this column.
  std::size_t start = units.find_first_not_of(' ');
  int column = kUnitsColumn + static_cast<int>(start);
  if (start != 0) {
    report.error(
        number, kUnitsColumn, "meta-units",
        "the units keyword begins at character " + std::to_string(column) + ", not at 61");
    // A shifted keyword is still looked up, so a known one gets just the position finding and can
    // still decide the width of the value field.
    units.remove_prefix(start);
  }
  if (std::find(entry.units.begin(), entry.units.end(), units) != entry.units.end()) {
    return units;
  }
  std::string allowed;
  for (std::string_view name : entry.units)
    allowed += (allowed.empty() ? "" : ", ") + std::string(name);
  report.error(
      number, column, "meta-units",
      "units keyword " + quoted(units) + " is not one this line may carry (" + allowed + ")");
  return {};
}

void read_value(std::string_view text, const CatalogueLine& entry, std::string_view units,
                int number, MetaRecord& record, Reporter& report) {
  // Widths the field may have: with units the line may not carry, either.
  int narrow = entry.width;
  // The width can depend on the units. When those were refused, `units` is empty and both widths
  // of the line stay possible: the wide one sets the start of the field, so a value is not called
  // misplaced merely because its units are wrong.
  int wide = entry.width;
  if (!units.empty()) {
    narrow = wide = field_width(entry, units);
  } else if (entry.wide_width != 0) {
    narrow = std::min(entry.width, entry.wide_width);
    wide = std::max(entry.width, entry.wide_width);
  }
  int end = field_end_column(entry.kind);
  // The end column is fixed by the value kind, so the field grows to the left: an integer field 5
  // wide spans 51 to 55.
  int start = end - wide + 1;
  std::string field_characters = characters(start, end);

  std::size_t keyword_end = entry.keyword.size();
  // Searches everything between the keyword and column 61, not just the field, so that a value in
  // the wrong place is found and reported as misplaced rather than missing.
  std::string_view area =
      text.substr(keyword_end, std::min<std::size_t>(text.size(), kUnitsColumn - 1) - keyword_end);
  std::size_t first = area.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    report.error(number, start, "meta-value-missing", "no value in the value field, " + field_characters);
    return;
  }
  std::size_t last = area.find_last_not_of(' ');
  std::string_view value = area.substr(first, last - first + 1);
  int first_column = column_of(keyword_end + first);
  int last_column = column_of(keyword_end + last);
  // The last character must be in the end column, while blanks to the left are normal. Passing
  // this test also limits the value to the field's width, which digits_value depends on.
  if (first_column < start || last_column != end) {
    report.error(number, first_column, "meta-value-misplaced",
                 "value " + quoted(value) + " is in " + characters(first_column, last_column) +
                     "; its field is " + field_characters + ", right-justified");
    return;
  }

  record.value_text = std::string(value);
  auto width = static_cast<int>(value.size());
  bool asterisks = std::all_of(value.begin(), value.end(), [](char c) { return c == '*'; });
  // Asterisks mean a lost value only when they fill a whole field; any other number of them goes
  // on to the parser and is reported as invalid. The record then counts as present but lost, with
  // a warning instead of an error.
  if (asterisks && (width == narrow || width == wide)) {
    record.present = true;
    record.lost = true;
    std::string beyond = beyond_the_meta_file(number, units);
    report.warning(number, first_column, "meta-value-lost",
                   "value lost: " + std::string(entry.keyword) + "'s field, " +
                       characters(first_column, last_column) +
                       ", holds asterisks, written when the value did not fit in it" +
                       (beyond.empty() ? "" : ": " + beyond));
    return;
  }
  std::string problem =
      entry.kind == ValueKind::kInteger
          ? parse_integer(value, record.integer)
          : parse_real(value, entry.kind == ValueKind::kReal1 ? 1 : 2, record.real);
  if (!problem.empty()) {
    report.error(number, first_column, "meta-value-invalid", "value " + quoted(value) + " " + problem);
    return;
  }
  record.present = true;
}

void read_record(std::string_view text, int number, MetaRecord& record, Reporter& report) {
  const CatalogueLine& entry = catalogue_line(number);
  std::string_view keyword = text.substr(0, text.find(' '));
  // With a different keyword, the units and field width of this catalogue entry need not apply, so
  // checking further would only add misleading findings. A line that is empty or starts with a
  // blank has an empty keyword.
  if (keyword != entry.keyword) {
    std::string expected = "; this line's keyword is " + std::string(entry.keyword);
    report.error(number, 1, "meta-keyword",
                 keyword.empty() ? "no keyword at the start of the line" + expected
                                 : "keyword " + quoted(keyword) + whose_keyword(keyword, number) +
                                       expected + "; the line is not read further");
    return;
  }
  std::size_t content_end = text.find_last_not_of(' ') + 1;
  if (content_end < text.size()) {
    report.error(number, column_of(content_end), "meta-trailing-blanks", "blanks at the end of the line");
    // Reading goes on with the shortened text. read_units needs this, since trailing blanks would
    // otherwise become part of the units keyword and it would not match.
    text = text.substr(0, content_end);
  }
  std::string_view units = read_units(text, entry, number, report);
  record.units = std::string(units);
  read_value(text, entry, units, number, record, report);
}

std::string early_end(int lines_read) {
  // After 19 lines the next is 20, and the message names the "AIR TEMPERATURE data column". The
  // separator has its own wording because it answers no question. The caller comes here only with
  // fewer lines than the catalogue has, so a next line exists.
  int next = lines_read + 1;
  std::string where = lines_read == 0 ? "the file is empty"
                                      : "the file ends after line " + std::to_string(lines_read);
  if (next == meta_line::kSeparator) return where + "; the next line would have been the separator line";
  return where + "; the next line would have held the answer to the question for the " +
         std::string(line_question(next));
}

}  // namespace

const MetaRecord& MetaDescription::line(int number) const {
  if (number < 1 || number > kCatalogueLines) {
    throw std::out_of_range("no meta file line " + std::to_string(number));
  }
  // Indexed by the line number itself, unlike the table of questions, so entry 0 belongs to no
  // line.
  return lines[static_cast<std::size_t>(number)];
}

bool MetaDescription::has_value(int number) const {
  const MetaRecord& record = line(number);
  // A field of asterisks is present but has no number to use. A line number out of range throws in
  // line().
  return record.present && !record.lost;
}

// Takes one line at a time and matches it to the catalogue by position alone, so one missing line
// puts the later ones against the wrong entries. A line with unprintable bytes skips the record
// checks but still has its line end checked, and each line's findings are flushed before the next.
// Problems in the input become findings, not exceptions.
MetaDescription read_meta_file(std::string_view bytes) {
  MetaDescription description;
  Reporter report(description);
  std::string_view rest = bytes;
  int number = 0;
  while (!rest.empty() && number < kCatalogueLines) {
    RawLine line = take_line(rest);
    ++number;
    MetaRecord& record = description.lines[static_cast<std::size_t>(number)];
    if (!has_unprintable(line.text, number, report)) {
      if (number == meta_line::kSeparator) {
        read_separator(line.text, record, report);
      } else {
        read_record(line.text, number, record, report);
      }
    }
    check_line_end(line, number, report);
    report.end_line();
  }
  description.lines_read = number;
  // Reported at the first line that is not there, with column 0 since there is no character to
  // point at. Both of these findings come after the last end_line, so finish has to flush them.
  if (number < kCatalogueLines) {
    report.error(number + 1, 0, "meta-file-short", early_end(number));
  } else if (!rest.empty()) {
    report.error(kCatalogueLines + 1, 1, "meta-file-long",
                 "text after line 61, the last line of a meta file (" +
                     std::to_string(rest.size()) + (rest.size() == 1 ? " byte)" : " bytes)"));
  }
  // Says only that the file has exactly the catalogue's number of lines; a complete file can still
  // have errors, such as a last line without its line end.
  description.complete = number == kCatalogueLines && rest.empty();
  report.finish();
  return description;
}

std::string format_finding(const ReadFinding& finding) {
  std::string where = "line " + std::to_string(finding.line);
  // Column 0 stands for a finding about no particular character, so only the line is named.
  if (finding.column > 0) where += ", character " + std::to_string(finding.column);
  return where + (finding.severity == Severity::kError ? ": error: " : ": warning: ") +
         finding.message;
}

}  // namespace mkmta
