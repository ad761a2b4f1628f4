/*
 * Holds the whole style sheet as one compile-time string, with no functions or state. Its class
 * names, such as facts, panel, plot and findings, are a contract with the markup it is applied to:
 * renaming one on one side only raises no error, the rule just stops applying. General rules come
 * first and the print rules last, where they override earlier ones of equal weight.
 */
#pragma once

// The report page's style sheet: system fonts, a type scale, a page about
// 1000 px wide, and A4 printing that keeps each panel whole. Written into
// <style> as is, so it holds no '<' or '&' (it must read the same as HTML
// and as XML).

#include <string_view>

namespace mkmta::check::html {

// The raw string ends only at )css", so the quotes and brackets of the rules need no escaping.
// Sizes in rem follow the root element, not body, so the 10pt set for print reaches only text that
// inherits its size or uses em. The 1000px limit excludes padding: with 20px on each side the body
// can be 1040px wide. Exact colour adjustment keeps the count badges' backgrounds, which browsers
// may drop when printing.
inline constexpr std::string_view kPageStyle = R"css(
:root { color-scheme: light; }
body { margin: 0 auto; max-width: 1000px; padding: 16px 20px 40px; color: #1a1a1a; background: #fff;
  font: 16px/1.45 system-ui, -apple-system, "Segoe UI", Roboto, "Helvetica Neue", Arial, sans-serif; }
h1 { font-size: 1.6rem; line-height: 1.2; margin: 0 0 0.6rem; }
h2 { font-size: 1.2rem; line-height: 1.3; margin: 0 0 0.3rem; overflow-wrap: anywhere; }
code, .file { font-family: ui-monospace, "SF Mono", Menlo, Consolas, "DejaVu Sans Mono", monospace; font-size: 0.9em; overflow-wrap: anywhere; }
header { border-bottom: 2px solid #1a1a1a; padding-bottom: 0.8rem; margin-bottom: 1rem; }
dl.facts { display: grid; grid-template-columns: max-content 1fr; gap: 0.15rem 1rem; margin: 0 0 0.6rem; }
dl.facts dt { font-weight: 600; }
dl.facts dd { margin: 0; }
.not-declared { color: #666; font-style: italic; }
p.summary { font-size: 1.15rem; margin: 0.4rem 0 0; }
.count { display: inline-block; padding: 0 0.45em; border: 2px solid #999; border-radius: 4px; font-weight: 700; }
.count.error { background: #D55E00; border-color: #D55E00; color: #000; }
.count.warning { background: #E69F00; border-color: #E69F00; color: #000; }
section.panel { border-top: 1px solid #bbb; padding: 0.8rem 0 0.6rem; break-inside: avoid; page-break-inside: avoid; }
p.about { margin: 0 0 0.3rem; color: #444; font-size: 0.9rem; }
p.missing { margin: 0.4rem 0; padding: 0.4rem 0.6rem; border-left: 4px solid #999; background: #f4f4f4; }
ul.legend { list-style: none; margin: 0 0 0.2rem; padding: 0; font-size: 0.85rem; color: #333; }
ul.legend li { display: inline-block; margin-right: 1.1rem; white-space: nowrap; }
svg.key { vertical-align: -1px; margin-right: 0.3rem; }
svg.plot { display: block; max-width: 100%; height: auto; }
svg.plot text { font-family: system-ui, -apple-system, "Segoe UI", Roboto, Arial, sans-serif; font-size: 12px; fill: #333; }
svg.plot text.units { font-size: 11px; fill: #000; }
svg.plot text.sub { font-size: 10.5px; fill: #555; }
p.note { font-size: 0.9rem; color: #444; margin: 0.2rem 0; }
ul.findings { margin: 0.4rem 0 0; padding-left: 1.3rem; font-size: 0.9rem; }
ul.findings li { margin: 0.15rem 0; overflow-wrap: anywhere; }
ul.findings .sev { font-weight: 700; }
ul.findings li.error .sev { color: #A33F00; }
ul.findings li.warning .sev { color: #7A5200; }
ul.findings .line { font-variant-numeric: tabular-nums; color: #333; }
p.no-findings { font-size: 0.9rem; color: #555; margin: 0.3rem 0 0; }
section.other { margin-bottom: 1rem; }
@page { size: A4; margin: 12mm; }
@media print {
  body { max-width: none; padding: 0; font-size: 10pt; }
  header, section.panel, svg.plot { break-inside: avoid; page-break-inside: avoid; }
  .count { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
}
)css";

}  // namespace mkmta::check::html
