#include "run/driver.h"

#include <exception>
#include <optional>
#include <string_view>

#include "metafile/file_system.h"
#include "metafile/record_writer.h"
#include "questionnaire/column_questions.h"
#include "questionnaire/lister.h"
#include "questionnaire/session.h"
#include "questionnaire/site_section.h"
#include "run/command_line.h"
#include "common/errors.h"
#include "dialogue/output_sink.h"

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

void report(std::ostream& err, std::string_view text) {
  err << "mkmta: " << text << '\n';
  err.flush();
}

class Run {
 public:
  Run(std::streambuf& in, OutputSink& out, std::ostream& err,
      const std::vector<std::string>& arguments, FileSystem& files, Terminal terminal)
      : console_(in, out, terminal), terminal_(terminal), err_(err), arguments_(arguments),
        files_(files) {}

  void run() {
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

  // Where the previous contents of a meta file that this run cut off and did
  // not complete are kept, or empty.
  std::string previous_contents_note() const {
    std::string copy = meta_ ? meta_->previous_contents_copy() : std::string();
    if (copy.empty()) return {};
    return "the previous contents of " + quoted_for_diagnostic(meta_->name(), kWholeName) +
           " are kept in " + quoted_for_diagnostic(copy, kWholeName);
  }

  // Shows the dialogue so far, before a warning or diagnostic; on a screen,
  // from the start of a line.
  void show_dialogue() {
    if (terminal_.output) console_.end_open_line();
    console_.flush();
  }

 private:
  void describe_met_file(int unit) {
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
    // All lines are written: the copy of older contents is no longer needed;
    // close now so a long run holds one file at a time.
    meta_->complete();
    meta_->close();
    list_columns(console_, registry_.slots, registry_.next_slot, answers_.data_columns);
  }

  // The typed name; if it is blank, the next unused non-blank argument; if
  // none is left, a name asked for until one is given. Only the typed name
  // is kept in the answer variable.
  std::string meta_file_name(int unit) {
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

  // The meta file `name`. When it cannot be opened and the typed name was
  // cut at a slash, comma or blank, the diagnostic shows it quoted whole.
  std::unique_ptr<OutputFile> open(const std::string& name) {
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

  void warn(const std::string& text) {
    // A script's output is left to its buffer; on a screen the order shows.
    if (terminal_.output) show_dialogue();
    report(err_, "warning: " + text);
  }

  Console console_;
  Terminal terminal_;
  std::ostream& err_;
  Answers answers_;
  ColumnRegistry registry_;
  const std::vector<std::string>& arguments_;
  std::size_t next_argument_ = 0;
  FileSystem& files_;
  std::optional<MetaFile> meta_;  // the meta file of the current met file
  std::string name_line_;  // the input line the typed meta file name came from
};

// The text of --help or --version, in place of a run.
void show(OutputSink& out, std::string_view text) {
  out.write(text);
  out.flush();
}

}  // namespace

int run_mkmta(std::streambuf& in, OutputSink& out, std::ostream& err,
              const std::vector<std::string>& arguments, FileSystem& files, Terminal terminal) {
  CommandLine line = parse_command_line(arguments);
  Run run(in, out, err, line.meta_file_names, files, terminal);
  try {
    switch (line.request) {
      case CommandLine::Request::kHelp:
        show(out, usage_text());
        break;
      case CommandLine::Request::kVersion:
        show(out, version_text());
        break;
      case CommandLine::Request::kRun:
        run.run();
        break;
    }
    return kExitOk;
  } catch (const RunError& error) {
    // Show the dialogue up to the failure before the diagnostic.
    if (error.status() != kExitConsole) {
      try {
        run.show_dialogue();
      } catch (const RunError&) {
      }
    }
    report(err, error.what());
    std::string note = run.previous_contents_note();
    if (!note.empty()) report(err, note);
    return error.status();
  } catch (const std::exception& error) {
    report(err, std::string("internal error: ") + error.what());
    return kExitInternal;
  }
}

int run_mkmta(std::istream& in, std::ostream& out, std::ostream& err,
              const std::vector<std::string>& arguments, FileSystem& files, Terminal terminal) {
  OstreamSink sink(out);
  return run_mkmta(*in.rdbuf(), sink, err, arguments, files, terminal);
}

}  // namespace mkmta
