// The inner loop of the checker: takes each line of a block as a header,
// sub-header or data row, reads the assigned fields of a row (split and read
// by met/row/), and keeps counts, sums, spans and time steps. Nothing
// here grows with the number of rows.
#include "checker/scan/block_scan.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "checker/met_reading.h"
#include "checker/scan/large_buffer.h"
#include "checker/scan/plot/plot_binner.h"
#include "checker/scan/values/parameter_sums.h"
#include "common/escaped.h"
#include "met/row/row_numbers.h"
#include "met/row/wide/wide_row_reader.h"

namespace mkmta::check {
namespace {

std::string with_other_line(std::string before, std::string after = {}) {
  return before + FindingLog::kOtherLine + after;
}

// Lists a step other than the declared one among the findings.
void note_odd_step(const OddStep& step, const TimePlan& plan, FindingLog* logs) {
  const Stamp& previous = step.previous;
  const Stamp& current = step.current;
  switch (step.kind) {
    case StepKind::kRegular:
      return;
    case StepKind::kRepeat:
      logs[kStepRepeat].note(current.line, [&] {
        return with_other_line("time stamp " + describe_stamp(current, plan) + " repeats that of line ");
      }, previous.line);
      return;
    case StepKind::kBackward:
      logs[kStepBackward].note(current.line, [&] {
        return with_other_line("time goes back " + describe_minutes(-step.minutes) + " to " +
                                   describe_stamp(current, plan) + " after line ",
                               " (" + describe_stamp(previous, plan) + ")");
      }, previous.line);
      return;
    case StepKind::kGap:
      logs[kStepGap].note(current.line, [&] {
        return with_other_line("gap of " + describe_minutes(step.minutes) + " after line ",
                               " (" + describe_stamp(previous, plan) + " to " +
                                   describe_stamp(current, plan) + "): " + std::to_string(step.absent) +
                                   (step.absent == 1 ? " time step" : " time steps") + " missing");
      }, previous.line);
      return;
    case StepKind::kOffStep:
      logs[kStepOffGrid].note(current.line, [&] {
        return with_other_line("step of " + describe_minutes(step.minutes) + " after line ",
                               "; the declared time step is " + describe_seconds(plan.step_seconds));
      }, previous.line);
      return;
  }
}

// Lists a group left without rows: sub-header lines at `line` follow it.
void note_empty_group(std::int64_t line, FindingLog* logs) {
  logs[kEmptyGroup].note(line, [] { return std::string("sub-header lines follow no data rows"); });
}

class BlockScanner {
 public:
  BlockScanner(const ScanPlan& plan, ScanState start)
      : plan_(plan),
        rules_{plan.time, plan.groups_by_time},
        wide_lanes_(usable_wide_lanes(plan.wide_lanes)),
        state_(start),
        sums_(plan) {
    result_.parameters.resize(plan.parameters.size());
    // The values of up to kBatchRows rows, one slot a row (scan_engine.h):
    // a NaN just before each slot's values and room for eight after them,
    // slots on whole cache lines, and a cache line of room on either side.
    constexpr std::size_t kRoom = kCacheLine / sizeof(double);
    slot_stride_ = (static_cast<std::size_t>(plan.fields_needed) + 8 + 1 + kRoom - 1) / kRoom * kRoom;
    value_storage_.resize(kBatchRows * slot_stride_ + 2 * kRoom);
    batch_ = value_storage_.data() + kRoom;
    for (int row = 0; row < kBatchRows; ++row) slot(row)[-1] = kNotNumber;
    values_ = slot(0);
    if (plan.sun) sun_.emplace(*plan.sun);
    if (plan.plot) plot_.emplace(plan, result_.plot);
  }

