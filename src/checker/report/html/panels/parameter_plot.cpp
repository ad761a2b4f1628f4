/*
 * Writes the report section of one parameter panel: heading, units and counts, legend, SVG plot,
 * sentences for series without values, and findings. write_parameter_panel lets view_of gather the
 * value scale, pixel width, spans and flagged bins of the series that have values into one
 * PanelView. write_legend and write_plot then both read that view, so the keys match the drawing;
 * they run after view_of and only when it found a series to show. The view points into the panel's
 * series, so the panel must outlive it.
 */
#include "checker/report/html/panels/parameter_plot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "checker/report/html/svg/axis_ticks.h"
#include "checker/report/html/panels/panel_parts.h"
#include "checker/report/html/svg/plot_frame.h"
#include "checker/report/html/svg/plot_paths.h"

namespace mkmta::check::html {
namespace {

constexpr double kHeight = 180;  // plot area, px
// The spans as greys, the suspect one darker: the colours stay for the data
// and the severities.
constexpr std::string_view kHardFill = "#f0f0f0";
constexpr std::string_view kSuspectFill = "#dddddd";

struct SeriesLook {
  std::string_view envelope, line;
};

// An empty or unknown role gets the same look as "minimum". The maximum uses one colour for both
// parts; its mean line still stands out because the envelope is filled at 0.45 opacity.
SeriesLook look_of(std::string_view role) {
  if (role == "minimum") return {colour::kSkyBlue, colour::kBlue};
  if (role == "maximum") return {colour::kPurple, colour::kPurple};
  if (role == "mean") return {colour::kGrey, colour::kBlack};
  return {colour::kSkyBlue, colour::kBlue};
}

// The bins drawn: those of the axis, however many the series brings.
int bins_of(const PlotSeries& series, const PlotAxis& axis) {
  // The axis count is raised to 0 before the cast, since a negative int would turn into a huge
  // size_t and the limit would be lost. 400 bins on an axis of 365 give 365.
  return static_cast<int>(std::min<std::size_t>(series.bins.size(), static_cast<std::size_t>(std::max(axis.bins, 0))));
}

bool off_the_plot(const std::optional<PlotSpan>& span, const ValueScale& y) {
  // The overlap test is strict, so a span that merely touches the edge of the scale counts as off
  // the plot: with values drawn from 0 to 30, a span of 30 to 50 is off. The NaN checks are needed
  // because comparisons with NaN are false, and the negation would otherwise report such a span as
  // off.
  return span && !std::isnan(span->low) && !std::isnan(span->high) && !(span->low < y.high && span->high > y.low);
}

// A span wholly above or below the values drawn (values in other units
// than declared) said in words at that edge, `row` lines in.
void write_span_note(XmlWriter& xml, const std::optional<PlotSpan>& span, std::string_view name,
                     const ValueScale& y, double width, int row) {
  if (!off_the_plot(span, y)) return;
  const bool above = span->low >= y.high;
  // Text baselines 14 px apart keep two notes at the same edge from overlapping: at the top, row 0
  // sits at 13 and row 1 at 27. At the bottom the rows count upwards instead.
  const double at = above ? 13 + 14 * row : y.height - 5 - 14 * row;
  xml.element("text", std::string(name) + (above ? " lies above \u2191" : " lies below \u2193"),
              {{"class", "sub"}, {"x", coord(width - 4)}, {"y", coord(at)}, {"text-anchor", "end"}});
}

// The part of a span within the values drawn.
void write_band(XmlWriter& xml, const std::optional<PlotSpan>& span, const ValueScale& y, double width,
                std::string_view fill) {
  // A NaN limit fails the comparison and draws nothing. Past this test the clipped span has a
  // positive extent, and as SVG's y grows downwards, the higher value gives the rectangle's top.
  if (!span || !(span->low < y.high && span->high > y.low)) return;
  const double top = y.at(std::min(span->high, y.high));
  const double bottom = y.at(std::max(span->low, y.low));
  xml.leaf("rect", {{"class", "band"}, {"x", "0"}, {"y", coord(top)}, {"width", coord(width)},
                    {"height", coord(bottom - top)}, {"fill", fill}});
}

std::string span_text(std::string_view name, const std::optional<PlotSpan>& span, std::string_view units) {
  // The span is dereferenced unchecked, so callers test it first.
  return std::string(name) + " " + readable(span->low) + " to " + readable(span->high) + " " +
         std::string(units);
}

std::string missing_sentence(const PlotSeries& series) {
  // The wording holds only for a series with no values, which is the case it is called for; "All
  // 12 values" would be untrue otherwise.
  if (series.missing == 0) return "No value was read.";
  if (series.missing == 1) return "The one value is missing (equal to the missing flag).";
  return "All " + std::to_string(series.missing) + " values are missing (equal to the missing flag).";
}

// "DEGREE_CELSIUS, 8760 values, 0 missing"; for a panel of several series
// the units once when they agree, then each role's counts.
void write_about(XmlWriter& xml, const PlotPanel& panel) {
  const auto units_of = [](const PlotSeries& series) {
    return series.units.empty() ? std::string("no units declared") : series.units;
  };
  bool same_units = true;
  for (const PlotSeries& series : panel.series) same_units = same_units && series.units == panel.series[0].units;
  std::string about = same_units && !panel.series.empty() ? units_of(panel.series[0]) : "";
  const char* separator = ", ";
  // The first separator depends on what is already in the text: after the units of one series a
  // comma, after units shared by several a colon, and nothing when units differ, because the text
  // is then still empty. From the second series on it is a semicolon.
  if (panel.series.size() > 1) separator = same_units ? ": " : "";
  for (const PlotSeries& series : panel.series) {
    about += separator;
    separator = "; ";
    if (!series.role.empty()) about += series.role + " ";
    if (!same_units) about += units_of(series) + ", ";
    about += count_text(series.values, "value", "values") + ", " + std::to_string(series.missing) + " missing";
  }
  xml.element("p", about, {{"class", "about"}});
}

// What a panel's plot draws, gathered from its series.
struct PanelView {
  std::vector<const PlotSeries*> shown;  // those with values
  const PlotSeries* spans = nullptr;     // the first with a span
  std::string units;
  std::vector<bool> errors, warnings;    // bins with flagged values
  bool any_error = false, any_warning = false;
  int pixels = 1;
  double width = 0;
  ValueScale y;
};

// Works in one pass over the shown series, so scale, flags and spans come from the same bins. With
// no series shown it returns early and leaves width and scale at their defaults, so the caller
// checks shown before using them.
PanelView view_of(const PlotPanel& panel, const PlotAxis& axis) {
  PanelView view;
  for (const PlotSeries& series : panel.series) {
    if (series.values > 0) view.shown.push_back(&series);
  }
  if (view.shown.empty()) return view;
  view.units = view.shown.front()->units;
  view.pixels = bin_pixels(axis);
  view.width = static_cast<double>(std::max(axis.bins, 0)) * view.pixels;
  view.errors.assign(static_cast<std::size_t>(std::max(axis.bins, 0)), false);
  view.warnings = view.errors;
  // Starting from the opposite infinities lets the first drawn bin set both limits. Spans do not
  // take part, so a wide hard span cannot flatten the curve; it is clipped by write_band or put in
  // words by write_span_note.
  double low = INFINITY, high = -INFINITY;
  for (const PlotSeries* series : view.shown) {
    for (int i = 0; i < bins_of(*series, axis); ++i) {
      const PlotBin& bin = series->bins[static_cast<std::size_t>(i)];
      if (drawn(bin)) low = std::min(low, bin.min), high = std::max(high, bin.max);
      // Flags are read whether or not the bin is drawn, so a bin without an envelope can still
      // carry a mark. Series share these vectors, so a mark says that at least one of them is
      // flagged there.
      if (bin.flagged_errors > 0) view.errors[static_cast<std::size_t>(i)] = view.any_error = true;
      if (bin.flagged_warnings > 0) view.warnings[static_cast<std::size_t>(i)] = view.any_warning = true;
    }
    if (!view.spans && (series->hard || series->suspect)) view.spans = series;
  }
  view.y = value_scale(low, high, kHeight);
  return view;
}

void write_legend(XmlWriter& xml, const PanelView& view) {
  xml.open("ul", {{"class", "legend"}});
  for (const PlotSeries* series : view.shown) {
    const SeriesLook look = look_of(series->role);
    // Without a role the envelope and the line get a key each; with a role one combined key keeps
    // a panel of several series short. The 0.45 matches the envelope's fill opacity in write_plot.
    if (series->role.empty()) {
      legend_item(xml, band_key(look.envelope, "0.45"), "minimum to maximum per column");
      legend_item(xml, line_key(look.line, "1.5"), "mean");
    } else {
      legend_item(xml, band_and_line_key(look.envelope, look.line), series->role + ": range and mean");
    }
  }
  if (view.spans && view.spans->suspect) {
    legend_item(xml, band_key(kSuspectFill, "1"), span_text("suspect span", view.spans->suspect, view.units));
  }
  if (view.spans && view.spans->hard) {
    legend_item(xml, band_key(kHardFill, "1"), span_text("hard span", view.spans->hard, view.units));
  }
  if (view.any_error) legend_item(xml, error_key(), "values flagged as error");
  if (view.any_warning) legend_item(xml, warning_key(), "values flagged as warning");
  xml.close();
}

// Bands, axes, envelopes, means, then what must stay on top: the notes of
// spans off the plot and the rows of flagged bins above it.
void write_plot(XmlWriter& xml, const PanelView& view, const PlotAxis& axis, std::string_view title) {
  const PlotFrame frame{.left = 74, .top = 32, .width = view.width, .height = kHeight, .right = 44, .bottom = 36};
  open_plot(xml, frame, "plot", title);
  // The hard span is painted first, so that a suspect span lying within it stays visible on top.
  if (view.spans) {
    write_band(xml, view.spans->hard, view.y, view.width, kHardFill);
    write_band(xml, view.spans->suspect, view.y, view.width, kSuspectFill);
  }
  write_value_axis(xml, frame, view.y, view.units);
  // Asks for about one tick per 100 px, kept between 3 and 10: a plot 730 px wide asks for 7.
  write_x_axis(xml, frame, x_ticks(axis, std::clamp(static_cast<int>(view.width / 100), 3, 10)), view.pixels,
               axis.kind == PlotAxis::Kind::kRow ? "data row" : "");
  for (const PlotSeries* series : view.shown) {
    const SeriesLook look = look_of(series->role);
    xml.leaf("path", {{"class", "envelope"}, {"d", envelope_path(*series, bins_of(*series, axis), view.y, view.pixels)},
                      {"fill", look.envelope}, {"fill-opacity", "0.45"}, {"stroke", look.envelope},
                      {"stroke-width", "1"}, {"stroke-linejoin", "round"}});
  }
  // A second loop, so that no series' envelope covers the mean line of another.
  for (const PlotSeries* series : view.shown) {
    xml.leaf("path", {{"class", "mean"}, {"d", mean_path(*series, bins_of(*series, axis), view.y, view.pixels)},
                      {"fill", "none"}, {"stroke", look_of(series->role).line}, {"stroke-width", "1.5"},
                      {"stroke-linejoin", "round"}});
  }
  if (view.spans) {
    write_span_note(xml, view.spans->hard, "hard span", view.y, view.width, 0);
    write_span_note(xml, view.spans->suspect, "suspect span", view.y, view.width, 1);
  }
  // The marks have negative y, above the plot area and inside the frame's top margin of 32 px.
  // Errors start at -27 and warnings at -17, so the two rows do not overlap.
  if (view.any_error) {
    xml.element("text", "error", {{"class", "sub"}, {"x", "-6"}, {"y", "-20"}, {"text-anchor", "end"}});
    xml.leaf("path", {{"class", "flag-error"}, {"d", marks_path(view.errors, view.pixels, 3, "-27", error_mark)},
                      {"fill", colour::kError}});
  }
  if (view.any_warning) {
    xml.element("text", "warning", {{"class", "sub"}, {"x", "-6"}, {"y", "-9"}, {"text-anchor", "end"}});
    xml.leaf("path", {{"class", "flag-warning"},
                      {"d", marks_path(view.warnings, view.pixels, 0, "-17", warning_mark)},
                      {"fill", colour::kWarning}});
  }
  close_plot(xml);
}

}  // namespace

int bin_pixels(const PlotAxis& axis) {
  // Integer division rounds down: 365 bins get 2 px and a plot of 730 px, 500 bins get 1 px. From
  // 800 bins on the plot grows by a pixel per bin. The test for 0 or fewer also guards the
  // division.
  return axis.bins >= 800 || axis.bins <= 0 ? 1 : 800 / axis.bins;
}

void write_parameter_panel(XmlWriter& xml, const PlotPanel& panel, const PlotAxis& axis) {
  xml.newline();
  xml.open("section", {{"class", "panel"}});
  xml.element("h2", panel.title);
  write_about(xml, panel);
  const PanelView view = view_of(panel, axis);
  if (!view.shown.empty()) {
    write_legend(xml, view);
    write_plot(xml, view, axis, panel.title);
  }
  for (const PlotSeries& series : panel.series) {
    // The complement of the test in view_of: a series is either plotted or explained by a sentence
    // here. In a panel of several, the role or else the keyword tells which one is meant.
    if (series.values > 0) continue;
    std::string sentence = missing_sentence(series);
    if (panel.series.size() > 1) sentence = (series.role.empty() ? series.keyword : series.role) + ": " + sentence;
    xml.element("p", sentence, {{"class", "missing"}});
  }
  write_findings(xml, panel.findings);
  xml.close();
}

}  // namespace mkmta::check::html
