// Text from outside as diagnostics and reports show it: printable ASCII as
// it is, every other byte as \xNN, a quoted piece cut to its longest.

#include "common/escaped.h"

#include <gtest/gtest.h>

#include <string>

namespace mkmta {
namespace {

TEST(Escaped, PrintableAsciiStaysEveryOtherByteIsShownInHex) {
  struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"site 1.mta", "site 1.mta"},
      {" ~", " ~"},
      {"a\tb\r\n", "a\\x09b\\x0D\\x0A"},
      {std::string("\0\x1f", 2), "\\x00\\x1F"},
      {"\x7f", "\\x7F"},
      {"caf\xc3\xa9", "caf\\xC3\\xA9"},
      {"\x1b[2J", "\\x1B[2J"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(printable(c.text), c.shown) << c.shown;
    EXPECT_EQ(quoted_for_diagnostic(c.text), "'" + c.shown + "'") << c.shown;
  }
  std::string long_text(1000, 'x');
  EXPECT_EQ(printable(long_text), long_text) << "printable() shows everything";
}

TEST(Escaped, ADiagnosticCutsTheTextAfterItsLongest) {
  EXPECT_EQ(shown_for_diagnostic("abcdef", 3), "abc...");
  EXPECT_EQ(shown_for_diagnostic("abc", 3), "abc");
  // The limit counts bytes of the text, not of what shows them.
  EXPECT_EQ(shown_for_diagnostic("\x01\x02\x03\x04", 2), "\\x01\\x02...");
  EXPECT_EQ(quoted_for_diagnostic(std::string(61, 'n')), "'" + std::string(60, 'n') + "...'");
  EXPECT_EQ(quoted_for_diagnostic(std::string(60, 'n')), "'" + std::string(60, 'n') + "'");
}

}  // namespace
}  // namespace mkmta
