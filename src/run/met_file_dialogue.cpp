#include "run/met_file_dialogue.h"

#include "common/errors.h"
#include "common/escaped.h"
#include "dialogue/output_sink.h"
#include "metafile/files/file_system.h"
#include "questionnaire/columns/column_questions.h"
#include "questionnaire/lister.h"
#include "questionnaire/session.h"
#include "questionnaire/site_section.h"

namespace mkmta {
namespace {

// The first meta file's unit number; each further met file adds one.
constexpr int kFirstMetaUnit = 90;

// Names in notes that tell the user where a file is are quoted in full.
constexpr std::size_t kWholeName = kMetaFileNameLength + 1;

bool is_yes(char answer) { return answer == 'y' || answer == 'Y'; }

// The name without the blanks around it and the nulls of a name never given.
// Scanned by hand: the name is 160 characters, nearly all trailing blanks.
std::string trimmed(const std::string& name) {
  std::size_t end = name.size();
  while (end > 0 && (name[end - 1] == ' ' || name[end - 1] == '\0')) --end;
  std::size_t begin = 0;
  while (begin < end && name[begin] == ' ') ++begin;
  return name.substr(begin, end - begin);
}

}  // namespace

void report(std::ostream& err, std::string_view text) {
  err << "mkmta: " << text << '\n';
  err.flush();
}

MetFileDialogue::MetFileDialogue(std::streambuf& in, OutputSink& out, std::ostream& err,
                                 const std::vector<std::string>& meta_file_names,
                                 FileSystem& files, Terminal terminal)
    : console_(in, out, terminal), terminal_(terminal), err_(err), arguments_(meta_file_names),
      files_(files) {}

void MetFileDialogue::run() {
  console_.prompt({" Do you want to enter a new met file, yes or no?..."});
  console_.read_char(answers_.yes_no, "new met file, yes or no");
  int unit = kFirstMetaUnit;
  while (is_yes(answers_.yes_no)) {
    describe_met_file(unit);
    console_.prompt({" Do you want to enter another met file, yes or  no?..."});
    console_.read_char(answers_.yes_no, "another met file, yes or no");
    ++unit;
  }
  console_.flush();
}

std::string MetFileDialogue::backup_copy_note() const {
  std::string copy = meta_ ? meta_->previous_contents_copy() : std::string();
  if (copy.empty()) return {};
  return "the previous contents of " + quoted_for_diagnostic(meta_->name(), kWholeName) +
         " are kept in " + quoted_for_diagnostic(copy, kWholeName);
}

void MetFileDialogue::show_dialogue() {
  if (terminal_.output) console_.end_open_line();
  console_.flush();
}

void MetFileDialogue::describe_met_file(int unit) {
  registry_.clear();
  console_.notice({"", "", " Enter the name of the meta file, up to 160 characters long.",
                   "   NOTE: It must have a .mta extension.", ""});
  console_.read_chars(answers_.meta_file_name, kMetaFileNameLength, "meta file name");
  name_line_ = console_.answer_line();
  std::string name = meta_file_name(unit);
  meta_.reset();
  meta_.emplace(open(name), name, [this](const std::string& text) { warn(text); });
  console_.notice({"", "",
                   " To get help for any entry enter 8888. You will be asked about general data",
                   " and site information first.", "", ""});
  Session session{console_, answers_, registry_, *meta_};
  site_section(session);
  column_sections(session);
  // All lines are written: the backup copy is no longer needed; close now so
  // a long run holds one file at a time.
  meta_->complete();
  meta_->close();
  list_columns(console_, registry_.slots, registry_.next_slot, answers_.data_columns);
}

// The typed name; if it is blank, the next unused non-blank argument; if
// none is left, a name asked for until one is given. Only the typed name is
// kept in the answer variable.
std::string MetFileDialogue::meta_file_name(int unit) {
  std::string name = trimmed(answers_.meta_file_name);
  while (name.empty() && next_argument_ < arguments_.size()) {
    name = trimmed(arguments_[next_argument_++]);
    name_line_.clear();
  }
  while (name.empty()) {
    const std::string unit_text = "UNIT " + std::to_string(unit);
    console_.line("File name missing or blank - please enter file name");
    console_.text(unit_text + "?");
    std::string asked(kMetaFileNameLength, ' ');
    console_.read_chars(asked, kMetaFileNameLength, "meta file name for " + unit_text);
    name_line_ = console_.answer_line();
    name = trimmed(asked);
  }
  return name;
}

// The meta file `name`. When it cannot be opened and the typed name was cut
// at a slash, comma or blank, the diagnostic shows it quoted whole.
std::unique_ptr<OutputFile> MetFileDialogue::open(const std::string& name) {
  try {
    return files_.create(name);
  } catch (const RunError& error) {
    bool cut = name_line_.size() > name.size() && name_line_.starts_with(name) &&
               std::string_view("/, \t").find(name_line_[name.size()]) != std::string::npos;
    if (!cut) throw;
    std::string quoted = "'";
    for (char c : name_line_) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    quoted += "'";
    throw RunError(error.status(),
                   std::string(error.what()) +
                       "; a name ends at a slash, comma or blank unless it is quoted: " +
                       shown_for_diagnostic(quoted, 2 * kWholeName));
  }
}

void MetFileDialogue::warn(const std::string& text) {
  // A script's output is left to its buffer; on a screen the order shows.
  if (terminal_.output) show_dialogue();
  report(err_, "warning: " + text);
}

}  // namespace mkmta
