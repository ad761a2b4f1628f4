/*
 * Takes a met file from its path to a drafted answer sheet and an exit status. draft_answers reads
 * the bytes through the caller's reader, cuts them into a layout, refuses layouts whose time
 * columns a meta file cannot describe, and hands the rest to draft_from_layout, which drafts the
 * sheet, lays the changes over it and checks the result. A step that fails ends the run with its
 * status. Messages go through a callback that puts the program's and the file's names in front,
 * except for an unreadable file, whose error text goes straight to the stream.
 */
#include "answers/draft/draft_command.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "answers/changes/answer_checks.h"
#include "answers/changes/meta_file_name.h"
#include "answers/draft/time_guesses.h"
#include "met/row/line_fields.h"
#include "met/time/written_time.h"
#include "answers/draft/draft_sheet.h"
#include "answers/draft/met_layout.h"
#include "answers/sheet/line_rules.h"
#include "common/escaped.h"
#include "common/exit_status.h"

namespace mkmta::answers {
namespace {

constexpr std::string_view kProgram = "mkmta-answers: ";

// The folder and the last extension are dropped, so data/site.2012.csv gives site.2012.mta.
std::string default_name(const std::string& met) {
  return std::filesystem::path(met).stem().string() + ".mta";
}

// A met file with a month column: its day column holds the day of the
// month, and a meta file's time is the day of the year.
std::string month_refusal(const MetLayout& layout) {
  for (std::size_t i = 0; i < layout.names.size(); ++i) {
    if (!names_a_month(layout.names[i])) continue;
    return "column " + std::to_string(i + 1) + " " + quoted_for_diagnostic(layout.names[i]) +
           " holds the month, so the day is the day of the month, and a meta file's time is the day of "
           "the year: --write-met MET writes a copy of the file that a meta file can describe";
  }
  return {};
}

// A column of dates written as numbers (yyyymmdd, years 1800 to 2200):
// a meta file would take 20190101 for a number.
std::string compact_date_refusal(const MetLayout& layout) {
  for (int column = 0; column < layout.data_fields; ++column) {
    std::string first;
    // Without rows nothing could disprove a date, so the flag starts false then. Otherwise the
    // first field that fails clears it and ends the scan of this column.
    bool dates = layout.observations > 0;
    for (int row = 0; row < layout.observations && dates; ++row) {
      const std::string field = met::row_fields(layout.data_row(row))[static_cast<std::size_t>(column)];
      std::optional<met::WrittenTime> date = met::read_written_time(field, met::DayOrder::kMonthFirst);
      // 20190101 passes, with eight characters and the year 2019. One row holding -999, four
      // characters, is enough to keep the column from counting as dates.
      dates = field.size() == 8 && date && date->year >= 1800 && date->year <= 2200;
      if (row == 0) first = field;
    }
    if (!dates) continue;
    return first + " in column " + std::to_string(column + 1) +
           " is a date written as a number, and a meta file's time is year, day of the year, hour and "
           "minute: --write-met MET writes a copy of the file that a meta file can describe";
  }
  return {};
}

}  // namespace

int draft_answers(const DraftRequest& request, const FileReader& read_met, AnswerSheet& sheet,
                  std::ostream& err) {
  std::string label = quoted_for_diagnostic(request.met);
  auto say = [&](const std::string& text) { err << kProgram << label << ": " << text << '\n'; };
  MetBytes read = read_for_draft(request.met, read_met, say, err);
  if (read.status != kAnswersOk) return read.status;
  // The layout's lines are views, not copies, so these bytes have to outlive every use of the
  // layout below.
  const std::string& bytes = read.bytes;
  MetLayout layout;
  try {
    layout = read_met_layout(bytes);
  } catch (const MetRefusal& refusal) {
    say(std::string("refused: ") + refusal.what());
    return kAnswersRefused;
  }
  // Both checks run before the loop, but one message at most is said: a month column is reported
  // ahead of a compact date.
  for (const std::string& refusal : {month_refusal(layout), compact_date_refusal(layout)}) {
    if (refusal.empty()) continue;
    say("refused: " + refusal);
    return kAnswersRefused;
  }
  return draft_from_layout(layout, request.name.value_or(default_name(request.met)), request.changes, sheet, say);
}

int draft_from_layout(const MetLayout& layout, const std::string& name, const std::vector<Change>& changes,
                      AnswerSheet& sheet, const Say& say, const std::function<void(AnswerSheet&)>& adjust) {
  // Tested before the sheet is assigned, so a bad name leaves the caller's sheet as it was.
  if (std::string problem = name_problem(name); !problem.empty()) {
    say("the meta file name " + quoted_for_diagnostic(name) + " cannot be given to mkmta: " +
        problem + "; name the file with --name");
    return kAnswersUsage;
  }
  sheet = draft_sheet(layout, name);
  if (adjust) adjust(sheet);
  // The changes come after the draft and `adjust`, so they have the last word, and the checks
  // below see the sheet as changed.
  apply_changes(changes, sheet);
  // Place holders are skipped below without raising this, so a draft with questions left for the
  // user can still end in kAnswersOk.
  int status = kAnswersOk;
  for (const Problem& problem : check_answers(sheet)) {
    const LineAnswer& answer = sheet.lines[static_cast<std::size_t>(problem.line)];
    if (is_place_holder(answer.value)) continue;  // left for the user, refused on purpose
    say(described_line(problem.line) + ": " + problem.message);
    // The largest status so far is kept, so the order of the problems does not matter. The braces
    // make both arms int, as std::max needs two arguments of one type.
    status = std::max(status, answer.set() ? int{kAnswersUsage} : int{kAnswersRefused});
  }
  return status;
}

MetBytes read_for_draft(const std::string& path, const FileReader& read_met, const Say& say, std::ostream& err) {
  MetBytes read;
  try {
    read.bytes = read_met(path);
  } catch (const UnreadableFile& error) {
    err << kProgram << error.what() << '\n';
    read.status = kAnswersUsage;
    return read;
  }
  // An oversized file shows by a size above the limit, which read_met_bytes keeps visible by
  // returning one byte more. The bytes stay in the result, so callers must look at the status
  // first.
  if (read.bytes.size() > kMetFileLimit) {
    say("refused: more than " + std::to_string(kMetFileLimit) + " bytes, more than a draft reads");
    read.status = kAnswersRefused;
  }
  return read;
}

std::string read_met_bytes(const std::string& path) {
  std::error_code code;
  // The error_code overload does not throw when the path cannot be looked up; the open below then
  // reports the failure.
  if (std::filesystem::is_directory(path, code)) {
    throw UnreadableFile("cannot read " + quoted_for_diagnostic(path) + ": it is a folder");
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    throw UnreadableFile("cannot read " + quoted_for_diagnostic(path) + ": " + std::strerror(errno));
  }
  std::string bytes;
  char chunk[1 << 16];
  // The last chunk is usually short, which puts the stream in a failed state although bytes
  // arrived. The loop therefore tests gcount rather than the stream, and only bad() afterwards
  // tells a read error from the end of the file.
  while (bytes.size() <= kMetFileLimit && file.read(chunk, sizeof chunk).gcount() > 0) {
    bytes.append(chunk, static_cast<std::size_t>(file.gcount()));
  }
  if (file.bad()) {
    throw UnreadableFile("cannot read " + quoted_for_diagnostic(path) + ": " + std::strerror(errno));
  }
  // The last chunk can carry the size up to 65536 bytes past the limit. Cutting to one byte over
  // bounds the result and still lets read_for_draft see that the file is too large.
  if (bytes.size() > kMetFileLimit + 1) bytes.resize(kMetFileLimit + 1);
  return bytes;
}

}  // namespace mkmta::answers
