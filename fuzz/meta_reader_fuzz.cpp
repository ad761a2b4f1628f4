// Fuzzes the meta file reader. Byte 0 chooses what the rest of the input is:
//  - even: the bytes of a meta file, read as they are;
//  - odd:  the answers of a complete run: four bytes of value and one byte
//          of units choice per line, turned into a meta file by the record
//          writer (values run out as zeros).
//
// Checked for any bytes: no crash and no exception; every finding lies on a
// line of the input or the one after it (never past line 62), has a short
// printable message and comes in file order; the listing stays within its
// bound and the counts match it; line counts and `complete` agree with the
// lines in the input; no errors means a complete file with every line read.
// Checked for a written file: it reads with no errors; its only warnings
// are values lost to asterisks; every value and units keyword reads back as
// the writer wrote it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "metafile/catalogue.h"
#include "metafile/records/meta_reader.h"
#include "metafile/records/record_writer.h"
#include "support/memory_files.h"

namespace {

using mkmta::fuzz::require;

// Lines in `bytes`: each ends at CR LF, a lone LF, a lone CR or the end.
int count_lines(std::string_view bytes) {
  int lines = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) {
      ++lines;
    }
  }
  bool open_line = !bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r';
  return lines + (open_line ? 1 : 0);
}

void check_any(std::string_view bytes, const mkmta::MetaDescription& meta) {
  int lines = count_lines(bytes);
  int highest = std::min(lines + 1, mkmta::kCatalogueLines + 1);
  require(meta.lines_read == std::min(lines, mkmta::kCatalogueLines), "lines read");
  require(meta.complete == (lines == mkmta::kCatalogueLines), "complete means exactly 61 lines");

  std::size_t counted = static_cast<std::size_t>(meta.errors() + meta.warnings());
  require(meta.findings.size() <= mkmta::kMaxListedFindings + 1, "the listing is bounded");
  if (counted <= mkmta::kMaxListedFindings) {
    require(meta.findings.size() == counted, "every finding is listed and counted");
  } else {
    require(meta.findings.size() == mkmta::kMaxListedFindings + 1, "the listing is full");
  }
  int last_line = 1;
  int last_column = 0;
  for (const mkmta::ReadFinding& finding : meta.findings) {
    require(finding.line >= 1 && finding.line <= highest, "a finding lies on a line of the input");
    require(finding.column >= 0, "a finding's column is 0 or more");
    require(!finding.message.empty() && finding.message.size() <= 300, "a short message");
    require(mkmta::fuzz::is_console_text(finding.message) &&
                finding.message.find('\n') == std::string::npos,
            "a message is one printable line");
    require(finding.line > last_line || (finding.line == last_line &&
                                         (finding.column == 0 || finding.column >= last_column)),
            "findings come in file order");
    last_line = finding.line;
    last_column = finding.column;
  }
  if (meta.errors() == 0) require(meta.complete, "a file without errors is complete");

  for (int n = 1; n <= mkmta::kCatalogueLines; ++n) {
    const mkmta::MetaRecord& record = meta.line(n);
    if (meta.errors() == 0) require(record.present, "a file without errors has every line");
    if (n > meta.lines_read) require(!record.present, "a line past the end is not present");
    if (record.lost) {
      require(record.present && !record.value_text.empty() &&
                  record.value_text.find_first_not_of('*') == std::string::npos,
              "a lost value is asterisks");
    }
    if (!record.units.empty()) {
      const auto& allowed = mkmta::catalogue_line(n).units;
      require(std::find(allowed.begin(), allowed.end(), record.units) != allowed.end(),
              "units read are units the line may carry");
    }
  }
}

// Takes `size` bytes off the answers, zeros once they run out.
template <typename T>
T take(std::string_view& answers) {
  unsigned char raw[sizeof(T)] = {};
  std::size_t n = std::min(sizeof(T), answers.size());
  std::memcpy(raw, answers.data(), n);
  answers.remove_prefix(n);
  T value;
  std::memcpy(&value, raw, sizeof(T));
  return value;
}

std::string_view trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos
             ? std::string_view{}
             : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void check_written(std::string_view answers) {
  // The file is written by the record writer itself, over the tests'
  // in-memory file system.
  mkmta::test::MemoryFileSystem files;
  mkmta::MetaFile writer(files.create("meta"));
  std::string fields[mkmta::kCatalogueLines + 1];
  std::string_view units_of[mkmta::kCatalogueLines + 1];
  std::int32_t integers[mkmta::kCatalogueLines + 1] = {};
  for (int n = 1; n <= mkmta::kCatalogueLines; ++n) {
    const mkmta::CatalogueLine& entry = mkmta::catalogue_line(n);
    std::size_t before = files.content("meta").size();
    if (entry.kind == mkmta::ValueKind::kSeparator) {
      writer.write_separator();
      continue;
    }
    auto bits = take<std::uint32_t>(answers);
    auto choice = take<std::uint8_t>(answers);
    std::string_view units = entry.units[choice % entry.units.size()];
    int width = mkmta::field_width(entry, units);
    if (entry.kind == mkmta::ValueKind::kInteger) {
      std::int32_t value;
      std::memcpy(&value, &bits, sizeof value);
      integers[n] = value;
      writer.write_integer(n, value, units);
    } else {
      float value;
      std::memcpy(&value, &bits, sizeof value);
      writer.write_real(n, value, units);
    }
    std::string_view record = std::string_view(files.content("meta")).substr(before);
    int end = mkmta::field_end_column(entry.kind);
    fields[n] = std::string(trimmed(record.substr(end - width, width)));
    units_of[n] = units;
  }
  writer.close();
  const std::string& file = files.content("meta");

  mkmta::MetaDescription meta = mkmta::read_meta_file(file);
  check_any(file, meta);
  require(meta.complete && meta.errors() == 0, "a written file reads without errors");
  for (const mkmta::ReadFinding& finding : meta.findings) {
    require(finding.message.rfind("value lost", 0) == 0, "the only warnings are lost values");
  }
  for (int n = 1; n <= mkmta::kCatalogueLines; ++n) {
    if (n == mkmta::meta_line::kSeparator) continue;
    const mkmta::MetaRecord& record = meta.line(n);
    require(record.value_text == fields[n], "the value text reads back");
    require(record.units == units_of[n], "the units keyword reads back");
    bool asterisks = fields[n].find_first_not_of('*') == std::string::npos;
    require(record.lost == asterisks, "asterisks and only they are a lost value");
    if (!record.lost && mkmta::catalogue_line(n).kind == mkmta::ValueKind::kInteger) {
      require(record.integer == integers[n], "an integer reads back");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) {
    check_written(rest);
  } else {
    check_any(rest, mkmta::read_meta_file(rest));
  }
  return 0;
}
