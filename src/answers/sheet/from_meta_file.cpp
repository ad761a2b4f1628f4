/*
 * Goes both ways between a meta file and the answers that produce it. sheet_from() turns parsed
 * records into typed answers, and rebuilt_meta_file() feeds such answers to the MetaFile writer
 * and keeps the text in a string. The two checks work on that rebuilt text, so lost values have to
 * be filled in before either is called: sheet_from() leaves them empty.
 */
#include "answers/sheet/from_meta_file.h"

#include <memory>
#include <vector>

#include "answers/sheet/line_rules.h"
#include "answers/sheet/typed_answer.h"
#include "common/special_codes.h"
#include "metafile/files/file_system.h"
#include "metafile/records/meta_reader.h"
#include "metafile/records/record_writer.h"

namespace mkmta::answers {
namespace {

// A meta file kept in a string.
class StringFile final : public OutputFile {
 public:
  // Holds only a reference: the string has to outlive the MetaFile that is given this object.
  explicit StringFile(std::string& bytes) : bytes_(bytes) {}
  void write(std::string_view line) override { bytes_.append(line); }
  void close() override {}

 private:
  std::string& bytes_;
};

// The lines of a meta file without their CR LF.
std::vector<std::string_view> split_lines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  // A closing CR LF adds no empty last line, as nothing is left after it: "a\r\nb\r\n" gives two
  // lines. Text after the last CR LF still counts as a line.
  while (!bytes.empty()) {
    std::size_t end = bytes.find("\r\n");
    lines.push_back(bytes.substr(0, end));
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 2);
  }
  return lines;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The field of `text`, a record of catalogue line `line` carrying `units`.
std::string_view field_of(std::string_view text, int line, std::string_view units) {
  const CatalogueLine& entry = catalogue_line(line);
  auto width = static_cast<std::size_t>(field_width(entry, units));
  auto end = static_cast<std::size_t>(field_end_column(entry.kind));
  // The field ends at a fixed column and grows to the left with its width. A record too short to
  // reach that column, such as a line the file does not have, gives an empty field.
  if (text.size() < end) return {};
  return text.substr(end - width, width);
}

}  // namespace

AnswerSheet sheet_from(const MetaDescription& description, const std::string& name) {
  AnswerSheet sheet;
  sheet.name = name;
  for (int line = 1; line <= kCatalogueLines; ++line) {
    if (line_rule(line).kind == AnswerKind::kSeparator) continue;
    const MetaRecord& record = description.line(line);
    LineAnswer& answer = sheet.lines[line];
    answer.units = record.units;
    if (record.lost) {
      // The value stays empty and the asterisks go to lost_text, which is how fill_lost_values()
      // finds the lines it must fill.
      answer.lost_text = record.value_text;
      continue;
    }
    answer.value = record.value_text;
    TypedAnswer typed = typed_answer(line, answer.value);
    if (!is_integer_answer(line_rule(line).kind) && typed.readable &&
        typed.real == kHelpCodeReal) {
      // One more decimal digit keeps the value off the help code and rounds
      // back to the text written.
      answer.value += "1";
      answer.remark = record.value_text + " in the file; " + record.value_text +
                      " itself would ask for help";
    }
  }
  return sheet;
}

std::string rebuilt_meta_file(const AnswerSheet& sheet) {
  std::string bytes;
  MetaFile meta(std::make_unique<StringFile>(bytes));
  for (int line = 1; line <= kCatalogueLines; ++line) {
    const LineAnswer& answer = sheet.lines[line];
    AnswerKind kind = line_rule(line).kind;
    if (kind == AnswerKind::kSeparator) {
      meta.write_separator();
      continue;
    }
    // typed_answer() picks the integer or the real member by the same is_integer_answer() test as
    // the branch below, so the member read is the one it set.
    TypedAnswer typed = typed_answer(line, answer.value);
    if (is_integer_answer(kind)) {
      meta.write_integer(line, typed.integer, answer.units);
    } else {
      meta.write_real(line, typed.real, answer.units);
    }
  }
  return bytes;
}

Problems lines_not_rebuilt(std::string_view original, const AnswerSheet& sheet) {
  std::string rebuilt = rebuilt_meta_file(sheet);
  std::vector<std::string_view> want = split_lines(original);
  std::vector<std::string_view> got = split_lines(rebuilt);
  Problems problems;
  for (std::size_t i = 0; i < got.size(); ++i) {
    // A line the original lacks compares as empty text, so it is reported from column 1.
    std::string_view from_file = i < want.size() ? want[i] : std::string_view();
    if (from_file == got[i]) continue;
    std::size_t at = 0;
    while (at < from_file.size() && at < got[i].size() && from_file[at] == got[i][at]) ++at;
    int line = static_cast<int>(i) + 1;
    const LineAnswer& answer = sheet.lines[static_cast<std::size_t>(line)];
    // When one line is the start of the other, the column is the one just past the shorter: "ab"
    // against "abc" gives 3.
    problems.push_back(
        {line, static_cast<int>(at) + 1,
         "the value field holds " + quoted(field_of(from_file, line, answer.units)) +
             ", but mkmta writes the answer " + answer.value + " as " +
             quoted(field_of(got[i], line, answer.units)) +
             ": the file was not written by mkmta as it stands"});
  }
  return problems;
}

std::vector<int> lines_written_lost(const AnswerSheet& sheet) {
  std::string rebuilt = rebuilt_meta_file(sheet);
  std::vector<std::string_view> lines = split_lines(rebuilt);
  std::vector<int> lost;
  // Positions in the rebuilt text serve as catalogue line numbers, which relies on each catalogue
  // line being written as exactly one line.
  for (int line = 1; line <= static_cast<int>(lines.size()); ++line) {
    if (line_rule(line).kind == AnswerKind::kSeparator) continue;
    std::string_view field = field_of(lines[static_cast<std::size_t>(line - 1)], line,
                                      sheet.lines[static_cast<std::size_t>(line)].units);
    if (field.find_first_not_of('*') == std::string_view::npos) lost.push_back(line);
  }
  return lost;
}

}  // namespace mkmta::answers
