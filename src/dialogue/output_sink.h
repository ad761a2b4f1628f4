#pragma once

#include <ostream>
#include <string_view>

namespace mkmta {

// Where console text goes. Both operations throw RunError when the text
// cannot be delivered, so a closed or broken standard output ends the run.
class OutputSink {
 public:
  virtual ~OutputSink() = default;
  virtual void write(std::string_view text) = 0;
  // Makes everything written so far visible to the user.
  virtual void flush() = 0;
};

// Adapts any std::ostream, for in-process runs and tests.
class OstreamSink final : public OutputSink {
 public:
  explicit OstreamSink(std::ostream& out) : out_(out) {}
  void write(std::string_view text) override;
  void flush() override;

 private:
  void check();
  std::ostream& out_;
};

}  // namespace mkmta
