/*
 * Streams one XHTML-style page front to back through an XmlWriter: head and style, the header with
 * facts and summary, findings that belong to no panel, then the plots. Nothing is computed about
 * the check here; the page arrives filled in, and the code decides order, wording of empty facts
 * and where badges go. Elements nest by matching open and close calls, so an early exit or a moved
 * close would shift the rest of the document into the wrong parent.
 */
#include "checker/report/html/report_page.h"

#include <string>
#include <string_view>
#include <vector>

#include "checker/report/html/panels/diurnal_plot.h"
#include "checker/report/html/page_style.h"
#include "checker/report/html/panels/panel_parts.h"
#include "checker/report/html/panels/parameter_plot.h"
#include "checker/report/html/svg/svg_writer.h"

namespace mkmta::check {
namespace {

using html::XmlWriter;

// An empty value wins over `file`: a file fact without a name also reads "not declared".
void write_fact(XmlWriter& xml, std::string_view name, const std::string& value, bool file = false) {
  xml.element("dt", name);
  if (value.empty()) {
    xml.open("dd");
    xml.element("span", "not declared", {{"class", "not-declared"}});
    xml.close();
  } else if (file) {
    xml.open("dd");
    xml.element("span", value, {{"class", "file"}});
    xml.close();
  } else {
    xml.element("dd", value);
  }
}

// Where `wanted` ("2 errors") stands in the summary from `from` on, not
// as the end of a longer number; npos when nowhere.
std::size_t count_at(std::string_view summary, std::size_t from, std::string_view wanted) {
  for (std::size_t at = summary.find(wanted, from); at != std::string_view::npos;
       at = summary.find(wanted, at + 1)) {
    // A digit just before the hit means a longer number: "2 errors" is found in "12 errors" at 1,
    // where summary[0] is '1', so the search goes on from 2.
    if (at == 0 || summary[at - 1] < '0' || summary[at - 1] > '9') return at;
  }
  return std::string_view::npos;
}

// The summary with its error and warning counts as coloured badges (grey
// at 0); when the summary does not word them in that order, the summary
// as it is and the badges after it.
void write_summary(XmlWriter& xml, const ReportPage& page) {
  struct Count {
    std::string text;
    std::string_view badge;
    std::size_t at = std::string_view::npos;
  };
  Count counts[] = {
      {html::count_text(page.errors, "error", "errors"), page.errors > 0 ? "count error" : "count"},
      {html::count_text(page.warnings, "warning", "warnings"), page.warnings > 0 ? "count warning" : "count"}};
  const std::string_view summary = page.summary;
  counts[0].at = count_at(summary, 0, counts[0].text);
  if (counts[0].at != std::string_view::npos) {
    // The warnings are sought only behind the errors' wording, so the pieces cut out below cannot
    // overlap. Without an error count this search is skipped and its `at` stays npos, which is why
    // testing counts[1] alone settles `worded`.
    counts[1].at = count_at(summary, counts[0].at + counts[0].text.size(), counts[1].text);
  }
  const bool worded = counts[1].at != std::string_view::npos;
  xml.open("p", {{"class", "summary"}});
  // `done` is how much of the summary is already written. For "0 errors, 2 warnings" it goes 0, 8,
  // 20: a badge, the text ", " from 8 to 10, a badge, and an empty rest.
  std::size_t done = 0;
  for (const Count& count : counts) {
    if (!worded) continue;
    xml.text(summary.substr(done, count.at - done));
    xml.element("span", count.text, {{"class", count.badge}});
    done = count.at + count.text.size();
  }
  // When not worded, `done` is still 0 and this writes the whole summary.
  xml.text(summary.substr(done));
  for (const Count& count : counts) {
    if (worded) break;
    // The space is left out only before the first badge of an empty summary, where there is
    // nothing to part it from.
    if (!summary.empty() || &count != &counts[0]) xml.text(" ");
    xml.element("span", count.text, {{"class", count.badge}});
  }
  xml.close();
}

void write_header(XmlWriter& xml, const ReportPage& page) {
  xml.open("header");
  xml.element("h1", "Check of " + page.meta_file);
  xml.open("dl", {{"class", "facts"}});
  write_fact(xml, "Meta file", page.meta_file, true);
  write_fact(xml, "Met file", page.met_file, true);
  write_fact(xml, "Latitude", page.latitude);
  write_fact(xml, "Longitude", page.longitude);
  write_fact(xml, "Elevation", page.elevation);
  write_fact(xml, "Time offset", page.time_offset);
  xml.close();
  write_summary(xml, page);
  xml.close();
}

}  // namespace

void write_html_report(const ReportPage& page, std::ostream& out) {
  XmlWriter xml(out);
  xml.raw("<!DOCTYPE html>\n");
  xml.open("html", {{"xmlns", "http://www.w3.org/1999/xhtml"}, {"lang", "en"}});
  xml.newline();
  xml.open("head");
  xml.leaf("meta", {{"charset", "utf-8"}});
  xml.leaf("meta", {{"name", "viewport"}, {"content", "width=device-width, initial-scale=1"}});
  xml.element("title", "mkmta-check: " + page.meta_file);
  xml.open("style");
  xml.raw(html::kPageStyle);
  xml.close();
  xml.close();
  xml.newline();
  xml.open("body");
  xml.newline();
  write_header(xml, page);
  if (!page.other_findings.empty()) {
    xml.newline();
    xml.open("section", {{"class", "other"}});
    xml.element("h2", "Findings about the meta file, the rows and the time");
    html::write_findings(xml, page.other_findings);
    xml.close();
  }
  // A radiation column's daily cycle follows its own panel; any other last.
  std::vector<bool> written(page.diurnal.size(), false);
  for (const PlotPanel& panel : page.panels) {
    html::write_parameter_panel(xml, panel, page.axis);
    for (std::size_t i = 0; i < page.diurnal.size(); ++i) {
      // A daily cycle without a keyword can't be tied to a panel; skipping it here leaves it for
      // the loop after the panels. The `written` test keeps a cycle from being drawn twice when
      // two panels hold the same keyword.
      if (written[i] || page.diurnal[i].keyword.empty()) continue;
      for (const PlotSeries& series : panel.series) {
        if (series.keyword != page.diurnal[i].keyword) continue;
        html::write_diurnal_panel(xml, page.diurnal[i]);
        written[i] = true;
        // Leaves only the loop over the series; further cycles with a matching keyword still
        // follow the same panel.
        break;
      }
    }
  }
  for (std::size_t i = 0; i < page.diurnal.size(); ++i) {
    if (!written[i]) html::write_diurnal_panel(xml, page.diurnal[i]);
  }
  if (page.panels.empty() && page.diurnal.empty()) {
    xml.element("p", "No parameter is assigned to a column, so there is nothing to plot.", {{"class", "note"}});
  }
  xml.newline();
  xml.close();
  xml.newline();
  xml.close();
  xml.newline();
}

}  // namespace mkmta::check
