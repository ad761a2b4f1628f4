#include "answers/convert/met_copy.h"

#include <algorithm>

#include "answers/draft/met_layout.h"
#include "common/escaped.h"
#include "met/row/line_fields.h"
#include "metafile/catalogue.h"
#include "metafile/column_names.h"

namespace mkmta::answers {
namespace {

namespace ml = meta_line;

bool is_time_line(int line) {
  return line == ml::kYearColumn || line == ml::kDayColumn || line == ml::kHourColumn ||
         line == ml::kMinuteColumn;
}

// A name as the names line writes it: in quotes when it holds a comma or a
// quote, each quote doubled.
std::string names_field(const std::string& name) {
  if (name.find_first_of(",\"'") == std::string::npos && !name.empty()) return name;
  std::string quoted = "\"";
  for (char c : name) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

// What a column's fields are: numbers, missing markers, or text.
struct ColumnValues {
  bool numbers_only = true;  // each field a number or a missing marker
  int numbers = 0;
  int markers = 0;
};

ColumnValues values_of(const RawTable& table, int column) {
  ColumnValues values;
  for (const std::vector<std::string>& fields : table.fields) {
    const std::string& text = fields[static_cast<std::size_t>(column)];
    if (is_missing_marker(text)) {
      ++values.markers;
    } else if (met::is_met_number(text)) {
      ++values.numbers;
    } else {
      values.numbers_only = false;
    }
  }
  return values;
}

std::string name_of(const RawTable& table, int column) {
  return table.names.empty() ? std::string() : table.names[static_cast<std::size_t>(column)];
}

std::string lines_text(const RawTable& table) {
  std::string text;
  std::size_t shown = 0;
  for (std::size_t i : table.left_out) {
    if (shown++ == 4) {
      text += " and " + std::to_string(table.left_out.size() - 4) + " more";
      break;
    }
    text += (text.empty() ? "" : ", ") + std::to_string(i + 1);
  }
  return text;
}

}  // namespace

MetCopy write_met_copy(const RawTable& table, const RawTime& time, bool keep_columns) {
  MetCopy copy;
  std::vector<std::string> dropped;
  for (int column = 0; column < table.width; ++column) {
    if (std::find(time.columns.begin(), time.columns.end(), column) != time.columns.end()) continue;
    ColumnValues values = values_of(table, column);
    const std::string name = name_of(table, column);
    const int line = read_column_name(name).line;
    if (!values.numbers_only || values.numbers == 0) {
      if (!values.numbers_only) dropped.push_back(std::to_string(column + 1));
      continue;
    }
    if (is_time_line(line)) continue;  // the stamps are written from `time`
    if (line != 0 || keep_columns) copy.written.push_back(column);
  }
  if (copy.written.empty()) {
    throw MetRefusal("no column of values to write: no column of numbers has a name that names a parameter "
                     "(--keep-columns writes them all)");
  }
  std::string& out = copy.bytes;
  out = "year,day,hour,minute";
  for (int column : copy.written) {
    std::string name = name_of(table, column);
    out += "," + names_field(name.empty() ? "column " + std::to_string(column + 1) : name);
  }
  out += '\n';
  for (std::size_t row = 0; row < table.rows.size(); ++row) {
    const RowStamp& stamp = time.stamps[row];
    out += std::to_string(stamp.year) + ',' + std::to_string(stamp.day) + ',' + std::to_string(stamp.hour) + ',' +
           std::to_string(stamp.minute);
    for (int column : copy.written) {
      const std::string& text = table.fields[row][static_cast<std::size_t>(column)];
      out += ',';
      out += is_missing_marker(text) ? std::string(kCopyFlag) : text;
    }
    out += '\n';
  }
  copy.notes.push_back("time from " + time.how);
  if (!dropped.empty()) {
    copy.notes.push_back("columns of text not written: " + dropped.front() +
                         (dropped.size() > 1 ? " and " + std::to_string(dropped.size() - 1) + " more" : ""));
  }
  if (!table.left_out.empty()) {
    copy.notes.push_back("lines that are not data rows left out: " + lines_text(table));
  }
  return copy;
}

}  // namespace mkmta::answers
