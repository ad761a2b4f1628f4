/*
 * Turns RAW into the bytes of MET in memory, drafts the answers from those bytes and writes MET
 * last, so a refusal on the way leaves no new file. write_met_answers runs these steps and hands
 * adjust_for_copy to the drafting, to put in what only RAW can tell. It reaches files through the
 * functions passed in; write_file_whole and is_same_file do that work on the real file system.
 */
#include "answers/convert/write_met.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "answers/convert/met_copy.h"
#include "answers/convert/raw_formats.h"
#include "answers/convert/raw_table.h"
#include "answers/convert/raw_time.h"
#include "answers/convert/stated_site.h"
#include "answers/draft/draft_command.h"
#include "answers/draft/met_layout.h"
#include "common/escaped.h"
#include "common/exit_status.h"
#include "common/fd_io.h"
#include "metafile/catalogue.h"
#include "metafile/units_keywords.h"

namespace mkmta::answers {
namespace {

namespace ml = meta_line;
constexpr std::string_view kProgram = "mkmta-answers: ";

std::string default_name(const std::string& met) {
  return std::filesystem::path(met).stem().string() + ".mta";
}

void add_remark(LineAnswer& answer, const std::string& remark) {
  answer.remark += (answer.remark.empty() ? "" : "; ") + remark;
}

// Replaces the drafted remark instead of adding to it, since the value it explained is gone. When
// the statement has no units, the drafted ones stay.
void take_stated(LineAnswer& answer, const std::optional<StatedValue>& stated) {
  if (!stated) return;
  answer.value = stated->value;
  if (!stated->units.empty()) answer.units = stated->units;
  answer.remark = stated->remark;
}

// What RAW settles that MET alone does not tell: the site its header
// states, the flag written for every missing value, the zone the stamps
// state, and how MET was made.
void adjust_for_copy(AnswerSheet& sheet, const MetCopy& copy, const RawTime& time, const StatedSite& site,
                     const std::string& raw) {
  take_stated(sheet.lines[ml::kLatitude], site.latitude);
  take_stated(sheet.lines[ml::kLongitude], site.longitude);
  take_stated(sheet.lines[ml::kElevation], site.elevation);
  LineAnswer& flag = sheet.lines[ml::kMissingFlag];
  flag.value = std::string(kCopyFlag);
  flag.remark = "the flag MET holds for every missing value of " + quoted_for_diagnostic(raw);
  // A zone in the stamps outranks the offset the format defines, even when the check below does
  // not take that zone.
  if (site.offset && !time.zone_minutes) {
    take_stated(sheet.lines[ml::kTimeOffset], site.offset);
    sheet.lines[ml::kTimeOffset].units = std::string(units::kHour);
  }
  // Only whole and half hours are taken: a zone of 345 minutes leaves the drafted offset as it is.
  if (time.zone_minutes && *time.zone_minutes % 30 == 0) {
    LineAnswer& offset = sheet.lines[ml::kTimeOffset];
    double hours = *time.zone_minutes / 60.0;
    std::string text = std::to_string(hours);
    // to_string gives six decimals: 330 minutes become "5.500000", then "5.5"; -300 become
    // "-5.000000", then "-5." and, with the point dropped, "-5".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    offset.value = text;
    offset.units = std::string(units::kHour);
    offset.remark = "the zone the stamps state in " + time.how;
  }
  LineAnswer& columns = sheet.lines[ml::kDataColumns];
  std::string notes;
  for (const std::string& note : copy.notes) notes += (notes.empty() ? "" : "; ") + note;
  add_remark(columns, "from " + quoted_for_diagnostic(raw) + ": " + notes);
}

}  // namespace

int write_met_answers(const WriteMetRequest& request, const FileReader& read_raw, const FileWriter& write,
                      const SameFile& same_file, AnswerSheet& sheet, std::ostream& err) {
  const std::string label = quoted_for_diagnostic(request.raw);
  auto say = [&](const std::string& text) { err << kProgram << label << ": " << text << '\n'; };
  // Checked before RAW is read, because writing MET at the end would replace RAW.
  if (same_file(request.raw, request.met)) {
    err << kProgram << "--write-met " << quoted_for_diagnostic(request.met)
        << " names the file --from-met reads: RAW is never written; give MET another name\n";
    return kAnswersUsage;
  }
  MetBytes read = read_for_draft(request.raw, read_raw, say, err);
  if (read.status != kAnswersOk) return read.status;
  const std::string& bytes = read.bytes;
  MetCopy copy;
  RawTime time;
  MetLayout layout;
  StatedSite site;
  try {
    RawTable table = read_raw_table(bytes);
    const RawFormat* format = recognised_format(table);
    std::string renamed;
    if (format) {
      renamed = name_columns(*format, table);
      format->site(table, request.raw, site);
    }
    StatedSite lines = stated_site(table, request.raw);
    // What the recognised format found comes first; the header lines only fill the gaps. The
    // offset is not merged, as stated_site never sets one.
    for (auto part : {&StatedSite::latitude, &StatedSite::longitude, &StatedSite::elevation}) {
      if (!(site.*part)) site.*part = lines.*part;
    }
    time = read_raw_time(table);
    std::vector<std::optional<double>> missing;
    for (int column = 0; column < table.width; ++column) missing.push_back(column_missing(format, column));
    copy = write_met_copy(table, time, request.keep_columns, missing);
    if (format) {
      if (!renamed.empty()) copy.notes.insert(copy.notes.begin(), "columns named by their codes: " + renamed);
      copy.notes.insert(copy.notes.begin(), "read as " + std::string(format->name) +
                                                (format->note.empty() ? "" : " (" + std::string(format->note) + ")"));
    }
    layout = read_met_layout(std::string_view(copy.bytes));
  } catch (const MetRefusal& refusal) {
    say(std::string("refused: ") + refusal.what());
    return kAnswersRefused;
  }
  const std::string name = request.name.value_or(default_name(request.met));
  int status = draft_from_layout(layout, name, request.changes, sheet, say,
                                 [&](AnswerSheet& drafted) { adjust_for_copy(drafted, copy, time, site, request.raw); });
  if (status != kAnswersOk) return status;
  // The sheet is already drafted here, so after a failed write the returned status, not the sheet,
  // tells whether MET was written.
  try {
    write(request.met, copy.bytes);
  } catch (const UnwritableFile& error) {
    err << kProgram << error.what() << '\n';
    return kAnswersUsage;
  }
  return kAnswersOk;
}

void write_file_whole(const std::string& path, std::string_view bytes) {
  namespace fs = std::filesystem;
  auto fail = [&](const std::string& what) {
    throw UnwritableFile("cannot write " + quoted_for_diagnostic(path) + ": " + what + ": " + std::strerror(errno));
  };
  const fs::path target(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  // The temporary file shares the target's folder because rename cannot cross file systems.
  // mkstemp fills in the six X's in place.
  std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  int fd = mkstemp(temporary.data());
  if (fd < 0) fail("cannot create a temporary file beside it");
  WriteOutcome outcome = write_all(fd, bytes);
  // The bytes are forced to disk before the rename, so that after a crash the final name does not
  // stand for data that was never stored.
  bool written = outcome.error == 0 && fsync(fd) == 0;
  int error = outcome.error ? outcome.error : errno;
  if (close(fd) != 0 && written) written = false, error = errno;
  // mkstemp makes the file for its owner alone: give it the mode a new
  // file gets.
  const mode_t mask = umask(0);
  // umask can only be read by setting it, so the old mask goes straight back. With a mask of 022
  // the file gets mode 0644.
  umask(mask);
  if (written && chmod(temporary.c_str(), 0666 & ~mask) == 0 &&
      std::rename(temporary.c_str(), path.c_str()) == 0) {
    return;
  }
  // If written is still true, chmod or rename failed. The error is saved before unlink, which may
  // change errno, and put back for fail to report.
  if (written) error = errno;
  unlink(temporary.c_str());
  errno = error;
  fail("nothing was written");
}

bool is_same_file(const std::string& a, const std::string& b) {
  std::error_code code;
  // Catches two links to one existing file. The comparison of paths below serves when MET does not
  // exist yet and equivalent cannot match it.
  if (std::filesystem::equivalent(a, b, code)) return true;
  return std::filesystem::weakly_canonical(a, code) == std::filesystem::weakly_canonical(b, code) && !code;
}

}  // namespace mkmta::answers
