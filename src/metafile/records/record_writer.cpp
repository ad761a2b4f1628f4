/*
 * Turns a value into a finished meta file record and appends it to the output file. A write looks
 * up the catalogue entry, checks kind and units, edits the value to text, lays it out in the
 * shared buffer line_ and hands the bytes over; only then does it warn about an overflow. The
 * checks come first, so a call they reject leaves the file and the line count untouched. Records
 * go out in the order of the calls, and nothing here sorts them by catalogue line.
 */
#include "metafile/records/record_writer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <tuple>

#include "common/errors.h"
#include "common/escaped.h"
#include "metafile/records/overflow_warning.h"
#include "metafile/records/value_editing.h"

namespace mkmta {
namespace {

// Units keywords always start in this column.
constexpr std::size_t kUnitsColumn = 61;
constexpr std::string_view kLineEnd = "\r\n";

// Lays out one record in `line` and returns it. The catalogue's keywords
// always end before their field; a longer one would push the field on.
std::string_view layout(RecordBuffer& line, std::string_view keyword, std::string_view field,
                        int end_column, std::string_view units) {
  // end_column counts from 1 and includes the field's last character, so the difference is a start
  // counted from 0: a 5-character field ending in column 55 starts at index 50 and fills columns
  // 51 to 55.
  std::size_t field_start = static_cast<std::size_t>(end_column) - field.size();  // 0-based
  std::size_t units_start = std::max(kUnitsColumn - 1, keyword.size() + field.size());
  // Measured before the first byte is copied, so that no copy below can run past the buffer.
  if (units_start + units.size() + kLineEnd.size() > line.size()) {
    throw std::logic_error("record too long");
  }
  char* out = line.data();
  std::memset(out, ' ', units_start);
  std::memcpy(out, keyword.data(), keyword.size());
  std::memcpy(out + std::max(field_start, keyword.size()), field.data(), field.size());
  std::memcpy(out + units_start, units.data(), units.size());
  std::memcpy(out + units_start + units.size(), kLineEnd.data(), kLineEnd.size());
  // The view points into `line` and holds only until the next record is laid out there.
  return {out, units_start + units.size() + kLineEnd.size()};
}

// A programming error: the questionnaire asked for a record the catalogue
// does not allow.
void check_units(const CatalogueLine& entry, std::string_view units) {
  for (std::string_view allowed : entry.units) {
    if (allowed == units) return;
  }
  throw std::logic_error("units " + std::string(units) + " not allowed for " +
                         std::string(entry.keyword));
}

}  // namespace

void MetaFile::write_integer(int line, std::int32_t value, std::string_view units) {
  const CatalogueLine& entry = catalogue_line(line);
  if (entry.kind != ValueKind::kInteger) throw std::logic_error("line is not an integer record");
  check_units(entry, units);
  Field field = edit_integer_field(value, field_width(entry, units));
  hand_over(layout(line_, entry.keyword, field.view(), field_end_column(entry.kind), units));
  // hand_over has already counted this record, so lines_written_ is its own line number, from 1; a
  // warning sent before it would name the line above.
  if (field.overflowed && warn_) {
    warn_(integer_overflow_warning(name_, lines_written_, entry, value, field));
  }
}

void MetaFile::write_real(int line, float value, std::string_view units) {
  const CatalogueLine& entry = catalogue_line(line);
  if (entry.kind != ValueKind::kReal1 && entry.kind != ValueKind::kReal2) {
    throw std::logic_error("line is not a real record");
  }
  check_units(entry, units);
  int decimals = entry.kind == ValueKind::kReal1 ? 1 : 2;
  Field field = edit_real_field(value, field_width(entry, units), decimals);
  hand_over(layout(line_, entry.keyword, field.view(), field_end_column(entry.kind), units));
  if (field.overflowed && warn_) {
    warn_(real_overflow_warning(name_, lines_written_, entry, value, units, field));
  }
}

void MetaFile::write_separator() {
  static_assert(kSeparatorText.size() + kLineEnd.size() <= std::tuple_size_v<RecordBuffer>);
  std::memcpy(line_.data(), kSeparatorText.data(), kSeparatorText.size());
  std::memcpy(line_.data() + kSeparatorText.size(), kLineEnd.data(), kLineEnd.size());
  hand_over({line_.data(), kSeparatorText.size() + kLineEnd.size()});
}

void MetaFile::hand_over(std::string_view line) {
  file_->write(line);
  // The comparison sees the count from before this line, so 0 marks the first one; the increment
  // happens whether or not there is a `warn_`.
  if (lines_written_++ > 0 || !warn_) return;
  // The first line cut off what the file held before: say if no copy was kept.
  PreviousContents previous = file_->previous_contents();
  if (!previous.failure.empty()) {
    warn_("cannot keep the previous contents of " + quoted_for_diagnostic(name_) + " in " +
          quoted_for_diagnostic(backup_copy_name(name_)) + ": " + previous.failure +
          "; they are overwritten");
  }
}

}  // namespace mkmta
