/*
 * Passes console text to a std::ostream and turns a failed stream state into a RunError after each
 * operation.
 */
#include "dialogue/output_sink.h"

#include "common/errors.h"

namespace mkmta {

void OstreamSink::write(std::string_view text) {
  out_.write(text.data(), static_cast<std::streamsize>(text.size()));
  check();
}

void OstreamSink::flush() {
  out_.flush();
  check();
}

void OstreamSink::check() {
  // An earlier failure that was never cleared throws too.
  if (!out_) throw RunError(kExitConsole, "standard output: write error");
}

}  // namespace mkmta
