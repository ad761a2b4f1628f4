// Fuzzes mkmta-answers on one META file. Byte 0 chooses what the rest is:
//  - even: the bytes of the meta file, as they are;
//  - odd:  a meta file written by the record writer from the rest: per line
//          two bytes of value (a whole number, or tenths or hundredths for
//          real lines) and one byte choosing its units keyword and, by its
//          high bit, a plausible value instead (-901 for columns, two digits
//          elsewhere), so that well-formed files with any values come often
//          (help codes, columns used twice or above the count, values lost
//          to asterisks) and files mkmta accepts too.
//
// Checked for any bytes: no crash and no exception; status 0 or 1 (the name
// is always fine and the file always readable); a refusal writes nothing on
// standard output and says why on standard error, every line beginning
// "mkmta-answers: ", in printable ASCII; a script, given to mkmta in process
// over an empty in-memory file system, makes it end normally having written
// exactly the META file, byte for byte. The same holds under another name
// given with --name.
//
// The rest of the input is also drafted as a met file with --from-met, its
// site given with --set: a draft or a refusal, as above; mkmta takes a
// draft to its end, writing the meta file, or stops at the first answer left
// for the user, leaving at most the lines before it.
//
// The rest is also read as a station file with --write-met: a refusal that
// writes no MET, or a MET and a script that mkmta follows, whose meta file
// mkmta-check reads with MET.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/memory_files.h"
#include "answers/answers_command.h"
#include "checker/evaluation/check_run.h"
#include "checker/scan/scan_engine.h"
#include "common/exit_status.h"
#include "fuzz_support.h"
#include "metafile/catalogue.h"
#include "metafile/records/record_writer.h"
#include "run/mkmta_command.h"

namespace {

using mkmta::fuzz::require;

std::string written_file(const std::uint8_t* data, std::size_t size) {
  mkmta::test::MemoryFileSystem files;
  mkmta::MetaFile meta(files.create("written"));
  std::size_t at = 0;
  auto next = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };
  for (int line = 1; line <= mkmta::kCatalogueLines; ++line) {
    const mkmta::CatalogueLine& entry = mkmta::catalogue_line(line);
    if (entry.kind == mkmta::ValueKind::kSeparator) {
      meta.write_separator();
      continue;
    }
    auto value = static_cast<std::int16_t>(next() | (next() << 8));
    std::uint8_t choice = next();
    std::string_view units = entry.units[(choice & 0x7f) % entry.units.size()];
    if ((choice & 0x80) != 0) {
      // A plausible value: no data for a column line, two digits elsewhere.
      value = line > mkmta::meta_line::kSeparator ? -901 : static_cast<std::int16_t>(value % 100);
    }
    if (entry.kind == mkmta::ValueKind::kInteger) {
      meta.write_integer(line, value, units);
    } else {
      float scale = entry.kind == mkmta::ValueKind::kReal1 ? 10.0f : 100.0f;
      meta.write_real(line, static_cast<float>(value) / scale, units);
    }
  }
  return files.bytes("written");
}

bool each_line_is_a_diagnostic(const std::string& err) {
  std::size_t start = 0;
  while (start < err.size()) {
    if (err.compare(start, 15, "mkmta-answers: ") != 0) return false;
    std::size_t end = err.find('\n', start);
    if (end == std::string::npos) return false;
    start = end + 1;
  }
  return true;
}

// Runs mkmta-answers with `arguments`, every file read as `bytes`, and
// checks what any run must hold: answered or refused, diagnostics printable
// and each naming the program, a refusal saying why and writing nothing.
// Returns the script, or nothing when refused.
std::optional<std::string> answers_or_refusal(const std::vector<std::string>& arguments,
                                              const std::string& bytes) {
  std::ostringstream out;
  std::ostringstream err;
  mkmta::answers::FileReader reader = [&bytes](const std::string&) { return bytes; };
  int status = mkmta::answers::run_answers(arguments, out, err, reader, reader);
  require(status == mkmta::answers::kAnswersOk || status == mkmta::answers::kAnswersRefused,
          "a readable file is answered or refused");
  require(mkmta::fuzz::is_console_text(err.str()), "diagnostics are printable");
  require(each_line_is_a_diagnostic(err.str()), "every diagnostic line names the program");
  if (status != mkmta::answers::kAnswersOk) {
    require(out.str().empty(), "a refusal writes no script");
    require(!err.str().empty(), "a refusal says why");
    return std::nullopt;
  }
  return out.str();
}

