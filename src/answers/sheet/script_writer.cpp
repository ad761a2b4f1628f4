/*
 * Turns answer sheets into the text to be typed at mkmta's questions, one answer with a note per
 * line. For each sheet it writes a "y", the file name, then the catalogue lines in order, each
 * followed at once by its units or scale answer. That order has to match the order of the
 * questions, since an answer is known only by its place.
 */
#include "answers/sheet/script_writer.h"

#include "answers/sheet/line_rules.h"
#include "answers/changes/meta_file_name.h"
#include "common/special_codes.h"
#include "metafile/line_questions.h"
#include "questionnaire/columns/follow_ups.h"

namespace mkmta::answers {
namespace {

// Notes start in this column, at least two blanks after the answer.
constexpr std::size_t kNoteColumn = 14;

// Follows the note of each answer line that --set changed.
constexpr const char* kSetNote = " (set by --set)";

void add_line(std::string& script, std::string_view answer, std::string_view note) {
  script += answer;
  std::size_t used = answer.size();
  // An answer of 5 characters gets 8 blanks, so its note starts in column 14; one of 12 characters
  // gets 2, and its note starts in column 15.
  std::size_t blanks = used + 2 < kNoteColumn ? kNoteColumn - 1 - used : 2;
  script.append(blanks, ' ');
  script += note;
  script += '\n';
}

std::string value_note(int line, const LineAnswer& answer) {
  std::string note(line_question(line));
  // The comparison is on text, so the same code spelled another way would get no such note.
  if (line_rule(line).kind == AnswerKind::kColumn && answer.value == std::to_string(kNoDataCode)) {
    note += ", no data";
  }
  if (!answer.remark.empty()) note += " (" + answer.remark + ")";
  if (!answer.lost_text.empty()) {
    note += " -- LOST: the file holds " + answer.lost_text +
            "; this answer is written the same way, put the true value in its place";
  }
  if (answer.value_set) note += kSetNote;
  return note;
}

void add_sheet(std::string& script, const AnswerSheet& sheet) {
  add_line(script, typed_name(sheet.name), "meta file name");
  for (int line = 1; line <= kCatalogueLines; ++line) {
    const LineRule& rule = line_rule(line);
    // A separator line has no question, so an answer written for it would shift all later ones.
    if (rule.kind == AnswerKind::kSeparator) continue;
    const LineAnswer& answer = sheet.lines[static_cast<std::size_t>(line)];
    add_line(script, answer.value, value_note(line, answer));
    if (rule.units) {
      add_line(script, std::string(1, units_letter(*rule.units, answer.units)),
               "units: " + answer.units + (answer.units_set ? kSetNote : ""));
    } else if (rule.humidity_scale) {
      add_line(script, std::to_string(humidity_scale(answer.units)),
               "scale: " + answer.units + (answer.units_set ? kSetNote : ""));
    }
  }
}

}  // namespace

std::string write_script(std::span<const AnswerSheet> sheets) {
  std::string script;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    add_line(script, "y", i == 0 ? "describe a met file" : "describe another met file");
    add_sheet(script, sheets[i]);
  }
  add_line(script, "n", "no more met files");
  return script;
}

}  // namespace mkmta::answers
