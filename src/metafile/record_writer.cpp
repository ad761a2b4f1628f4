/*
 * Formats meta file records as fixed-column text and hands them to the output file. The integer
 * and real records share one layout routine, while the separator is a fixed text plus the line
 * end. The MetaFile methods look the line up in the catalogue first and throw std::logic_error
 * before anything is written when the value kind or the units do not fit it. The free functions
 * make no such check and take the width and decimals from their caller.
 */
#include "metafile/record_writer.h"

#include <stdexcept>

#include "metafile/value_editing.h"

namespace mkmta {
namespace {

// Units keywords always start in this column.
constexpr std::size_t kUnitsColumn = 61;
constexpr std::string_view kLineEnd = "\r\n";

// Lays out one record in `line`, replacing what it held. A line reused from
// record to record keeps its storage, so a meta file's records allocate nothing.
void layout(std::string& line, std::string_view keyword, std::string_view field, int end_column,
            std::string_view units) {
  line.assign(keyword);
  // For an integer ending in column 55, the field "24" gives 55 - 2 = 53, the 0-based index of
  // column 54, so its last digit lands in column 55.
  std::size_t field_start = static_cast<std::size_t>(end_column) - field.size();  // 0-based
  if (line.size() < field_start) line.resize(field_start, ' ');
  line += field;
  // Pads to exactly 60 characters so that the units begin in column 61; text already past column
  // 60 would be cut here.
  line.resize(kUnitsColumn - 1, ' ');
  line += units;
  line += kLineEnd;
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

std::string format_integer_record(std::string_view keyword, std::int32_t value, int width,
                                  std::string_view units) {
  std::string line;
  layout(line, keyword, edit_integer(value, width), field_end_column(ValueKind::kInteger), units);
  return line;
}

std::string format_real_record(std::string_view keyword, float value, int width, int decimals,
                               std::string_view units) {
  // One decimal ends in column 57 and two in column 58, so the decimal point stands in column 56
  // either way.
  ValueKind kind = decimals == 1 ? ValueKind::kReal1 : ValueKind::kReal2;
  std::string line;
  layout(line, keyword, edit_real(value, width, decimals), field_end_column(kind), units);
  return line;
}

std::string format_separator_record() {
  return std::string(kSeparatorText) + std::string(kLineEnd);
}

void MetaFile::write_integer(int line, std::int32_t value, std::string_view units) {
  const CatalogueLine& entry = catalogue_line(line);
  if (entry.kind != ValueKind::kInteger) throw std::logic_error("line is not an integer record");
  check_units(entry, units);
  layout(line_, entry.keyword, edit_integer(value, field_width(entry, units)),
         field_end_column(ValueKind::kInteger), units);
  file_->write(line_);
}

void MetaFile::write_real(int line, float value, std::string_view units) {
  const CatalogueLine& entry = catalogue_line(line);
  if (entry.kind != ValueKind::kReal1 && entry.kind != ValueKind::kReal2) {
    throw std::logic_error("line is not a real record");
  }
  check_units(entry, units);
  int decimals = entry.kind == ValueKind::kReal1 ? 1 : 2;
  layout(line_, entry.keyword, edit_real(value, field_width(entry, units), decimals),
         field_end_column(entry.kind), units);
  file_->write(line_);
}

void MetaFile::write_separator() { file_->write(format_separator_record()); }

}  // namespace mkmta
