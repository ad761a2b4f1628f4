/*
 * Builds the small pieces that panels put around their plots: legend entries, the SVG keys inside
 * them, wording for lines and counts, and the list of findings. The key builders return SVG
 * strings drawn for one shared 18 by 12 box, and legend_item wraps such a string in an svg element
 * of that size. write_findings picks class, symbol and word from a finding's severity.
 */
#include "checker/report/html/panels/panel_parts.h"

namespace mkmta::check::html {

void legend_item(XmlWriter& xml, std::string_view key_markup, std::string_view text) {
  xml.open("li");
  xml.open("svg", {{"class", "key"}, {"width", "18"}, {"height", "12"}, {"viewBox", "0 0 18 12"},
                   {"aria-hidden", "true"}});
  xml.raw(key_markup);
  xml.close();
  xml.text(text);
  xml.close();
}

std::string band_key(std::string_view fill, std::string_view opacity) {
  return "<rect x=\"0\" y=\"1\" width=\"18\" height=\"10\" fill=\"" + std::string(fill) +
         "\" fill-opacity=\"" + std::string(opacity) + "\" stroke=\"#666666\" stroke-width=\"0.5\"/>";
}

std::string line_key(std::string_view stroke, std::string_view width, std::string_view dash) {
  std::string key = "<path d=\"M0 6h18\" fill=\"none\" stroke=\"" + std::string(stroke) +
                    "\" stroke-width=\"" + std::string(width) + "\"";
  // Without a dash pattern the attribute is left out, which SVG draws as a solid line.
  if (!dash.empty()) key += " stroke-dasharray=\"" + std::string(dash) + "\"";
  return key + "/>";
}

std::string band_and_line_key(std::string_view fill, std::string_view stroke) {
  // The line comes second because SVG paints later shapes over earlier ones.
  return band_key(fill, "0.45") + line_key(stroke, "1.5");
}

std::string error_key() {
  return "<path d=\"M5 2h8l-4 8z\" fill=\"" + std::string(colour::kError) + "\"/>";
}

std::string warning_key() {
  return "<path d=\"M9 1l5 5-5 5-5-5z\" fill=\"" + std::string(colour::kWarning) + "\"/>";
}

std::string line_text(std::int64_t line) {
  // Zero and negative numbers both give "whole file".
  return line > 0 ? "line " + std::to_string(line) : "whole file";
}

std::string count_text(std::int64_t count, std::string_view one, std::string_view many) {
  // Only 1 takes the singular, so 0 reads "0 values".
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

void write_findings(XmlWriter& xml, const std::vector<PlotFinding>& findings) {
  if (findings.empty()) {
    xml.element("p", "No finding.", {{"class", "no-findings"}});
    return;
  }
  xml.open("ul", {{"class", "findings"}});
  for (const PlotFinding& finding : findings) {
    // A severity other than kError is shown as a warning.
    const bool error = finding.severity == Severity::kError;
    xml.newline();
    xml.open("li", {{"class", error ? "error" : "warning"}});
    xml.element("span", std::string(error ? kErrorSymbol : kWarningSymbol) + (error ? " error" : " warning"),
                {{"class", "sev"}});
    xml.text(" ");
    xml.element("span", line_text(finding.line), {{"class", "line"}});
    xml.text(": " + finding.text);
    xml.close();
  }
  xml.close();
}

}  // namespace mkmta::check::html
