/*
 * Builds small report pages by hand, writes each with write_html_report into a string and compares
 * parts of that string with texts and SVG paths worked out beforehand. The page is not parsed:
 * page_text gives the whole output, and attribute_of and occurrences search it as plain text, so
 * the checks depend on the exact spelling and attribute order of the writer. Most tests start from
 * page_with_gaps and change what they are about; each has a page of its own, so they can run in
 * any order. A change to the plot's size, scale or number format shows up here as a different
 * path.
 */
#include "checker/report/html/report_page.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "checker/report/html/page_style.h"

namespace mkmta::check {
namespace {

std::string page_text(const ReportPage& page) {
  std::ostringstream out;
  write_html_report(page, out);
  return out.str();
}

// The search goes on one character after each hit, so overlapping hits would count as well.
int occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The value of the attribute `name` of the first element that has
// class="`element_class`".
std::string attribute_of(const std::string& text, const std::string& element_class, const std::string& name) {
  // The class must be the whole attribute value, and the wanted attribute must come after it in
  // the tag, since the search only runs forward. It does not stop at the end of the tag either: an
  // attribute the element lacks would be read from a later element. The texts in brackets match no
  // expected value and tell in a failure which part was not found.
  const std::size_t element = text.find("class=\"" + element_class + "\"");
  if (element == std::string::npos) return "(no element)";
  const std::size_t start = text.find(name + "=\"", element);
  if (start == std::string::npos) return "(no attribute)";
  const std::size_t from = start + name.size() + 2;
  return text.substr(from, text.find('"', from) - from);
}

PlotBin bin(double min, double max, double sum, std::int64_t count) {
  return {.count = count, .min = min, .max = max, .sum = sum};
}

// Six bins over six rows, two runs of values around a gap, means 5, 6, -,
// 5, 5: y = (15 - value) * 12 on an axis from 0 to 15, 133 px per bin.
ReportPage page_with_gaps() {
  ReportPage page;
  page.meta_file = "site.meta";
  page.met_file = "site.met";
  page.axis.bins = 6;
  PlotSeries series;
  series.keyword = "EDCS_AC_AIR_TEMPERATURE";
  series.units = "DEGREE_CELSIUS";
  // The sum of the counts below, 2 + 2 + 1 + 2. The third and the last bin are empty.
  series.values = 7;
  series.bins = {bin(0, 10, 10, 2), bin(2, 8, 12, 2), {}, bin(5, 5, 5, 1), bin(1, 9, 10, 2), {}};
  PlotPanel panel;
  panel.title = "EDCS_AC_AIR_TEMPERATURE, column 3 'T'";
  panel.series = {series};
  page.panels.push_back(panel);
  return page;
}

TEST(HtmlReport, EnvelopeAndMeanBreakAtAGap) {
  const std::string text = page_text(page_with_gaps());
  // The upper edge is drawn to the right and the lower edge back to the left. Bin 0 has its
  // maximum 10 at y 60 and its minimum 0 at y 180, bin 1 has 8 at 84 and 2 at 156. The second run
  // starts at bin 3, x = 3 * 133 = 399, with a single value of 5, so both its edges are at y 120.
  EXPECT_EQ(attribute_of(text, "envelope", "d"),
            "M0 60h133V84h133V156h-133V180h-133z"
            "M399 120h133V72h133V168h-133V120h-133z");
  // Means of 5 and 6 are at y 120 and 108. Bins 3 and 4 both have the mean 5, so no V stands
  // between their two steps.
  EXPECT_EQ(attribute_of(text, "mean", "d"), "M0 120h133V108h133M399 120h133h133");
}

TEST(HtmlReport, MarksFlaggedBinsOnlyBySeverity) {
  ReportPage page = page_with_gaps();
  // This searches the whole page, the style sheet included, so no style rule may name a flag class
  // either.
  EXPECT_EQ(occurrences(page_text(page), "flag-"), 0);

  std::vector<PlotBin>& bins = page.panels[0].series[0].bins;
  bins[0].flagged_errors = 1;
  bins[3].flagged_errors = 1;
  bins[4].flagged_errors = 2;
  bins[1].flagged_warnings = 1;
  const std::string text = page_text(page);
  // A triangle from 3 px left of a bin's middle; the next mark moved along
  // by whole bins and stretched over bins 3 and 4. A diamond from its top.
  EXPECT_EQ(attribute_of(text, "flag-error", "d"), "M63.5 -27h6l-3 7zm399 0h139l-3 7h-133z");
  // Bin 1 has its middle at 133 + 66.5 = 199.5, where the top of the diamond is.
  EXPECT_EQ(attribute_of(text, "flag-warning", "d"), "M199.5 -17l3.5 4-3.5 4-3.5-4z");
  EXPECT_EQ(attribute_of(text, "flag-error", "fill"), "#D55E00");
  EXPECT_EQ(attribute_of(text, "flag-warning", "fill"), "#E69F00");
}

TEST(HtmlReport, EscapesTextsFromTheData) {
  ReportPage page = page_with_gaps();
  page.met_file = "a<b&\"c\".met";
  page.panels[0].title = "T <column> & more";
  // A file name, a title and a finding each carry markup characters, as each is a text of its own
  // in the page.
  page.panels[0].findings = {{.severity = Severity::kError, .line = 123, .text = "value <-99> [code, data]"}};
  const std::string text = page_text(page);
  EXPECT_NE(text.find("a&lt;b&amp;&quot;c&quot;.met"), std::string::npos);
  EXPECT_NE(text.find("T &lt;column&gt; &amp; more"), std::string::npos);
  EXPECT_NE(text.find("line 123</span>: value &lt;-99&gt; [code, data]"), std::string::npos);
  // The escaped form above shows one right place; the absence of the raw form covers every other
  // place where the same text is written.
  EXPECT_EQ(text.find("a<b"), std::string::npos);
  EXPECT_EQ(text.find("<column>"), std::string::npos);
}

TEST(HtmlReport, SaysSoWhenEveryValueIsMissing) {
  struct Case {
    std::int64_t missing;
    std::string sentence;
  };
  // With neither values nor missing ones there is nothing to blame on the missing flag, so the
  // sentence is a different one.
  const Case cases[] = {{720, "All 720 values are missing (equal to the missing flag)."},
                        {0, "No value was read."}};
  for (const Case& c : cases) {
    ReportPage page = page_with_gaps();
    PlotSeries& series = page.panels[0].series[0];
    series.values = 0;
    series.missing = c.missing;
    // The bins are emptied along with the counts but stay six, to match the axis.
    series.bins.assign(6, PlotBin{});
    const std::string text = page_text(page);
    EXPECT_NE(text.find("<p class=\"missing\">" + c.sentence + "</p>"), std::string::npos) << c.missing;
    EXPECT_EQ(text.find("<svg class=\"plot\""), std::string::npos) << c.missing;
  }
}

TEST(HtmlReport, DrawsTheOtherSeriesOfAPanelBesideAMissingOne) {
  ReportPage page = page_with_gaps();
  PlotSeries minimum = page.panels[0].series[0];
  minimum.role = "minimum";
  PlotSeries maximum = minimum;
  maximum.role = "maximum";
  // The copied bins still hold values, so the single envelope expected below shows that the count
  // of the series, not its bins, decides whether it is drawn.
  maximum.values = 0;
  maximum.missing = 5;
  page.panels[0].series = {minimum, maximum};
  const std::string text = page_text(page);
  EXPECT_EQ(occurrences(text, "<section class=\"panel\">"), 1);
  EXPECT_EQ(occurrences(text, "<svg class=\"plot\""), 1);
  EXPECT_EQ(occurrences(text, "class=\"envelope\""), 1);
  EXPECT_NE(text.find("maximum: All 5 values are missing"), std::string::npos);
}

TEST(HtmlReport, DiurnalPanelDrawsRadiationAndTheSunToTheSamePeak) {
  ReportPage page;
  DiurnalPanel diurnal;
  diurnal.title = "RADIATION_SOLAR_GLOBAL, column 4 'GHI'";
  // Only even half hours get a value, as hourly data would fill them, from 80 at 06:00 up to 800
  // and back to 80 at 18:00.
  for (int i = 12; i <= 36; i += 2) diurnal.radiation[i] = 800 - 60.0 * std::abs(i - 24);  // peak 800 at 12:00
  for (int i = 12; i <= 36; ++i) diurnal.cos_zenith[i] = 0.8 - 0.06 * std::abs(i - 25);  // peak 0.8 at 12:30
  page.diurnal.push_back(diurnal);
  const std::string text = page_text(page);
  const std::size_t section = text.find("<section class=\"panel diurnal\">");
  ASSERT_NE(section, std::string::npos);
  const std::size_t svg = text.find("<svg class=\"plot diurnal\"", section);
  ASSERT_NE(svg, std::string::npos);
  // Cut down to the one drawing, so that the colours counted below cannot come from a legend or
  // the style sheet.
  const std::string plot = text.substr(svg, text.find("</svg>", svg) - svg);
  EXPECT_EQ(attribute_of(plot, "radiation", "stroke"), "#0072B2");
  EXPECT_EQ(attribute_of(plot, "radiation", "stroke-width"), "2.5");
  EXPECT_EQ(attribute_of(plot, "sun", "stroke"), "#E69F00");
  EXPECT_EQ(attribute_of(plot, "sun", "stroke-width"), "2.5");
  EXPECT_EQ(occurrences(plot, "#0072B2"), 1);
  EXPECT_EQ(occurrences(plot, "#E69F00"), 1);
  // An axis from 0 to 1000 W/m2 over 200 px: both peaks at y 40, in the
  // middles of their half hours, 16 px each.
  EXPECT_NE(attribute_of(plot, "radiation", "d").find(" 392 40 "), std::string::npos);
  // Half hour 25 has its middle at 25.5 * 16 = 408. Its cosine of 0.8 is drawn as high as the
  // radiation's 800: 200 - 800 / 1000 * 200 = 40.
  EXPECT_NE(attribute_of(plot, "sun", "d").find(" 408 40 "), std::string::npos);
  // Hourly stamps fill every second half hour: the curve goes on past the
  // empty ones, from 06:00 to 18:00.
  EXPECT_EQ(occurrences(attribute_of(plot, "radiation", "d"), "M"), 1);
  for (const char* hour : {">00:00<", ">03:00<", ">12:00<", ">21:00<", ">24:00<"}) {
    EXPECT_NE(plot.find(hour), std::string::npos) << hour;
  }
}

TEST(HtmlReport, ColoursTheCountsOfTheSummary) {
  struct Case {
    std::int64_t errors, warnings;
    std::string summary, expected;
  };
  // A count is coloured only when it is not zero. A summary without the counts, like the last one,
  // gets them added behind it, with the singular for one.
  const Case cases[] = {
      {2, 1, "2 errors, 1 warning",
       "<span class=\"count error\">2 errors</span>, <span class=\"count warning\">1 warning</span>"},
      {0, 0, "0 errors, 0 warnings", "<span class=\"count\">0 errors</span>, <span class=\"count\">0 warnings</span>"},
      {12, 2, "12 errors, 2 warnings",
       "<span class=\"count error\">12 errors</span>, <span class=\"count warning\">2 warnings</span>"},
      {1, 0, "check stopped",
       "check stopped <span class=\"count error\">1 error</span> <span class=\"count\">0 warnings</span>"},
  };
  for (const Case& c : cases) {
    ReportPage page;
    page.errors = c.errors;
    page.warnings = c.warnings;
    page.summary = c.summary;
    EXPECT_NE(page_text(page).find("<p class=\"summary\">" + c.expected + "</p>"), std::string::npos)
        << c.summary;
  }
}

TEST(HtmlReport, StandsAloneAndIsTheSameEachTime) {
  ReportPage page = page_with_gaps();
  page.panels[0].series[0].hard = PlotSpan{-90, 60};
  page.panels[0].series[0].suspect = PlotSpan{-60, 50};
  const std::string text = page_text(page);
  EXPECT_TRUE(text.starts_with("<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">"));
  EXPECT_NE(text.find("<meta charset=\"utf-8\"/>"), std::string::npos);
  EXPECT_EQ(text.find("<script"), std::string::npos);
  EXPECT_EQ(text.find("url("), std::string::npos);
  EXPECT_EQ(text.find("@import"), std::string::npos);
  // The one use allowed for an address is a namespace declaration, so the seven characters before
  // each must be xmlns=". In a page that starts as checked above, the first is at offset 29, so
  // stepping back 7 or 20 stays inside the text.
  for (std::size_t at = text.find("http"); at != std::string::npos; at = text.find("http", at + 1)) {
    EXPECT_EQ(text.substr(at - 7, 7), "xmlns=\"") << text.substr(at - 20, 60);
  }
  // A second writing of the same page must give the same bytes, so nothing like the time of day
  // may get into it.
  EXPECT_EQ(page_text(page), text);
  // The style sheet goes into <style> as is, so it reads alike as HTML and XML.
  EXPECT_EQ(html::kPageStyle.find_first_of("<&"), std::string_view::npos);
}

}  // namespace
}  // namespace mkmta::check
