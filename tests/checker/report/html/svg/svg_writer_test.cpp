#include "checker/report/html/svg/svg_writer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace mkmta::check::html {
namespace {

const std::string kReplacement = "\xEF\xBF\xBD";

TEST(SvgWriter, EscapesMarkupAndReplacesWhatXmlCannotHold) {
  struct Case {
    std::string text, expected;
  };
  const Case cases[] = {
      {"a<b&\"c\".met", "a&lt;b&amp;&quot;c&quot;.met"},
      {"it's > 2", "it&#39;s &gt; 2"},
      {"caf\xC3\xA9 \xE2\x84\x83", "caf\xC3\xA9 \xE2\x84\x83"},  // valid UTF-8 stays
      {"tab\tand\nline", "tab\tand\nline"},
      {"bell\x07", "bell" + kReplacement},                   // control character
      {"\xE9t\xE9", kReplacement + "t" + kReplacement},      // Latin-1 bytes
      {"cut \xC3", "cut " + kReplacement},                   // sequence cut short
      {"\xED\xA0\x80", kReplacement + kReplacement + kReplacement},  // a surrogate
      {"\xC0\xAF", kReplacement + kReplacement},             // overlong '/'
  };
  for (const Case& c : cases) EXPECT_EQ(escaped(c.text), c.expected) << c.text;
}

TEST(SvgWriter, WritesCoordinatesWithOneDecimalAtMost) {
  struct Case {
    double value;
    std::string expected;
  };
  const Case cases[] = {{12.34, "12.3"}, {12.0, "12"},    {0.96, "1"},   {-0.04, "0"},
                        {-3.26, "-3.3"}, {199.5, "199.5"}, {1e6, "1000000"}};
  for (const Case& c : cases) EXPECT_EQ(coord(c.value), c.expected) << c.value;
}

TEST(SvgWriter, WritesLimitsToSixDigitsForAReader) {
  struct Case {
    double value;
    std::string expected;
  };
  const Case cases[] = {{-90.14999999999998, "-90.15"}, {61.85000000000002, "61.85"}, {110000, "110000"},
                        {1e30, "1e+30"},                {0.000125, "0.000125"},      {-0.0, "0"}};
  for (const Case& c : cases) EXPECT_EQ(readable(c.value), c.expected) << c.value;
}

TEST(SvgWriter, ClosesWhatItOpensAndQuotesEscapedAttributes) {
  std::ostringstream out;
  XmlWriter xml(out);
  xml.open("p", {{"title", "x\"<y"}});
  xml.text("1 < 2");
  xml.leaf("br");
  xml.element("b", "&");
  xml.close();
  EXPECT_TRUE(xml.all_closed());
  EXPECT_EQ(out.str(), "<p title=\"x&quot;&lt;y\">1 &lt; 2<br/><b>&amp;</b></p>");
}

}  // namespace
}  // namespace mkmta::check::html
