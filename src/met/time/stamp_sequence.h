#pragma once

// Time stamps one after another: the step from each stamp to the one before
// it in its group, the groups of rows between boundaries (sub-header lines,
// or a step back where groups restart their clock), and the stamps a later
// stretch of rows goes on from. A block of rows keeps a BlockStamps; the
// blocks, appended in order, make the FileStamps of the whole file, the same
// however the file is cut into blocks.
//
// A step that is not the declared one is handed to the caller as an
// OddStep, and a group without rows as its boundary line: wording them is
// the caller's.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "met/time/time_stamps.h"

namespace mkmta::met {

// How often each step between consecutive stamps occurs: the first few
// distinct steps, in order of appearance.
struct StepHistogram {
  static constexpr std::size_t kDistinct = 16;
  // Kept in place rather than on the heap: a step is counted at every row.
  std::array<std::pair<std::int64_t, std::int64_t>, kDistinct> counts{};  // minutes, count
  std::size_t distinct = 0;  // entries of counts in use
  std::int64_t others = 0;

  void note(std::int64_t minutes, std::int64_t times = 1) {
    // Inline for the step seen first, nearly always the only one.
    if (distinct > 0 && counts[0].first == minutes) {
      counts[0].second += times;
      return;
    }
    note_another(minutes, times);
  }
  void merge(const StepHistogram& later);
  // The step seen most often, the shorter of two seen as often (as a draft
  // guesses the step); nullopt when none.
  std::optional<std::int64_t> most_common() const;

 private:
  void note_another(std::int64_t minutes, std::int64_t times);
};

// Rows between two group boundaries.
struct Segment {
  std::int64_t boundary_line = 0;   // where its sub-header (or the restart) begins
  std::int64_t first_row_line = 0;  // 0 while it has no row
  std::int64_t rows = 0;
};

// Groups closed so far: how many, their sizes, and the first one whose size
// differs from the first group's.
struct GroupSummary {
  std::int64_t count = 0;
  std::int64_t rows = 0;
  Segment first;
  std::int64_t differing_index = 0;  // from 1; 0 when all sizes are equal
  Segment differing;

  void add(const Segment& group);
  void merge(const GroupSummary& later, std::int64_t base);
};

// The same, `base` lines further on (line 0 stays 0 where it means none).
Stamp shifted(Stamp stamp, std::int64_t base);
Segment shifted(Segment segment, std::int64_t base);

// A step from one stamp to the next of its group other than the declared
// one (never StepKind::kRegular).
struct OddStep {
  StepKind kind;
  const Stamp& previous;
  const Stamp& current;
  std::int64_t minutes;
  std::int64_t absent;  // the time steps missing in a gap; 0 otherwise
};

// The steps between stamps of one group.
struct StepTally {
  StepHistogram lengths;  // in minutes, of the forward steps
  std::int64_t regular = 0;
  std::int64_t missing = 0;  // time steps missing in gaps
  std::int64_t year_changes = 0;  // regular steps into a month of another year (a typical year)

  // Counts the step of `minutes` from `previous` to `current`; on_odd(OddStep)
  // for one that is not the declared step.
  template <typename OnOdd>
  void count(const Stamp& previous, const Stamp& current, std::int64_t minutes, const TimePlan& plan,
             OnOdd&& on_odd) {
    if (is_typical_year_step(previous, current, plan)) {
      lengths.note(plan.step_seconds / 60);
      ++regular;
      ++year_changes;
      return;
    }
    if (minutes > 0) lengths.note(minutes);
    StepKind kind = classify_step(minutes, plan);
    if (kind == StepKind::kRegular) {
      ++regular;
      return;
    }
    std::int64_t absent = kind == StepKind::kGap ? minutes * 60 / plan.step_seconds - 1 : 0;
    missing += absent;
    on_odd(OddStep{kind, previous, current, minutes, absent});
  }
  void merge(const StepTally& later);
};

// How stamps are grouped: by sub-header lines, which the caller tells
// (boundary), and, where the met file restarts its clock for each group,
// by a step back.
struct StampRules {
  const TimePlan& plan;
  bool groups_by_time = false;
};

// The stamps of one block of rows. Lines count from 1 at the block's start.
class BlockStamps {
 public:
  std::optional<Stamp> first_stamp, last_stamp;
  std::optional<Stamp> open_stamp;  // the last of the group open at the end
  std::optional<Stamp> head_stamp;  // the first, when before any boundary
  StepTally steps;
  // Groups: `head` holds the rows before the first boundary (they belong to
  // the group open before the block), `closed` the groups that begin and end
  // in the block and `tail` the group open at its end.
  Segment head;
  std::int64_t first_boundary_line = 0;  // 0: no boundary in the block
  GroupSummary closed;
  Segment tail;

