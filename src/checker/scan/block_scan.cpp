// The inner loop of the checker: splits each line into fields, parses the
// assigned ones, and keeps counts, sums, spans and time steps. Nothing here
// grows with the number of rows.
#include "checker/scan/block_scan.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "checker/scan/slot_sums.h"
#include "common/errors.h"

namespace mkmta::check {
namespace {

// Every line the scanner sees ends with '\n': its own line end or the one
// that follows the block (see scan_block). The line end has a class of its
// own, so the loops below stop there without checking bounds.
enum : unsigned char { kText = 0, kSpace = 1, kComma = 2, kLineEnd = 3 };

constexpr std::array<unsigned char, 256> make_classes() {
  std::array<unsigned char, 256> classes{};
  classes[' '] = kSpace;
  classes['\t'] = kSpace;
  classes['\r'] = kSpace;
  classes[','] = kComma;
  classes['\n'] = kLineEnd;
  return classes;
}
constexpr std::array<unsigned char, 256> kClasses = make_classes();

inline unsigned char class_of(char c) { return kClasses[static_cast<unsigned char>(c)]; }

inline const char* skip_blanks(const char* p) {
  while (class_of(*p) == kSpace) ++p;
  return p;
}

inline const char* skip_text(const char* p) {
  while (class_of(*p) == kText) ++p;
  return p;
}

// Fields are separated by blanks and tabs, or by one comma with blanks
// around it; two commas in a row hold an empty field. This skips what
// follows a field up to the blanks before the next one.
inline const char* skip_separator(const char* p) {
  p = skip_blanks(p);
  if (*p == ',') ++p;
  return p;
}

// Calls on_field(index, first, last) for at most `wanted` fields of the
// line at `p`; returns how many.
template <typename OnField>
inline int split_fields(const char* p, int wanted, OnField&& on_field) {
  int count = 0;
  while (count < wanted) {
    p = skip_blanks(p);
    if (class_of(*p) == kLineEnd) break;
    const char* first = p;
    p = skip_text(p);
    on_field(count, first, p);
    p = skip_separator(p);
    ++count;
  }
  return count;
}

// std::from_chars takes no leading '+' and reads "nan" and "inf": a met
// value is a finite number, signed or not.
inline bool parse_number(const char* first, const char* last, double& value) {
  if (first != last && *first == '+') {
    ++first;
    if (first == last || *first == '-' || *first == '+') return false;
  }
  auto [stop, error] = std::from_chars(first, last, value);
  return error == std::errc() && stop == last && std::isfinite(value);
}

constexpr std::array<double, 16> kPowersOfTen = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Adds the digits at `p` to `digits`; returns where they stop (at the
// latest at the line end).
inline const char* read_digits(const char* p, std::uint64_t& digits) {
  for (unsigned digit; (digit = static_cast<unsigned char>(*p) - unsigned{'0'}) < 10; ++p) {
    digits = digits * 10 + digit;
  }
  return p;
}

// The common case of a number, [+-]digits[.digits] with at most 15 digits,
// read in place. The digits make an integer below 2^53 and the power of ten
// is exact, so the one division rounds correctly: the value is the one
// std::from_chars gives. Returns where the number stops, or nullptr when
// the text is not of this simple form.
inline const char* parse_simple_number(const char* p, double& value) {
  bool negative = *p == '-';
  if (negative || *p == '+') ++p;
  std::uint64_t digits = 0;
  const char* const integer = p;
  p = read_digits(p, digits);
  const char* fraction = p;  // empty unless a point follows
  std::size_t integer_digits = static_cast<std::size_t>(p - integer);
  if (*p == '.') {
    fraction = ++p;
    p = read_digits(p, digits);
  }
  std::size_t decimals = static_cast<std::size_t>(p - fraction);
  // 1 to 15 digits; no digit at all wraps round to a large number.
  if (integer_digits + decimals - 1 >= 15) return nullptr;
  value = static_cast<double>(static_cast<std::int64_t>(digits));  // signed: one instruction
  if (decimals > 0) value /= kPowersOfTen[decimals];
  if (negative) value = -value;
  return p;
}

// Marks a field that is not a number; also the missing flag when there is
// none, as no value equals it.
constexpr double kNotNumber = std::numeric_limits<double>::quiet_NaN();

bool is_blank(const char* p) { return class_of(*skip_blanks(p)) == kLineEnd; }
std::string with_other_line(std::string before, std::string after = {}) {
  return before + FindingLog::kOtherLine + after;
}

// Counts a step between two stamps of one group and lists the irregular ones.
void record_step(const Stamp& previous, const Stamp& current, std::int64_t minutes,
                 const TimePlan& plan, FindingLog* logs, StepHistogram& steps,
                 std::int64_t& regular, std::int64_t& missing) {
  if (minutes > 0) steps.note(minutes);
  switch (classify_step(minutes, plan)) {
    case StepKind::kRegular:
      ++regular;
      return;
    case StepKind::kRepeat:
      logs[kStepRepeat].note(current.line, [&] {
        return with_other_line("time stamp " + describe_stamp(current, plan) + " repeats that of line ");
      }, previous.line);
      return;
    case StepKind::kBackward:
      logs[kStepBackward].note(current.line, [&] {
        return with_other_line("time goes back " + describe_minutes(-minutes) + " to " +
                                   describe_stamp(current, plan) + " after line ",
                               " (" + describe_stamp(previous, plan) + ")");
      }, previous.line);
      return;
    case StepKind::kGap: {
      std::int64_t absent = minutes * 60 / plan.step_seconds - 1;
      missing += absent;
      logs[kStepGap].note(current.line, [&] {
        return with_other_line("gap of " + describe_minutes(minutes) + " after line ",
                               " (" + describe_stamp(previous, plan) + " to " +
                                   describe_stamp(current, plan) + "): " + std::to_string(absent) +
                                   (absent == 1 ? " time step" : " time steps") + " missing");
      }, previous.line);
      return;
    }
    case StepKind::kOffStep:
      logs[kStepOffGrid].note(current.line, [&] {
        return with_other_line("step of " + describe_minutes(minutes) + " after line ",
                               "; the declared time step is " + describe_seconds(plan.step_seconds));
      }, previous.line);
      return;
  }
}

class BlockScanner {
 public:
  BlockScanner(const ScanPlan& plan, ScanState start) : plan_(plan), state_(start), sums_(plan) {
    result_.slots.resize(plan.slots.size());
    // A cache line of room on either side of the values; the one before
    // them is a NaN, which slot sums read for a lane without a slot.
    constexpr std::size_t kRoom = kCacheLine / sizeof(double);
    value_storage_.resize(static_cast<std::size_t>(plan.fields_needed) + 2 * kRoom);
    values_ = value_storage_.data() + kRoom;
    values_[-1] = kNotNumber;
    segment_ = &result_.head;
  }

  BlockResult scan(std::string_view bytes, bool last_line_cut) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    std::int64_t line = 0;
    // A block whose line was cut holds that line alone, without a line end.
    while (p < end) {
      ++line;
      // Each line is read first and its end found after, from where the
      // reading stopped: the fields of a row are not gone over twice.
      const char* stopped = scan_line(p, line, last_line_cut);
      p = *stopped == '\n' ? stopped : static_cast<const char*>(std::memchr(stopped, '\n', static_cast<std::size_t>(end - stopped)));
      p = p ? p + 1 : end;
    }
    sums_.fold_into(result_.slots);
    result_.lines = line;
    result_.end_state = state_;
    return std::move(result_);
  }

 private:
  // Reads the line at `p`; returns where it stopped reading, at or before
  // the line's end.
  const char* scan_line(const char* p, std::int64_t line, bool cut) {
    if (state_.header_left > 0) {
      if (state_.header_left == 1) check_last_header_line(p, line);
      --state_.header_left;
      ++result_.header_lines_seen;
      return p;
    }
    if (state_.subheader_left > 0) {
      --state_.subheader_left;
      return p;
    }
    if (is_blank(p)) {
      result_.logs[kBlankLine].note(line, [] { return std::string("blank line among the data rows"); });
      return p;
    }
    if (plan_.groups_by_subheader && !first_field_is_number(p)) {
      boundary(line);
      state_.subheader_left = plan_.subheader_lines - 1;
      return p;
    }
    return data_row(p, line, cut);
  }

  bool first_field_is_number(const char* p) const {
    bool number = false;
    split_fields(p, 1, [&](int, const char* first, const char* last) {
      double value;
      number = parse_number(first, last, value);
    });
    return number;
  }

  // A header one line too long swallows the first data row.
  void check_last_header_line(const char* p, std::int64_t line) {
    if (plan_.slots.empty() || is_blank(p)) return;
    bool all_numbers = true;
    int fields = split_fields(p, plan_.fields_needed, [&](int index, const char* first, const char* last) {
      double value;
      if (plan_.first_slot_of_field[static_cast<std::size_t>(index)] >= 0 && !parse_number(first, last, value)) {
        all_numbers = false;
      }
    });
    if (all_numbers && fields >= plan_.fields_needed) {
      result_.logs[kHeaderLooksLikeData].note(line, [&] {
        return "the last of the " + std::to_string(plan_.header_lines) +
               " header lines looks like a data row";
      });
    }
  }

  const char* data_row(const char* p, std::int64_t line, bool cut) {
    ++result_.rows;
    if (cut) {
      result_.logs[kLongLine].note(line, [] {
        return std::string("line too long: only its beginning was read");
      });
    }
    int fields = read_fields(p, line, cut);
    if (fields < plan_.data_columns) {
      result_.logs[kTooFewFields].note(line, [&] {
        return std::to_string(fields) + (fields == 1 ? " field" : " fields") +
               "; the meta file declares " + std::to_string(plan_.data_columns) + " data columns";
      });
    }
    TimeParts parts = sums_.take_row(values_, line, result_.slots);
    if (plan_.time.enabled) time_stamp(parts, line);
    ++segment_->rows;
    if (segment_->first_row_line == 0) segment_->first_row_line = line;
    return p;
  }

  // Splits the row as split_fields does and reads its assigned fields into
  // values_ (NaN for one that is not a number: no met value is NaN);
  // returns the number of fields and leaves `at` where it stopped. Kept
  // apart from the statistics, and not inlined, so that this loop keeps its
  // few variables in registers.
  [[gnu::noinline]] int read_fields(const char*& at, std::int64_t line, bool cut) {
    const char* p = at;
    const int wanted = plan_.fields_needed;
    const int* slot_of_field = plan_.first_slot_of_field.data();
    double* values = values_;
    int fields = 0;
    p = skip_blanks(p);
    if (class_of(*p) == kLineEnd) {
      std::fill(values, values + wanted, kNotNumber);
      at = p;
      return 0;
    }
    while (fields < wanted) {
      if (slot_of_field[fields] < 0) {
        p = skip_text(p);
      } else {
        const char* first = p;
        double value;
        p = parse_simple_number(first, value);
        // Most fields: a simple number, then one blank before the next field.
        if (p && *p == ' ' && class_of(p[1]) == kText) {
          values[fields++] = value;
          ++p;
          continue;
        }
        if (!p || class_of(*p) == kText) {
          FieldNumber other = read_other_number(first);
          p = other.end;
          value = other.value;
        }
        // The field that runs into the cut of a too long line is not whole.
        if (cut && class_of(*p) == kLineEnd) value = kNotNumber;
        if (value != value) not_a_number(slot_of_field[fields], first, p, line);
        values[fields] = value;
      }
      ++fields;
      if (*p == ' ' && class_of(p[1]) == kText) {
        ++p;
        continue;
      }
      p = skip_blanks(skip_separator(p));
      if (class_of(*p) == kLineEnd) break;
    }
    std::fill(values + fields, values + wanted, kNotNumber);  // fields the row lacks
    at = p;
    return fields;
  }

  // A field that is not of the simple form: read by from_chars, or NaN.
  // Returned, not written through a reference, so that the caller's value
  // stays in a register.
  struct FieldNumber {
    const char* end;
    double value;
  };
  [[gnu::noinline]] static FieldNumber read_other_number(const char* first) {
    FieldNumber number{skip_text(first), 0};
    if (!parse_number(first, number.end, number.value)) number.value = kNotNumber;
    return number;
  }

  // Counts the field [first, last) as not a number for `slot` and the
  // slots after it that read the same column.
  [[gnu::noinline]] void not_a_number(int slot, const char* first, const char* last, std::int64_t line) {
    for (; slot >= 0; slot = plan_.slots[static_cast<std::size_t>(slot)].next_in_column) {
      SlotStats& stats = result_.slots[static_cast<std::size_t>(slot)];
      if (stats.not_number.count == 0) {
        stats.first_not_number =
            quoted_for_diagnostic(std::string_view(first, static_cast<std::size_t>(last - first)));
      }
      stats.not_number.note(line, 0);
    }
  }

  void time_stamp(const TimeParts& parts, std::int64_t line) {
    Stamp stamp;
    std::string why;
    switch (make_stamp(parts, plan_.time, stamp, why)) {
      case StampResult::kOk:
        break;
      case StampResult::kMissing:
        result_.logs[kNoTimeStamp].note(line, [] {
          return std::string("no time stamp: a time column is missing or not a number");
        });
        return;
      case StampResult::kInvalid:
        result_.logs[kBadTimeStamp].note(line, [&] { return "time stamp not valid: " + why; });
        return;
    }
    stamp.line = line;
    if (!result_.first_stamp) result_.first_stamp = stamp;
    result_.last_stamp = stamp;
    if (previous_) {
      std::int64_t minutes = minutes_between(*previous_, stamp, plan_.time);
      if (minutes < 0 && plan_.groups_by_time) {
        boundary(line);
      } else {
        record_step(*previous_, stamp, minutes, plan_.time, result_.logs, result_.steps,
                    result_.regular_steps, result_.missing_steps);
      }
    } else if (result_.first_boundary_line == 0 && !result_.head_stamp) {
      result_.head_stamp = stamp;
    }
    previous_ = stamp;
    result_.open_stamp = stamp;
  }

  // A new group begins at `line`.
  void boundary(std::int64_t line) {
    if (result_.first_boundary_line == 0) {
      result_.first_boundary_line = line;
    } else if (result_.tail.rows > 0) {
      result_.closed.add(result_.tail);
    } else {
      result_.logs[kEmptyGroup].note(line, [] {
        return std::string("sub-header lines follow no data rows");
      });
    }
    result_.tail = Segment{line, 0, 0};
    segment_ = &result_.tail;
    previous_.reset();
    result_.open_stamp.reset();
  }

  const ScanPlan& plan_;
  ScanState state_;
  BlockResult result_;
  SlotSums sums_;
  std::vector<double> value_storage_;
  double* values_ = nullptr;  // of the row being read, by field
  Segment* segment_ = nullptr;
  std::optional<Stamp> previous_;
};

// Closes the open group where a new one begins at `line`.
void open_new_group(ScanTotals& totals, std::int64_t line) {
  if (totals.open_group.rows > 0) {
    totals.groups.add(totals.open_group);
  } else {
    totals.logs[kEmptyGroup].note(line, [] { return std::string("sub-header lines follow no data rows"); });
  }
  totals.open_group = Segment{line, 0, 0};
  totals.last_boundary_line = line;
}

}  // namespace

BlockResult scan_block(std::string_view bytes, bool last_line_cut, const ScanPlan& plan,
                       ScanState start) {
  if (bytes.data()[bytes.size()] != '\n') throw std::logic_error("scan_block: the block is not followed by a line end");
  return BlockScanner(plan, start).scan(bytes, last_line_cut);
}

ScanTotals start_totals(const ScanPlan& plan) {
  ScanTotals totals;
  totals.slots.resize(plan.slots.size());
  totals.state.header_left = plan.header_lines;
  return totals;
}

void merge_block(ScanTotals& totals, const BlockResult& block, const ScanPlan& plan) {
  const std::int64_t base = totals.lines;
  // The step from the last stamp before the block to its first one; the
  // findings it makes come before the block's own.
  bool restart = false;
  if (block.head_stamp && totals.open_stamp) {
    Stamp current = shifted(*block.head_stamp, base);
    std::int64_t minutes = minutes_between(*totals.open_stamp, current, plan.time);
    if (minutes < 0 && plan.groups_by_time) {
      restart = true;
    } else {
      record_step(*totals.open_stamp, current, minutes, plan.time, totals.logs, totals.steps,
                  totals.regular_steps, totals.missing_steps);
    }
  }
  if (restart) open_new_group(totals, block.head_stamp->line + base);
  totals.open_group.rows += block.head.rows;
  if (totals.open_group.first_row_line == 0 && block.head.first_row_line != 0) {
    totals.open_group.first_row_line = block.head.first_row_line + base;
  }
  if (block.first_boundary_line != 0) {
    open_new_group(totals, block.first_boundary_line + base);
    totals.groups.merge(block.closed, base);
    totals.open_group = shifted(block.tail, base);
    totals.last_boundary_line = totals.open_group.boundary_line;
  }
  for (int kind = 0; kind < kRowKindCount; ++kind) totals.logs[kind].append(block.logs[kind], base);
  for (std::size_t i = 0; i < totals.slots.size(); ++i) totals.slots[i].merge(block.slots[i], base);

  if (block.first_stamp && !totals.first_stamp) totals.first_stamp = shifted(*block.first_stamp, base);
  if (block.last_stamp) totals.last_stamp = shifted(*block.last_stamp, base);
  if (block.first_boundary_line != 0) totals.open_stamp.reset();
  if (block.open_stamp) totals.open_stamp = shifted(*block.open_stamp, base);
  totals.steps.merge(block.steps);
  totals.regular_steps += block.regular_steps;
  totals.missing_steps += block.missing_steps;

  totals.lines += block.lines;
  totals.rows += block.rows;
  totals.header_lines_seen += block.header_lines_seen;
  totals.state = block.end_state;
}

void finish_totals(ScanTotals& totals) {
  if (totals.open_group.rows > 0) {
    totals.groups.add(totals.open_group);
  } else if (totals.last_boundary_line != 0) {
    totals.logs[kEmptyGroup].note(totals.last_boundary_line, [] {
      return std::string("the file ends with sub-header lines and no data rows after them");
    });
  }
  totals.open_group = Segment{};
}

}  // namespace mkmta::check