  BlockResult scan(std::string_view bytes, bool last_line_cut, const char* readable_end) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    end_ = end;
    readable_end_ = readable_end;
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
    take_batch();
    result_.stamps.finish();
    if (plot_) plot_->finish(sums_, result_);
    sums_.fold_into(result_.parameters);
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
      result_.header_text.take(p, end_, state_.header_left == 1, plan_.subheader_lines > 0);
      --state_.header_left;
      ++result_.header_lines_seen;
      return p;
    }
    if (state_.subheader_left > 0) {
      --state_.subheader_left;
      return p;
    }
    if (is_blank_line(p)) {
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
    if (plan_.parameters.empty() || is_blank_line(p)) return;
    bool all_numbers = true;
    int fields = split_fields(p, plan_.fields_needed, [&](int index, const char* first, const char* last) {
      double value;
      if (plan_.first_parameter_of_field[static_cast<std::size_t>(index)] >= 0 &&
          !parse_number(first, last, value)) {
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
    } else if (plan_.data_columns > 0 && fields == plan_.fields_needed && class_of(*p) != kLineEnd) {
      too_many_fields(p, line, fields);
    }
    TimeParts parts = sums_.time_parts(values_);
    RowStamp stamp;
    if (plan_.time.enabled) stamp.result = make_stamp(parts, plan_.time, stamp.stamp, why_, years_);
    // The row enters its bin before its values are summed; the rows
    // waiting for the sums belong to the bin it closes.
    if (plot_) {
      if (auto bin = plot_->new_bin(result_.rows - 1, stamp.result == StampResult::kOk ? &stamp.stamp : nullptr)) {
        take_batch_before_this_row();
        plot_->enter(*bin, sums_, result_);
      }
    }
    if (plan_.time.enabled) time_stamp(stamp, line);
    result_.stamps.count_row(line);
    // The sums and the neighbour checks take the row with the next rows,
    // kBatchRows at a time.
    batch_lines_[batch_rows_] = line;
    if (++batch_rows_ == kBatchRows) take_batch();
    values_ = slot(batch_rows_);
    return p;
  }

  double* slot(int row) { return batch_ + static_cast<std::size_t>(row) * slot_stride_; }

  // The sums and the neighbour checks take the rows waiting for them.
  void take_batch() {
    if (batch_rows_ > 0) {
      sums_.take_rows(slot(0), slot_stride_, batch_rows_, batch_lines_, result_.parameters);
      take_neighbour_rows(plan_.neighbours, slot(0), slot_stride_, batch_rows_, batch_lines_, wide_lanes_ == 8,
                          result_.neighbours);
    }
    batch_rows_ = 0;
    values_ = slot(0);
  }

  // take_batch while a row is being read in the next slot: its values move
  // to the first slot. Only when a plot bin closes, a few times a block.
  void take_batch_before_this_row() {
    if (batch_rows_ == 0) return;
    double* current = values_;
    take_batch();
    std::copy(current, current + plan_.fields_needed, values_);
  }

  // A row with fields beyond the declared data columns; `rest` is where the
  // first of them begins.
  [[gnu::noinline]] void too_many_fields(const char* rest, std::int64_t line, int fields) {
    result_.logs[kTooManyFields].note(line, [&] {
      int all = fields + split_fields(rest, std::numeric_limits<int>::max() - fields, [](int, const char*, const char*) {});
      return std::to_string(all) + " fields";
    });
  }

  // Reads the row's assigned fields into values_ (met/row/), by the
  // wide reader when it takes the row; returns the number of fields and
  // leaves `at` where it stopped. Kept apart from the statistics, and not
  // inlined, so that this loop keeps its few variables in registers.
  MKMTA_HOT_LOOP [[gnu::noinline]] int read_fields(const char*& at, std::int64_t line, bool cut) {
    const int* parameter_of_field = plan_.first_parameter_of_field.data();
    auto on_not_number = [&](int field, const char* first, const char* last) {
      not_a_number(parameter_of_field[field], first, last, line);
    };
    if (wide_lanes_ > 0) {
      int fields = read_row_numbers_wide(wide_lanes_, at, readable_end_, parameter_of_field, plan_.fields_needed, cut,
                                         values_, on_not_number);
      if (fields >= 0) return fields;
    }
    return read_row_numbers(at, parameter_of_field, plan_.fields_needed, cut, values_, on_not_number);
  }

  // Counts the field [first, last) as not a number for `parameter` and the
  // parameters after it that read the same column.
  [[gnu::noinline]] void not_a_number(int parameter, const char* first, const char* last,
                                      std::int64_t line) {
    for (; parameter >= 0;
         parameter = plan_.parameters[static_cast<std::size_t>(parameter)].next_in_column) {
      ParameterStats& stats = result_.parameters[static_cast<std::size_t>(parameter)];
      if (stats.not_number.count == 0) {
        stats.first_not_number =
            first == last ? std::string(kEmptyFieldText)
                          : quoted_for_diagnostic(std::string_view(first, static_cast<std::size_t>(last - first)));
      }
      stats.not_number.note(line, 0);
      if (auto kind = text_lookalike(std::string_view(first, static_cast<std::size_t>(last - first)))) {
        stats.lookalikes.note(*kind, line);
      }
    }
  }

  // A row's time stamp as made from its parts; why_ says what is wrong
  // with it.
  struct RowStamp {
    StampResult result = StampResult::kMissing;
    Stamp stamp;
  };

  void time_stamp(RowStamp& made, std::int64_t line) {
    Stamp& stamp = made.stamp;
    const std::string& why = why_;
    switch (made.result) {
      case StampResult::kOk:
        break;
      case StampResult::kMissing:
        result_.logs[kNoTimeStamp].note(line, [&] { return "no time stamp: " + why; });
        return;
      case StampResult::kInvalid:
        result_.logs[kBadTimeStamp].note(line, [&] { return "time stamp not valid: " + why; });
        return;
    }
    stamp.line = line;
    if (sun_) sun_->take(values_, stamp, result_.sun);
    result_.stamps.take(stamp, rules_, [&](const OddStep& step) { note_odd_step(step, plan_.time, result_.logs); },
                        [&](std::int64_t at) { note_empty_group(at, result_.logs); });
  }

  // A new group begins at `line`.
  void boundary(std::int64_t line) {
    result_.stamps.boundary(line, [&](std::int64_t at) { note_empty_group(at, result_.logs); });
  }

  const ScanPlan& plan_;
  const StampRules rules_;
  const int wide_lanes_;       // of the wide reader that reads rows first; 0: none
  const char* end_ = nullptr;  // of the block
  const char* readable_end_ = nullptr;  // of the bytes after it that may be loaded
  ScanState state_;
  BlockResult result_;
  ParameterSums sums_;
  static constexpr int kBatchRows = ParameterSums::kMaxRows;
  std::vector<double, LargeBufferAllocator<double>> value_storage_;  // on whole cache lines
  std::size_t slot_stride_ = 0;  // doubles from one row's slot to the next
  double* batch_ = nullptr;      // the first slot
  int batch_rows_ = 0;           // rows read and not yet summed
  std::int64_t batch_lines_[kBatchRows] = {};
  double* values_ = nullptr;  // of the row being read, by field: slot(batch_rows_)
  std::string why_;  // a bad time stamp's, kept to spare a string a row
  stamp_rules::YearTerms years_;  // of the last stamp made
  std::optional<SunScanner> sun_;
  std::optional<PlotBinner> plot_;
};

}  // namespace

BlockResult scan_block(const Block& block, const ScanPlan& plan, ScanState start) {
  static_assert(kBlockPadding >= kWideLoadReach, "the wide reader's loads stay in the block");
  const char* const end = block.data + block.size;
  const bool ends_line = block.size > 0 && end[-1] == '\n' && !block.last_line_cut;
  if (!ends_line && !(block.readable_end > end && *end == '\n')) {
    throw std::logic_error("scan_block: the block neither ends with a line end nor is followed by one");
  }
  return BlockScanner(plan, start).scan(block.text(), block.last_line_cut, block.readable_end);
}

ScanState start_state(const ScanPlan& plan) {
  ScanState state;
  state.header_left = plan.header_lines;
  return state;
}

ScanTotals start_totals(const ScanPlan& plan) {
  ScanTotals totals;
  totals.parameters.resize(plan.parameters.size());
  totals.state = start_state(plan);
  if (plan.plot) totals.plot.start(*plan.plot, plan.parameters.size());
  return totals;
}

void merge_block(ScanTotals& totals, const BlockResult& block, const ScanPlan& plan) {
  const std::int64_t base = totals.lines;
  // The step from the last stamp before the block to its first one, and
  // the group that ends where the block's first begins: their findings
  // come before the block's own.
  totals.stamps.append(block.stamps, base, StampRules{plan.time, plan.groups_by_time},
                       [&](const OddStep& step) { note_odd_step(step, plan.time, totals.logs); },
                       [&](std::int64_t line) { note_empty_group(line, totals.logs); });
  for (int kind = 0; kind < kRowKindCount; ++kind) totals.logs[kind].append(block.logs[kind], base);
  for (std::size_t i = 0; i < totals.parameters.size(); ++i) {
    totals.parameters[i].merge(block.parameters[i], base);
  }

  totals.sun.append(block.sun, base);
  totals.neighbours.append(block.neighbours, base);

  if (plan.plot) totals.plot.merge(block.plot, totals.rows, *plan.plot);
  totals.lines += block.lines;
  totals.rows += block.rows;
  totals.header_lines_seen += block.header_lines_seen;
  totals.header_text.append(block.header_text);
  totals.state = block.end_state;
}

void finish_totals(ScanTotals& totals) {
  totals.stamps.finish([&](std::int64_t line) {
    totals.logs[kEmptyGroup].note(line, [] {
      return std::string("the file ends with sub-header lines and no data rows after them");
    });
  });
}

}  // namespace mkmta::check
