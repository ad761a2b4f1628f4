#pragma once

// A small writer of XML-compatible markup for the HTML report: elements,
// quoted attributes and escaped text, every element closed, so the page
// reads alike as HTML5 and as XML. Numbers are written without locale.

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mkmta::check::html {

using Attributes = std::initializer_list<std::pair<std::string_view, std::string_view>>;

// Text made safe for an element or a quoted attribute: the markup
// characters as entities; bytes that are not valid UTF-8 and control
// characters XML forbids as U+FFFD.
std::string escaped(std::string_view text);
// The same, appended to `out`.
void append_escaped(std::string& out, std::string_view text);

// A coordinate with at most one decimal, "12.3", "12" for "12.0", never "-0".
std::string coord(double value);
// The same, appended to `out` (the plots' paths hold thousands).
void append_coord(std::string& out, double value);

// A number with `decimals` fixed decimals, never "-0".
std::string fixed(double value, int decimals);

// The shortest text that reads back as `value`: "-90", "0.5", "1e+30".
std::string shortest(double value);

// At most six significant digits, for a reader: "-90.15" for
// -90.14999999999998 (a limit converted between units), "1e+30".
std::string readable(double value);

class XmlWriter {
 public:
  explicit XmlWriter(std::ostream& out) : out_(out) {}
  XmlWriter(const XmlWriter&) = delete;
  XmlWriter& operator=(const XmlWriter&) = delete;

  // <tag a="v">, closed later by close().
  void open(std::string_view tag, Attributes attributes = {});
  // The innermost element still open.
  void close();
  // <tag a="v"/>: an SVG element or an HTML void element.
  void leaf(std::string_view tag, Attributes attributes = {});
  // <tag a="v">text</tag>
  void element(std::string_view tag, std::string_view text, Attributes attributes = {});
  void text(std::string_view text);
  // Trusted markup of the program's own (the style sheet), as is.
  void raw(std::string_view markup);
  void newline() { out_ << '\n'; }
  bool all_closed() const { return open_.empty(); }

 private:
  void start_tag(std::string_view tag, Attributes attributes);

  std::ostream& out_;
  std::vector<std::string> open_;
  std::string tag_text_;  // start_tag's, kept for its room
};

}  // namespace mkmta::check::html