  // The next row's stamp (its line set); on_odd(OddStep) for a step other
  // than the declared one, on_empty(line) for a group left without rows.
  // Inline: taken at every row.
  template <typename OnOdd, typename OnEmpty>
  void take(const Stamp& stamp, const StampRules& rules, OnOdd&& on_odd, OnEmpty&& on_empty) {
    if (!first_stamp) first_stamp = stamp;
    if (previous_) {
      std::int64_t minutes = minutes_between(*previous_, stamp, rules.plan);
      if (minutes > 0 && minutes * 60 == rules.plan.step_seconds) {
        // The declared step, nearly every row: count's regular case.
        steps.lengths.note(minutes);
        ++steps.regular;
      } else if (minutes < 0 && rules.groups_by_time) {
        boundary(stamp.line, on_empty);
      } else {
        steps.count(*previous_, stamp, minutes, rules.plan, on_odd);
      }
    } else if (first_boundary_line == 0 && !head_stamp) {
      head_stamp = stamp;
    }
    // The block's last stamp and its open group's are taken from previous_
    // when a boundary comes or the block ends (finish), not copied at every
    // row.
    previous_ = stamp;
  }

  // A data row at `line`, stamped or not, in the group open.
  void count_row(std::int64_t line) {
    Segment& open = first_boundary_line == 0 ? head : tail;
    ++open.rows;
    if (open.first_row_line == 0) open.first_row_line = line;
  }

  // A new group begins at `line`; on_empty(line) when the group before it,
  // begun in this block, has no rows.
  template <typename OnEmpty>
  void boundary(std::int64_t line, OnEmpty&& on_empty) {
    if (first_boundary_line == 0) {
      first_boundary_line = line;
    } else if (tail.rows > 0) {
      closed.add(tail);
    } else {
      on_empty(line);
    }
    tail = Segment{line, 0, 0};
    if (previous_) last_stamp = previous_;
    previous_.reset();
  }

  // At the block's end.
  void finish() {
    if (previous_) last_stamp = previous_;
    open_stamp = previous_;
  }

 private:
  std::optional<Stamp> previous_;  // of the group open
};

// The stamps of the whole file, block after block.
struct FileStamps {
  std::optional<Stamp> first_stamp, last_stamp;
  std::optional<Stamp> open_stamp;  // the last of the group open
  StepTally steps;
  GroupSummary groups;
  Segment open_group;
  std::int64_t last_boundary_line = 0;  // 0: no boundary yet

  // Appends the next block, whose lines are `base` lines further on; the
  // step from the last stamp before it to its first one is counted first.
  template <typename OnOdd, typename OnEmpty>
  void append(const BlockStamps& block, std::int64_t base, const StampRules& rules, OnOdd&& on_odd,
              OnEmpty&& on_empty) {
    bool restart = false;
    if (block.head_stamp && open_stamp) {
      Stamp current = shifted(*block.head_stamp, base);
      std::int64_t minutes = minutes_between(*open_stamp, current, rules.plan);
      if (minutes < 0 && rules.groups_by_time) {
        restart = true;
      } else {
        steps.count(*open_stamp, current, minutes, rules.plan, on_odd);
      }
    }
    if (restart) open_new_group(block.head_stamp->line + base, on_empty);
    open_group.rows += block.head.rows;
    if (open_group.first_row_line == 0 && block.head.first_row_line != 0) {
      open_group.first_row_line = block.head.first_row_line + base;
    }
    if (block.first_boundary_line != 0) {
      open_new_group(block.first_boundary_line + base, on_empty);
      groups.merge(block.closed, base);
      open_group = shifted(block.tail, base);
      last_boundary_line = open_group.boundary_line;
    }
    if (block.first_stamp && !first_stamp) first_stamp = shifted(*block.first_stamp, base);
    if (block.last_stamp) last_stamp = shifted(*block.last_stamp, base);
    if (block.first_boundary_line != 0) open_stamp.reset();
    if (block.open_stamp) open_stamp = shifted(*block.open_stamp, base);
    steps.merge(block.steps);
  }

  // Closes the last group once every block is appended; on_empty_at_end(line)
  // when the file ends with the boundary at `line` and no rows after it.
  template <typename OnEmptyAtEnd>
  void finish(OnEmptyAtEnd&& on_empty_at_end) {
    if (open_group.rows > 0) {
      groups.add(open_group);
    } else if (last_boundary_line != 0) {
      on_empty_at_end(last_boundary_line);
    }
    open_group = Segment{};
  }

 private:
  template <typename OnEmpty>
  void open_new_group(std::int64_t line, OnEmpty&& on_empty) {
    if (open_group.rows > 0) {
      groups.add(open_group);
    } else {
      on_empty(line);
    }
    open_group = Segment{line, 0, 0};
    last_boundary_line = line;
  }
};

}  // namespace mkmta::met
