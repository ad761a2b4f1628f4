/*
 * Takes mkmta-answers from its arguments to an exit status. The arguments become a CommandLine
 * whose option combinations are already checked, and run_answers then takes one of three paths:
 * convert a raw met file, draft from a met file, or answer the META files through MetaAnswers. The
 * path taken fills AnswerSheets and yields a status, and the script goes to `out` only if that
 * status is kAnswersOk. For a META, the sheet as read must first pass the checks and the
 * comparison with the file's bytes; the --set changes are applied after that and the result is
 * checked again.
 */
#include "answers/answers_command.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "answers/changes/answer_checks.h"
#include "answers/convert/write_met.h"
#include "answers/draft/draft_command.h"
#include "answers/sheet/from_meta_file.h"
#include "answers/sheet/line_rules.h"
#include "answers/sheet/lost_values.h"
#include "answers/changes/meta_file_name.h"
#include "answers/sheet/script_writer.h"
#include "answers/changes/set_option.h"
#include "common/escaped.h"
#include "common/program_options.h"
#include "common/usage_error.h"
#include "common/version.h"
#include "metafile/files/meta_file_bytes.h"
#include "metafile/records/meta_reader.h"
#include "metafile/records/overflow_warning.h"

namespace mkmta::answers {
namespace {

constexpr std::string_view kProgram = "mkmta-answers: ";

// The first line is also printed alone after a usage error, so it has to make sense without the
// rest and end in a newline.
constexpr std::string_view kUsage =
    "usage: mkmta-answers [--name NEWNAME] [--set KEY=VALUE[,UNITS]]... META...\n"
    "       mkmta-answers --from-met DATA [--write-met MET [--keep-columns]] [--name NEWNAME]\n"
    "                     [--set KEY=VALUE[,UNITS]]...\n"
    "Writes to standard output the answers that make mkmta write each META again,\n"
    "or with --from-met a draft of the answers that describe the met file DATA.\n"
    "  --write-met MET        read DATA as a station writes it (dates as text,\n"
    "                         missing markers, text columns) and write MET, a copy\n"
    "                         a meta file can describe; the answers describe MET\n"
    "  --keep-columns         with --write-met, also write the columns of numbers\n"
    "                         whose names name no parameter\n"
    "  --name NEWNAME         the meta file name to give mkmta instead of META\n"
    "  --set KEY=VALUE        answer VALUE for the line KEY: a line number, 1 to 61,\n"
    "                         or the line's keyword (EDCS_AC_AIR_TEMPERATURE)\n"
    "  --set KEY=VALUE,UNITS  the same with other units: a letter of the line's\n"
    "                         units question or a units keyword (or 1 or 2, the\n"
    "                         relative humidity scale)\n"
    "  --set KEY=,UNITS       other units, the same value\n"
    "--name and --set take a single META. --help shows this, --version the version.\n"
    "Example: mkmta-answers --set EDCS_AC_AIR_TEMPERATURE=7 site.mta | mkmta >/dev/null\n";

struct CommandLine {
  Request request = Request::kRun;
  // Without a value, a META keeps its own path as the name given to mkmta.
  std::optional<std::string> name;
  // In command line order, which matters because a later change of a line wins.
  std::vector<Change> changes;
  std::vector<std::string> metas;
  std::optional<std::string> from_met;  // --from-met DATA
  std::optional<std::string> write_met;  // --write-met MET
  bool keep_columns = false;
};

// The value of an option given as "--opt VALUE" or "--opt=VALUE".
std::string option_value(const std::vector<std::string>& arguments, std::size_t& i,
                         std::string_view option) {
  const std::string& argument = arguments[i];
  // The size test comes first, so the character after the option exists when it is read.
  // "--name=a.mta" gives "a.mta", and "--name=" gives an empty value rather than taking the next
  // argument.
  if (argument.size() > option.size() && argument[option.size()] == '=') {
    return argument.substr(option.size() + 1);
  }
  if (i + 1 >= arguments.size()) throw UsageError(std::string(option) + " needs a value");
  // Advancing the caller's index consumes the value, so that it is not read again as an operand or
  // an option. The value is taken even if it starts with dashes.
  return arguments[++i];
}

// True for the bare option or the option followed by "=". A longer word such as "--names" does not
// match "--name", because the character after the prefix is "s".
bool is_option(const std::string& argument, std::string_view option) {
  return argument == option ||
         (argument.starts_with(option) && argument[option.size()] == '=');
}

// The option arguments[i]: --name or --set.
void read_option(const std::vector<std::string>& arguments, std::size_t& i, CommandLine& line) {
  const std::string& argument = arguments[i];
  if (is_option(argument, "--name")) {
    if (line.name) throw UsageError("--name is given twice");
    line.name = option_value(arguments, i, "--name");
    // Checked while parsing, so a bad --name ends the run before any file is read.
    std::string problem = name_problem(*line.name);
    if (!problem.empty()) {
      throw UsageError("--name " + quoted_for_diagnostic(*line.name) + ": " + problem);
    }
  } else if (is_option(argument, "--from-met")) {
    if (line.from_met) throw UsageError("--from-met is given twice");
    line.from_met = option_value(arguments, i, "--from-met");
  } else if (is_option(argument, "--write-met")) {
    if (line.write_met) throw UsageError("--write-met is given twice");
    line.write_met = option_value(arguments, i, "--write-met");
  } else if (argument == "--keep-columns") {
    line.keep_columns = true;
  } else if (is_option(argument, "--set")) {
    line.changes.push_back(parse_change(option_value(arguments, i, "--set")));
  } else {
    throw UsageError("unknown option " + quoted_for_diagnostic(argument));
  }
}

CommandLine parse_command_line(const std::vector<std::string>& arguments) {
  CommandLine line;
  // Both readers write into `line` by reference. The option reader also gets the index by
  // reference, so that option_value can step over a separate value.
  OptionReaders readers{
      .operand = [&](const std::string& argument) { line.metas.push_back(argument); },
      .option = [&](std::size_t& i) { read_option(arguments, i, line); },
  };
  line.request = read_options(arguments, readers);
  // Help and version requests leave before the checks below, so "--help" works without a META.
  if (line.request != Request::kRun) return line;
  // run_answers relies on this rule: it dereferences from_met whenever write_met is set.
  if ((line.write_met || line.keep_columns) && !line.from_met) {
    throw UsageError(std::string(line.write_met ? "--write-met" : "--keep-columns") +
                     " goes with --from-met DATA");
  }
  if (line.keep_columns && !line.write_met) throw UsageError("--keep-columns goes with --write-met MET");
  // Returns before the META checks, since this mode needs no META and describes one met file, to
  // which --name and --set may both apply.
  if (line.from_met) {
    if (!line.metas.empty()) throw UsageError("--from-met DATA takes no META file");
    return line;
  }
  if (line.metas.empty()) throw UsageError("no META file given");
  if (line.metas.size() > 1 && (line.name || !line.changes.empty())) {
    throw UsageError(
        "--name and --set change a single meta file, and " + std::to_string(line.metas.size()) +
        " META files are given: every one would get the same name or the same change; run "
        "mkmta-answers once for each file to change");
  }
  // Looks for each path among those before it, compared as text. With a, b, a the third search
  // covers a and b and stops at position 0 instead of its end, position 2, so the path is a
  // repeat; for the first path the range is empty and nothing is found.
  for (std::size_t i = 0; i < line.metas.size(); ++i) {
    if (std::find(line.metas.begin(), line.metas.begin() + static_cast<long>(i),
                  line.metas[i]) != line.metas.begin() + static_cast<long>(i)) {
      throw UsageError(quoted_for_diagnostic(line.metas[i]) +
                       " is given twice: mkmta would write that file twice in one run");
    }
  }
  return line;
}

// " (a time step over 99.9 hours cannot be described by a meta file)" where
// no value of the line in its units fits.
std::string beyond_note(int line, std::string_view units) {
  // An empty result stays empty, so callers can append the note to a message without testing it.
  std::string beyond = beyond_the_meta_file(line, units);
  return beyond.empty() ? beyond : " (" + beyond + ")";
}

std::string where(const Problem& problem) {
  std::string text = "line " + std::to_string(problem.line);
  // A column of 0 means that the problem has no character position.
  if (problem.column > 0) text += ", character " + std::to_string(problem.column);
  return text;
}

// Answers one META file, or says on `err` why not.
class MetaAnswers {
 public:
  MetaAnswers(const CommandLine& command, std::ostream& err) : command_(command), err_(err) {}

