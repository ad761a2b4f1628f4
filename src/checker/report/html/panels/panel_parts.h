#pragma once

// Pieces every panel of the report shares: the colours and what they
// mean, the keys of a legend, and the list of findings under a panel.

#include <string>
#include <string_view>
#include <vector>

#include "checker/report/html/report_page.h"
#include "checker/report/html/svg/svg_writer.h"

namespace mkmta::check::html {

// Okabe-Ito colours, told apart by colour-blind readers too.
namespace colour {
inline constexpr std::string_view kBlack = "#000000";
inline constexpr std::string_view kOrange = "#E69F00";
inline constexpr std::string_view kSkyBlue = "#56B4E9";
inline constexpr std::string_view kGreen = "#009E73";
inline constexpr std::string_view kBlue = "#0072B2";
inline constexpr std::string_view kVermillion = "#D55E00";
inline constexpr std::string_view kPurple = "#CC79A7";
inline constexpr std::string_view kGrey = "#999999";
// Severity: vermillion downward triangles for errors, orange diamonds for
// warnings, in the plots, the legends and the findings alike.
inline constexpr std::string_view kError = kVermillion;
inline constexpr std::string_view kWarning = kOrange;
}  // namespace colour

inline constexpr std::string_view kErrorSymbol = "\u25BC";    // ▼
inline constexpr std::string_view kWarningSymbol = "\u25C6";  // ◆

// The one key of a legend: a small inline SVG of `markup` (trusted, the
// program's own) in a 18 x 12 box, then the text.
void legend_item(XmlWriter& xml, std::string_view key_markup, std::string_view text);

// Keys drawn in the 18 x 12 box.
std::string band_key(std::string_view fill, std::string_view opacity);
std::string line_key(std::string_view stroke, std::string_view width, std::string_view dash = {});
std::string band_and_line_key(std::string_view fill, std::string_view stroke);
std::string error_key();
std::string warning_key();

// "line 123", or "whole file" for line 0.
std::string line_text(std::int64_t line);

// The findings as <ul class="findings">, or a sentence when there is none.
void write_findings(XmlWriter& xml, const std::vector<PlotFinding>& findings);

// "1 value", "720 values".
std::string count_text(std::int64_t count, std::string_view one, std::string_view many);

}  // namespace mkmta::check::html
