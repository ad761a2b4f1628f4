#include "checker/evaluation/consequences.h"

#include <string>
#include <vector>

#include "checker/evaluation/columns/header_names.h"
#include "met/row/field_rules.h"
#include "met/row/numbers.h"
#include "checker/met_reading.h"
#include "common/escaped.h"
#include "metafile/catalogue.h"
#include "metafile/column_names.h"

namespace mkmta::check {
namespace {

// Findings about the meta file alone do not follow from what the met file
// holds.
bool about_meta_file_alone(const Finding& finding) {
  return finding.code.starts_with("meta-");
}

// Most data rows shorter than the declared data columns: every column after
// the missing one is read from its neighbour, so the values, units, sun and
// site findings all follow from that.
bool fold_column_count(const ScanPlan& plan, const ScanTotals& totals, FindingList& findings) {
  std::int64_t short_rows = totals.logs[kTooFewFields].count;
  if (short_rows == 0 || short_rows * 2 <= totals.rows) return false;
  // Lines cut for their length lose their later fields: a fault of their own.
  if (totals.logs[kLongLine].count * 2 >= short_rows) return false;
  const std::vector<Finding>& entries = findings.entries();
  std::size_t root = entries.size();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].code == "row-too-few-fields" && entries[i].line > 0) {
      root = i;
      break;
    }
  }
  if (root == entries.size()) return false;
  std::string keyword(catalogue_line(meta_line::kDataColumns).keyword);
  Finding lead = entries[root];
  // The row's own message begins with its fields: "12 fields; ...".
  std::string fields = lead.message.substr(0, lead.message.find(';'));
  lead.message = std::to_string(short_rows) + " of " + std::to_string(totals.rows) +
                 " data rows have fewer fields than the " + std::to_string(plan.data_columns) +
                 " data columns the meta file declares (the first has " + fields + "): is " +
                 keyword + " wrong, or a column missing from the met file?";
  lead.keyword = keyword;
  lead.count = short_rows;
  lead.first_line = lead.line;
  findings.fold_into(root, std::move(lead),
                     [](const Finding& finding) {
                       return !about_meta_file_alone(finding) && finding.code != "row-too-long";
                     },
                     "the column count");
  return true;
}

// The first data row holds text in two or more of its assigned columns: it
// is a header line more than the meta file declares. The row's own findings
// and the number of rows one too many follow from that.
bool fold_header_count(const DeclaredMet& met, const ScanPlan& plan, const ScanTotals& totals,
                       FindingList& findings) {
  std::int64_t first_row = plan.header_lines + 1;
  int texts = 0;
  std::string names;  // the first three texts
  for (const ParameterStats& stats : totals.parameters) {
    if (stats.not_number.count == 0 || stats.not_number.first_line != first_row) continue;
    if (++texts <= 3) names += (names.empty() ? "" : ", ") + stats.first_not_number;
  }
  if (texts < 2) return false;
  const std::vector<Finding>& entries = findings.entries();
  std::size_t root = 0;
  while (root < entries.size() && (entries[root].code != "value-not-number" ||
                                   entries[root].first_line != first_row)) {
    ++root;
  }
  if (root == entries.size()) return false;
  bool one_row_more = met.observations && totals.rows == met.observations->value + 1;
  std::string keyword(catalogue_line(meta_line::kHeaderLines).keyword);
  std::int64_t declared = met.header_lines ? met.header_lines->value : plan.header_lines;
  Finding lead{.severity = Severity::kError,
               .source = Source::kMet,
               .line = first_row,
               .message = "the first data row holds text where numbers belong (" + names +
                          "): it looks like a header line; " + keyword + " is " +
                          std::to_string(declared) + ": is it " + std::to_string(declared + 1) +
                          "?",
               .code = "met-header-lines",
               .keyword = keyword,
               .count = 1,
               .first_line = first_row};
  findings.fold_into(root, std::move(lead),
                     [&](const Finding& finding) {
                       if (finding.code == "met-observations") return one_row_more;
                       return !about_meta_file_alone(finding) && finding.first_line == first_row &&
                              finding.count <= 1;
                     },
                     "the header line count");
  return true;
}