// mkmta run in process on `script` over an empty in-memory file system.
int run_script(const std::string& script, mkmta::test::MemoryFileSystem& files) {
  std::istringstream in(script);
  std::ostringstream dialogue;
  std::ostringstream run_err;
  return mkmta::run_mkmta(in, dialogue, run_err, {}, files);
}

void check(const std::string& meta, const std::vector<std::string>& options,
           const std::string& name) {
  std::vector<std::string> arguments = options;
  arguments.push_back("f.mta");
  std::optional<std::string> script = answers_or_refusal(arguments, meta);
  if (!script) return;
  mkmta::test::MemoryFileSystem files;
  require(run_script(*script, files) == 0, "mkmta follows the script to its end");
  require(files.names().size() == 1 && files.names()[0] == name, "the script writes one file");
  require(files.bytes(name) == meta, "the file is written again byte for byte");
}

void check_draft(const std::string& met) {
  std::optional<std::string> script = answers_or_refusal(
      {"--from-met", "d.csv", "--set", "3=35.5", "--set", "4=-97.25", "--set", "5=300,m", "--set",
       "6=-6", "--set", "12=10,m"},
      met);
  if (!script) return;
  mkmta::test::MemoryFileSystem files;
  int run_status = run_script(*script, files);
  require(run_status == mkmta::kExitOk || run_status == mkmta::kExitBadAnswer,
          "mkmta follows a draft to its end or stops at an answer left for the user");
  require(run_status == mkmta::kExitOk ? files.names().size() == 1 : files.names().size() <= 1,
          "a draft followed to its end writes one meta file, a stopped one at most that");
  if (run_status != mkmta::kExitOk && !files.names().empty()) {
    // mkmta writes each line as it is answered: a stop leaves the lines
    // before it, never a whole meta file.
    const std::string& written = files.bytes(files.names().front());
    require(static_cast<int>(std::count(written.begin(), written.end(), '\n')) < mkmta::kCatalogueLines,
            "a draft stopped short never makes a whole meta file");
  }
}

void check_write_met(const std::string& raw) {
  std::ostringstream out;
  std::ostringstream err;
  std::optional<std::string> met;
  mkmta::answers::FileReader reader = [&raw](const std::string&) { return raw; };
  mkmta::answers::FileWriter writer = [&met](const std::string&, std::string_view bytes) { met = std::string(bytes); };
  int status = mkmta::answers::run_answers(
      {"--from-met", "r.dat", "--write-met", "m.met", "--set", "3=35.5", "--set", "4=-97.25", "--set", "5=300,m",
       "--set", "6=-6", "--set", "12=10,m"},
      out, err, reader, reader, writer);
  require(status == mkmta::answers::kAnswersOk || status == mkmta::answers::kAnswersRefused,
          "a station file is written or refused");
  require(each_line_is_a_diagnostic(err.str()), "every diagnostic line names the program");
  if (status != mkmta::answers::kAnswersOk) {
    require(!met && out.str().empty(), "a refusal writes neither MET nor a script");
    return;
  }
  require(met.has_value(), "MET is written");
  mkmta::test::MemoryFileSystem files;
  int run_status = run_script(out.str(), files);
  require(run_status == mkmta::kExitOk || run_status == mkmta::kExitBadAnswer,
          "mkmta follows the answers of MET to their end or to an answer left for the user");
  if (run_status != mkmta::kExitOk) return;
  namespace check = mkmta::check;
  check::MetSource source{"m.met", [&](const check::ScanPlan& plan) {
                            return check::scan_met_bytes(*met, plan, check::ScanOptions{});
                          }};
  check::check_meta_bytes("m.mta", files.bytes(files.names().front()), &source);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string meta = (data[0] & 1) != 0
                         ? written_file(data + 1, size - 1)
                         : std::string(reinterpret_cast<const char*>(data + 1), size - 1);
  check(meta, {}, "f.mta");
  check(meta, {"--name", "g h's.mta"}, "g h's.mta");
  check_draft(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  check_write_met(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  return 0;
}