  // The status for `path`; on success `sheet` holds its answers.
  int answer(const std::string& path, const FileReader& read_file, AnswerSheet& sheet) {
    // Set before anything can fail, because say and refuse put it in front of their messages.
    label_ = quoted_for_diagnostic(path);
    std::string bytes;
    try {
      bytes = read_file(path);
    } catch (const UnreadableFile& error) {
      err_ << kProgram << error.what() << '\n';
      return kAnswersUsage;
    }
    // Tested before parsing, so an oversized file is refused without going through read_meta_file.
    if (bytes.size() > kMetaFileLimit) {
      return refuse("more than " + std::to_string(kMetaFileLimit) +
                    " bytes: not a meta file, which has " + std::to_string(kCatalogueLines) +
                    " short lines");
    }
    MetaDescription description = read_meta_file(bytes);
    // Findings below error severity neither stop the file nor get printed. With errors, the
    // findings are listed first, then one closing reason chosen by how many lines were read: none,
    // fewer than the catalogue has, or enough lines with wrong content.
    if (description.errors() > 0) {
      for (const ReadFinding& finding : description.findings) {
        if (finding.severity == Severity::kError) say(format_finding(finding));
      }
      if (description.lines_read == 0) return refuse("the file is empty");
      if (description.lines_read < kCatalogueLines) {
        return refuse("the file ends after line " + std::to_string(description.lines_read) +
                      ", as only a run of mkmta that ended early leaves it");
      }
      return refuse("not a meta file as mkmta writes it");
    }
    std::string name = command_.name.value_or(path);
    // A name from --name passed this same test in read_option, so a problem found here concerns
    // the path, and the message suggests --name.
    std::string problem = name_problem(name);
    if (!problem.empty()) {
      say("cannot be given to mkmta as the meta file name: " + problem +
          "; name the file with --name");
      return kAnswersUsage;
    }
    sheet = sheet_from(description, name);
    // The lost values are filled in the copy, while `sheet` stays as read. Changes are thus
    // applied to the unfilled sheet, and the second call of checked fills what is lost with those
    // changes in place.
    AnswerSheet as_read = sheet;
    Problems problems = checked(as_read);
    // The comparison with the file's bytes runs only on answers that passed the checks, and it
    // needs the filled copy, as a lost value has no answer before that.
    if (problems.empty()) problems = lines_not_rebuilt(bytes, as_read);
    if (!problems.empty()) {
      for (const Problem& p : problems) say(where(p) + ": " + p.message);
      return refuse("mkmta could not have written the file as it stands");
    }
    if (command_.changes.empty()) {
      // Without changes the filled copy has already been checked, so it is the result.
      sheet = as_read;
    } else {
      apply_changes(command_.changes, sheet);
      problems = checked(sheet);
      for (const Problem& p : problems) say_changed(p);
      if (!problems.empty()) return kAnswersUsage;
      warn_asterisks(sheet);
    }
    warn_lost(sheet);
    return kAnswersOk;
  }

