#include "checker/report/html/svg/svg_writer.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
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

// What std::to_chars writes with one fixed decimal, without a minus sign
// before zero: what fixed(value, 1) gave before it had a way of its own.
std::string printed_with_one_decimal(double value) {
  char text[400];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
  EXPECT_EQ(error, std::errc());
  std::string printed(text, end);
  if (printed.starts_with('-') && printed.find_first_not_of("-0.") == std::string::npos) printed.erase(0, 1);
  return printed;
}

// One decimal, rounded as std::to_chars rounds the exact binary value:
// half to even only on an exact tie (0.25, 2.5), the nearest otherwise
// (0.35 is 0.34999..., 1.55 is 1.55000...). Values worked out by hand,
// then a million from the kinds the plots hold, against std::to_chars.
TEST(SvgWriter, WritesOneDecimalAsToCharsDoes) {
  struct Case {
    double value;
    std::string expected;
  };
  const Case cases[] = {{0.25, "0.2"},   {0.75, "0.8"},  {2.5, "2.5"},     {0.35, "0.3"},
                        {1.55, "1.6"},   {1.45, "1.4"},  {0.05, "0.1"},    {-0.05, "-0.1"},
                        {-0.04, "0.0"},  {-0.0, "0.0"},  {9.95, "9.9"},    {99.95, "100.0"},
                        {-3.26, "-3.3"}, {1e14, "100000000000000.0"}, {0x1p48, "281474976710656.0"}};
  for (const Case& c : cases) EXPECT_EQ(fixed(c.value, 1), c.expected) << c.value;

  std::mt19937_64 random(20261214);
  std::uniform_real_distribution<double> wide(-1e7, 1e7);
  for (int i = 0; i < 1000000; ++i) {
    const auto whole = [&](std::int64_t span) { return static_cast<double>(static_cast<std::int64_t>(random() % (2 * span + 1)) - span); };
    double value = 0;
    if (i % 4 == 0) {
      value = wide(random);  // any
    } else if (i % 4 == 1) {
      value = whole(1000000) / 100;  // hundredths: x.x5 is rarely a tie
    } else if (i % 4 == 2) {
      value = whole(100000) / 20;  // twentieths: exact ties, and near ones
    } else {
      value = std::ldexp(wide(random), static_cast<int>(random() % 80) - 60);  // any size
    }
    ASSERT_EQ(fixed(value, 1), printed_with_one_decimal(value)) << std::hexfloat << value;
  }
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
