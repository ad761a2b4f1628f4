#include "run/driver.h"

#include <exception>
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

class Run {
 public:
  Run(std::streambuf& in, OutputSink& out, const std::vector<std::string>& arguments,
      FileSystem& files)
      : console_(in, out), arguments_(arguments), files_(files) {}

  void run() {
    console_.prompt({" Do you want to enter a new met file, yes or no?..."});
    console_.read_char(answers_.yes_no);
    int unit = kFirstMetaUnit;
    while (is_yes(answers_.yes_no)) {
      describe_met_file(unit);
      console_.prompt({" Do you want to enter another met file, yes or  no?..."});
      console_.read_char(answers_.yes_no);
      ++unit;
    }
    console_.flush();
  }

 private:
  void describe_met_file(int unit) {
    registry_.clear();
    console_.notice({"", "", " Enter the name of the meta file, up to 160 characters long.",
                     "   NOTE: It must have a .mta extension.", ""});
    console_.read_chars(answers_.meta_file_name, kMetaFileNameLength);
    MetaFile meta(files_.create(meta_file_name(unit)));
    console_.notice({"", "",
                     " To get help for any entry enter 8888. You will be asked about general data",
                     " and site information first.", "", ""});
    Session session{console_, answers_, registry_, meta};
    site_section(session);
    column_sections(session);
    // All lines are written; close now so a long run holds one file at a time.
    meta.close();
    list_columns(console_, registry_.slots, registry_.next_slot, answers_.data_columns);
  }

  // The typed name; if it is blank, the next unused non-blank argument; if
  // none is left, a name asked for until one is given. Only the typed name
  // is kept in the answer variable.
  std::string meta_file_name(int unit) {
    std::string name = trimmed(answers_.meta_file_name);
    while (name.empty() && next_argument_ < arguments_.size()) {
      name = trimmed(arguments_[next_argument_++]);
    }
    while (name.empty()) {
      console_.line("File name missing or blank - please enter file name");
      console_.text("UNIT " + std::to_string(unit) + "?");
      std::string asked(kMetaFileNameLength, ' ');
      console_.read_chars(asked, kMetaFileNameLength);
      name = trimmed(asked);
    }
    return name;
  }

  Console console_;
  Answers answers_;
  ColumnRegistry registry_;
  const std::vector<std::string>& arguments_;
  std::size_t next_argument_ = 0;
  FileSystem& files_;
};

// The text of --help or --version, in place of a run.
void show(OutputSink& out, std::string_view text) {
  out.write(text);
  out.flush();
}

void report(std::ostream& err, std::string_view text) {
  err << "mkmta: " << text << '\n';
  err.flush();
}

}  // namespace

int run_mkmta(std::streambuf& in, OutputSink& out, std::ostream& err,
              const std::vector<std::string>& arguments, FileSystem& files) {
  try {
    CommandLine line = parse_command_line(arguments);
    switch (line.request) {
      case CommandLine::Request::kHelp:
        show(out, usage_text());
        break;
      case CommandLine::Request::kVersion:
        show(out, version_text());
        break;
      case CommandLine::Request::kRun:
        Run(in, out, line.meta_file_names, files).run();
        break;
    }
    return kExitOk;
  } catch (const RunError& error) {
    // Show the dialogue up to the failure before the diagnostic.
    if (error.status() != kExitConsole) {
      try {
        out.flush();
      } catch (const RunError&) {
      }
    }
    report(err, error.what());
    return error.status();
  } catch (const std::exception& error) {
    report(err, std::string("internal error: ") + error.what());
    return kExitInternal;
  }
}

int run_mkmta(std::istream& in, std::ostream& out, std::ostream& err,
              const std::vector<std::string>& arguments, FileSystem& files) {
  OstreamSink sink(out);
  return run_mkmta(*in.rdbuf(), sink, err, arguments, files);
}

}  // namespace mkmta
