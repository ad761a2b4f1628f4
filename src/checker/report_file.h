#pragma once

// The HTML report written to its file whole or not at all.

#include <string>
#include <string_view>

namespace mkmta::check {

// Writes `bytes` to a new file beside `name` and renames it to `name`, so
// that a failed write leaves whatever `name` held before. The file gets the
// permissions a new file gets (0666 less the umask). Throws CheckError.
void write_report_file(const std::string& name, std::string_view bytes);

// Whether `a` and `b` name one existing file.
bool same_file(const std::string& a, const std::string& b);

}  // namespace mkmta::check
