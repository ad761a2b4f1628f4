#include "checker/report/html/report_page.h"

#include <string>
#include <string_view>

#include "checker/report/html/diurnal_plot.h"
#include "checker/report/html/page_style.h"
#include "checker/report/html/panel_parts.h"
#include "checker/report/html/parameter_plot.h"
#include "checker/report/html/svg_writer.h"

namespace mkmta::check {
namespace {

using html::XmlWriter;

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

// Where "<count> <word>" stands in the summary as a whole number: its
// start, or npos.
std::size_t count_at(std::string_view summary, std::int64_t count, std::string_view word) {
  const std::string wanted = std::to_string(count) + " " + std::string(word);
  for (std::size_t at = summary.find(wanted); at != std::string_view::npos; at = summary.find(wanted, at + 1)) {
    const bool starts_number = at == 0 || summary[at - 1] < '0' || summary[at - 1] > '9';
    if (starts_number) return at;
  }
  return std::string_view::npos;
}

// The summary with its error and warning counts as coloured badges (grey
// at 0); when the summary does not word them, the badges after it.
void write_summary(XmlWriter& xml, const ReportPage& page) {
  struct Count {
    std::int64_t count;
    std::string_view one, many, badge;
  };
  const Count counts[] = {{page.errors, "error", "errors", "count error"},
                          {page.warnings, "warning", "warnings", "count warning"}};
  xml.open("p", {{"class", "summary"}});
  std::string_view rest = page.summary;
  bool all_found = true;
  for (const Count& count : counts) {
    const std::string text = html::count_text(count.count, count.one, count.many);
    const std::size_t at = count_at(rest, count.count, count.count == 1 ? count.one : count.many);
    const std::string_view badge = count.count > 0 ? count.badge : "count";
    if (at == std::string_view::npos) {
      all_found = false;
      continue;
    }
    xml.text(rest.substr(0, at));
    xml.element("span", text, {{"class", badge}});
    rest.remove_prefix(at + text.size());
  }
  xml.text(rest);
  if (!all_found) {
    for (const Count& count : counts) {
      xml.text(" ");
      xml.element("span", html::count_text(count.count, count.one, count.many),
                  {{"class", count.count > 0 ? count.badge : "count"}});
    }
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
  int number = 0;
  for (const PlotPanel& panel : page.panels) html::write_parameter_panel(xml, panel, page.axis, ++number);
  for (const DiurnalPanel& panel : page.diurnal) html::write_diurnal_panel(xml, panel);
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