 private:
  static Problems checked(AnswerSheet& sheet) {
    // Filling comes first so that check_answers judges the values the script will hold. It
    // modifies the caller's sheet, and the problems of both steps are returned together.
    Problems problems = fill_lost_values(sheet);
    Problems refused = check_answers(sheet);
    problems.insert(problems.end(), refused.begin(), refused.end());
    return problems;
  }

  void say(const std::string& text) { err_ << kProgram << label_ << ": " << text << '\n'; }

  int refuse(const std::string& why) {
    say("refused: " + why);
    return kAnswersRefused;
  }

  // The last change of `line`, or null if there is none. The search runs to the end because a
  // later --set wins: after two for one line, messages quote the second.
  const Change* change_of(int line) const {
    const Change* found = nullptr;
    for (const Change& change : command_.changes) {
      if (change.line == line) found = &change;
    }
    return found;
  }

  // A problem can fall on a line without its own --set, for instance a column line that conflicts
  // with a changed data column count. It is then reported under the file's label instead of a
  // setting.
  void say_changed(const Problem& problem) {
    if (const Change* change = change_of(problem.line)) {
      err_ << kProgram << "--set " << printable(change->setting) << ": "
           << described_line(problem.line) << ": " << problem.message << '\n';
    } else {
      say("after the changes, " + described_line(problem.line) + ": " + problem.message);
    }
  }