// Most data rows one field wider than the declared data columns, and the
// values read from them wrong: a column in front, such as the row names a
// data frame is written with, puts every column one to the right. That
// leads the report; the other findings stay, as they may be faults of
// their own.
bool lead_with_column_in_front(const ScanPlan& plan, const ScanTotals& totals,
                               FindingList& findings) {
  const FindingLog& wide = totals.logs[kTooManyFields];
  if (plan.data_columns == 0 || wide.entries.empty() || wide.count * 2 <= totals.rows) return false;
  // The row's own message begins with its fields: "7 fields".
  if (wide.entries.front().message != std::to_string(plan.data_columns + 1) + " fields") {
    return false;
  }
  const std::vector<Finding>& entries = findings.entries();
  std::size_t root = entries.size();
  bool values_wrong = false;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].code == "row-too-many-fields") root = i;
    values_wrong = values_wrong || (entries[i].severity == Severity::kError &&
                                    !about_meta_file_alone(entries[i]));
  }
  if (root == entries.size() || !values_wrong) return false;
  Finding lead = entries[root];
  lead.severity = Severity::kError;
  lead.cause = Cause::kDescription;
  lead.message = std::to_string(wide.count) + " of " + std::to_string(totals.rows) +
                 " data rows have " + std::to_string(plan.data_columns + 1) +
                 " fields, one more than the " + std::to_string(plan.data_columns) +
                 " data columns the meta file declares: is there a column in front, such as "
                 "row names, that puts every column one to the right?";
  findings.fold_into(root, std::move(lead), [](const Finding&) { return false; }, "");
  return true;
}

// The last header line names one column fewer than the data rows have
// fields, and the meta file assigns parameters the columns of their names:
// each row begins with a row name (as a data frame is written with its row
// names, which have no name), so every column is one to the right of its
// name. That leads; the rest stay listed.
bool lead_with_row_names(const DeclaredMet& met, const ScanPlan& plan, const ScanTotals& totals,
                         FindingList& findings) {
  const HeaderText& header = totals.header_text;
  if (header.lines.empty() || header.next_line_fields < 2) return false;
  // The first row's width holds for most rows: the meta file declares it,
  // or most rows are wider than it declares.
  bool most_as_wide = plan.data_columns == header.next_line_fields
                          ? totals.logs[kTooFewFields].count * 2 <= totals.rows
                          : totals.logs[kTooManyFields].count * 2 > totals.rows;
  if (!most_as_wide) return false;
  // R writes the row names first: "1", or text such as a date.
  const std::string& row_name = header.next_line_first_field;
  double number = 0;
  bool named_row = row_name.size() > 1 && is_quote(row_name.front());
  if (!named_row && !parse_number(row_name.data(), row_name.data() + row_name.size(), number)) {
    named_row = !row_name.empty();
  }
  if (!named_row && number != 1) return false;
  const std::vector<std::string> names = header_fields(header, header.lines.back());
  if (static_cast<int>(names.size()) != header.next_line_fields - 1) return false;
  const DeclaredParameter* first = nullptr;
  int by_name = 0;
  for (const DeclaredParameter& parameter : met.parameters) {
    if (parameter.column < 1 || parameter.column > static_cast<std::int64_t>(names.size())) continue;
    const std::string& name = names[static_cast<std::size_t>(parameter.column - 1)];
    if (!read_column_name(name).fits_line(parameter.line)) continue;
    ++by_name;
    if (!first) first = &parameter;
  }
  // One name that fits its column may be chance.
  if (by_name < 2) return false;
  const auto header_line = static_cast<std::int64_t>(header.lines.size());
  const std::string name = names[static_cast<std::size_t>(first->column - 1)];
  findings.add({.severity = Severity::kError,
                .source = Source::kMet,
                .line = header_line,
                .message = "the data rows have " + std::to_string(header.next_line_fields) +
                           " fields and the header line names " + std::to_string(names.size()) +
                           " columns: each row begins with a row name, and every column is one "
                           "to the right of its name; the meta file assigns the columns of the "
                           "names (" + std::string(first->keyword) + " column " +
                           std::to_string(first->column) + ", named " +
                           quoted_for_diagnostic(name) + ", is column " +
                           std::to_string(first->column + 1) + " of the rows): add 1 to each "
                           "column number",
                .code = "met-row-names",
                .cause = Cause::kDescription,
                .keyword = std::string(first->keyword),
                .met_column = first->column,
                .first_line = header_line,
                .leads = true});
  return true;
}

}  // namespace

void fold_consequences(const DeclaredMet& met, const ScanPlan& plan, const ScanTotals& totals,
                       FindingList& findings) {
  if (lead_with_row_names(met, plan, totals, findings)) return;
  if (fold_column_count(plan, totals, findings)) return;
  if (lead_with_column_in_front(plan, totals, findings)) return;
  fold_header_count(met, plan, totals, findings);
}

}  // namespace mkmta::check
