#pragma once

// Reads a meta file back into a typed description and reports every place
// where it departs from the record layout. The catalogue drives the reading:
// keywords, value kinds, field widths and units keywords all come from it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "metafile/catalogue.h"

namespace mkmta {

enum class Severity { kError, kWarning };

struct ReadFinding {
  Severity severity;
  int line;    // from 1; one past the last line for a file that ends early or goes on
  int column;  // from 1; 0 means the whole line
  std::string message;
  std::string_view code = {};  // stable, short: "meta-line-end"
};

struct MetaRecord {
  bool present = false;      // the line exists in the file and its layout was understood
  bool lost = false;         // the value field is all asterisks: the value did not fit
  std::string value_text;    // the field's text without the blanks around it
  std::int64_t integer = 0;  // integer lines: the value
  double real = 0;           // real lines: the value as written
  std::string units;         // the units keyword, when it is one the line may carry
};

// At most this many findings are listed; one more line then says how many
// were left out. The counts below include them all.
inline constexpr std::size_t kMaxListedFindings = 100;

struct MetaDescription {
  std::array<MetaRecord, kCatalogueLines + 1> lines;  // index = line number, [0] unused
  int lines_read = 0;                 // lines present (a last line without its line end counts)
  bool complete = false;              // all 61 lines present and nothing after them
  std::vector<ReadFinding> findings;  // in file order
  int error_count = 0;                // every error found, listed or not
  int warning_count = 0;

  int errors() const { return error_count; }
  int warnings() const { return warning_count; }
  // Line `number` (1 to 61); std::out_of_range for any other number.
  const MetaRecord& line(int number) const;
  // The line was understood and its value was not lost.
  bool has_value(int number) const;
};

// Never throws for bad input: every fault becomes a finding.
MetaDescription read_meta_file(std::string_view bytes);

// "line 5, character 52: error: ..." ("line 5: ..." for the whole line).
std::string format_finding(const ReadFinding& finding);

}  // namespace mkmta