  // Must run after the fill, since it quotes the value chosen for the script. It only warns: the
  // status stays kAnswersOk.
  void warn_lost(const AnswerSheet& sheet) {
    for (int line = 1; line <= kCatalogueLines; ++line) {
      const LineAnswer& answer = sheet.lines[static_cast<std::size_t>(line)];
      if (answer.lost_text.empty()) continue;
      err_ << kProgram << "warning: " << label_ << ": " << described_line(line)
           << ": the value was lost (" << answer.lost_text << "); the script answers "
           << answer.value << ", which mkmta writes as " << answer.lost_text
           << " again; give the true value with --set " << line << "=VALUE"
           << beyond_note(line, answer.units) << "\n";
    }
  }

  void warn_asterisks(const AnswerSheet& sheet) {
    for (int line : lines_written_lost(sheet)) {
      const Change* change = change_of(line);
      // The message quotes the setting and its value, so a line whose last change gives units
      // alone, or that has no change, is passed over.
      if (!change || !change->value) continue;
      err_ << kProgram << "warning: --set " << printable(change->setting) << ": " << *change->value
           << " does not fit the value field of " << described_line(line)
           << ": mkmta will write asterisks"
           << beyond_note(line, sheet.lines[static_cast<std::size_t>(line)].units) << "\n";
    }
  }

  // Held by reference, like the error stream, so both must outlive this object.
  const CommandLine& command_;
  std::ostream& err_;
  std::string label_;
};

}  // namespace

// Reads met files with the same reader as META files.
int run_answers(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                const FileReader& read_file) {
  return run_answers(arguments, out, err, read_file, read_file);
}

int run_answers(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                const FileReader& read_file, const FileReader& read_met) {
  return run_answers(arguments, out, err, read_file, read_met, write_file_whole);
}

int run_answers(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                const FileReader& read_file, const FileReader& read_met, const FileWriter& write_met) {
  CommandLine command;
  try {
    command = parse_command_line(arguments);
  } catch (const UsageError& error) {
    // The message may quote arguments, so it passes through printable before reaching the
    // terminal.
    err << kProgram << printable(error.what()) << '\n'
        << kUsage.substr(0, kUsage.find('\n') + 1);
    return kAnswersUsage;
  }
  if (command.request != Request::kRun) {
    std::string text = command.request == Request::kHelp ? std::string(kUsage)
                                                         : version_text("mkmta-answers");
    return show_text(out, text) ? kAnswersOk : kAnswersUsage;
  }
  // Sized once, with one sheet per META in command line order; --from-met needs a single sheet.
  std::vector<AnswerSheet> sheets(command.from_met ? 1 : command.metas.size());
  int status = kAnswersOk;
  // Tested before from_met, which is also set in this case; the other order would draft from DATA
  // and write no MET.
  if (command.write_met) {
    status = write_met_answers({.raw = *command.from_met,
                                .met = *command.write_met,
                                .name = command.name,
                                .changes = command.changes,
                                .keep_columns = command.keep_columns},
                               read_met, write_met, is_same_file, sheets.front(), err);
  } else if (command.from_met) {
    status = draft_answers({.met = *command.from_met, .name = command.name, .changes = command.changes},
                           read_met, sheets.front(), err);
  } else {
    MetaAnswers meta_answers(command, err);
    for (std::size_t i = 0; i < command.metas.size(); ++i) {
      // A failed META does not stop the loop, so one run reports on all of them, and the maximum
      // keeps a later success from hiding an earlier failure.
      status = std::max(status, meta_answers.answer(command.metas[i], read_file, sheets[i]));
    }
  }
  // One failure withholds the whole script, so a mkmta reading from the pipe is not given answers
  // for just some of the files.
  if (status != kAnswersOk) return status;
  out << write_script(sheets);
  // Flushing forces buffered text out, so that a write error such as a full disk shows in the
  // stream state tested next.
  out.flush();
  if (!out) {
    err << kProgram << "cannot write the answers to standard output\n";
    return kAnswersUsage;
  }
  return kAnswersOk;
}

}  // namespace mkmta::answers
