/*
 * Turns one panel of binned series into a report section with legend, SVG plot and findings.
 * write_parameter_panel first scans the series that have values for their extremes, flagged bins
 * and spans, and from these fixes the value scale and pixel width that the drawing steps share.
 * The path builders then turn bins into SVG path data: they split the bins into runs of neighbours
 * that qualify and emit a subpath per run, so gaps stay open. Drawing order matters, since later
 * shapes cover earlier ones. Series without values get a sentence instead of a curve.
 */
#include "checker/report/html/parameter_plot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "checker/report/html/axis_ticks.h"
#include "checker/report/html/panel_parts.h"
#include "checker/report/html/plot_frame.h"

namespace mkmta::check::html {
namespace {

constexpr double kHeight = 180;  // plot area, px

struct SeriesLook {
  std::string_view envelope, line;
};

// Roles other than the three named, the empty one included, fall through to the colours of
// "minimum".
SeriesLook look_of(std::string_view role) {
  if (role == "minimum") return {colour::kSkyBlue, colour::kBlue};
  if (role == "maximum") return {colour::kPurple, colour::kPurple};
  if (role == "mean") return {colour::kGrey, colour::kBlack};
  return {colour::kSkyBlue, colour::kBlue};
}

// An empty bin, or one whose extremes are not finite, breaks the envelope and stays out of the
// value scale, so neither can put an infinite or NaN coordinate into a path.
bool drawn(const PlotBin& bin) {
  return bin.count > 0 && std::isfinite(bin.min) && std::isfinite(bin.max);
}

// Stricter than drawn: the sum can overflow to infinity while the extremes stay finite, as with
// two values of 1e308. Such a bin keeps its envelope but interrupts the mean line. Testing drawn
// first also rules out a division by a count of 0.
bool has_mean(const PlotBin& bin) {
  return drawn(bin) && std::isfinite(bin.sum / static_cast<double>(bin.count));
}

// Meant for bins that passed has_mean; it does not check the count itself.
double mean_of(const PlotBin& bin) { return bin.sum / static_cast<double>(bin.count); }

// The bins drawn: those of the axis, however many the series brings.
int bins_of(const PlotSeries& series, const PlotAxis& axis) {
  // The result bounds the unchecked indexing in the path builders and in the flag vectors, so it
  // must exceed neither the series nor the axis. A negative axis count becomes 0 before the cast
  // to an unsigned type.
  return static_cast<int>(std::min<std::size_t>(series.bins.size(), static_cast<std::size_t>(std::max(axis.bins, 0))));
}

// Each run of bins with values: along the maxima, back along the minima.
std::string envelope_path(const PlotSeries& series, int bins, const ValueScale& y, int pixels) {
  std::string d;
  const std::string step = std::to_string(pixels);
  for (int a = 0; a < bins; ++a) {
    if (!drawn(series.bins[a])) continue;
    int b = a;
    while (b + 1 < bins && drawn(series.bins[b + 1])) ++b;
    // The outline is a staircase with a step as wide as a bin. For bins 2 and 3 at 4 px it starts
    // at x 8, runs along the maxima to 16, drops to the minimum of bin 3, runs back to 12, moves
    // to the minimum of bin 2 and ends at 8, where z closes it. A bin with equal extremes has no
    // area and shows through the path's stroke.
    d += "M" + std::to_string(a * pixels) + " " + coord(y.at(series.bins[a].max)) + "h" + step;
    for (int i = a + 1; i <= b; ++i) d += "V" + coord(y.at(series.bins[i].max)) + "h" + step;
    for (int i = b; i >= a; --i) d += "V" + coord(y.at(series.bins[i].min)) + "h-" + step;
    d += "z";
    // Resumes at the end of the run; the loop's increment then moves on to the bin that ended it.
    a = b;
  }
  return d;
}

// Each run of bins with a mean, through the bins' middles; a run of one
// bin as a stroke across it.
std::string mean_path(const PlotSeries& series, int bins, const ValueScale& y, int pixels) {
  std::string d;
  for (int a = 0; a < bins; ++a) {
    if (!has_mean(series.bins[a])) continue;
    int b = a;
    while (b + 1 < bins && has_mean(series.bins[b + 1])) ++b;
    // A path with a single point would have no length to stroke, so a lone bin becomes a
    // horizontal line over its full width.
    if (a == b) {
      d += "M" + std::to_string(a * pixels) + " " + coord(y.at(mean_of(series.bins[a]))) + "h" +
           std::to_string(pixels);
    } else {
      for (int i = a; i <= b; ++i) {
        // Coordinate pairs that follow an M without a letter are read as line-to, so a space is
        // enough between points.
        d += (i == a ? "M" : " ") + coord((i + 0.5) * pixels) + " " + coord(y.at(mean_of(series.bins[i])));
      }
    }
    a = b;
  }
  return d;
}

// A mark per run of bins with flagged values, in a row above the plot,
// stretched over the run's bins; each a subpath moved from the one before.
// `shape` gives the subpath from its start, `offset` px left of the first
// bin's middle, back to it.
template <typename Shape>
std::string marks_path(const std::vector<bool>& flagged, int pixels, double offset, std::string_view row,
                       Shape shape) {
  std::string d;
  int last = -1;
  const int bins = static_cast<int>(flagged.size());
  for (int a = 0; a < bins; ++a) {
    if (!flagged[a]) continue;
    int b = a;
    while (b + 1 < bins && flagged[b + 1]) ++b;
    // The first mark is placed absolutely, later ones relative to the start of the one before,
    // because z returns the current point there. With 10 px bins, offset 3 and flags in bins 2, 3
    // and 7, the first mark starts at x 22 and the next move is 50. This is why last keeps the
    // run's first bin, and why a shape must end with z.
    if (last < 0) d += "M" + coord((a + 0.5) * pixels - offset) + " " + std::string(row);
    else d += "m" + std::to_string((a - last) * pixels) + " 0";
    // The stretch is the distance between the middles of the first and last bin, so a run of one
    // bin gives 0 and the plain mark.
    d += shape((b - a) * pixels);
    last = a;
    a = b;
  }
  return d;
}

// A downward triangle 6 px wide, flattened over a run.
std::string error_mark(int stretch) {
  if (stretch == 0) return "h6l-3 7z";
  return "h" + std::to_string(stretch + 6) + "l-3 7h-" + std::to_string(stretch) + "z";
}

// A diamond 7 px wide, from its top; a hexagon over a run.
std::string warning_mark(int stretch) {
  // Starts at the top point, which lies on the bin's middle, so it needs no offset. The mark is 8
  // px high.
  if (stretch == 0) return "l3.5 4-3.5 4-3.5-4z";
  const std::string along = std::to_string(stretch);
  return "h" + along + "l3.5 4-3.5 4h-" + along + "l-3.5-4z";
}

bool off_the_plot(const std::optional<PlotSpan>& span, const ValueScale& y) {
  // Needs the NaN checks because the negated comparison would be true for NaN limits. Touching the
  // scale's edge counts as off, in line with write_band, which draws nothing then.
  return span && !std::isnan(span->low) && !std::isnan(span->high) && !(span->low < y.high && span->high > y.low);
}

// A span wholly above or below the values drawn (values in other units
// than declared) said in words at that edge, `row` lines in.
void write_span_note(XmlWriter& xml, const std::optional<PlotSpan>& span, std::string_view name,
                     const ValueScale& y, double width, int row) {
  if (!off_the_plot(span, y)) return;
  const bool above = span->low >= y.high;
  const double at = above ? 13 + 14 * row : y.height - 5 - 14 * row;
  xml.element("text", std::string(name) + (above ? " lies above \u2191" : " lies below \u2193"),
              {{"class", "sub"}, {"x", coord(width - 4)}, {"y", coord(at)}, {"text-anchor", "end"}});
}

// The part of a span within the values drawn.
void write_band(XmlWriter& xml, const std::optional<PlotSpan>& span, const ValueScale& y, double width,
                std::string_view fill) {
  if (!span || !(span->low < y.high && span->high > y.low)) return;
  // Clipping to the scale keeps the rectangle inside the plot area, and an infinite limit simply
  // ends at the edge.
  const double top = y.at(std::min(span->high, y.high));
  const double bottom = y.at(std::max(span->low, y.low));
  xml.leaf("rect", {{"class", "band"}, {"x", "0"}, {"y", coord(top)}, {"width", coord(width)},
                    {"height", coord(bottom - top)}, {"fill", fill}});
}

std::string span_text(std::string_view name, const std::optional<PlotSpan>& span, std::string_view units) {
  // Callers must have checked that the span is set.
  return std::string(name) + " " + shortest(span->low) + " to " + shortest(span->high) + " " +
         std::string(units);
}

std::string missing_sentence(const PlotSeries& series) {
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
  // Several series that agree read like "K: minimum 10 values, 0 missing; mean 10 values, 0
  // missing". When units differ, the text starts empty and the loop names the units with each
  // series.
  std::string about = same_units && !panel.series.empty() ? units_of(panel.series[0]) : "";
  const char* separator = ", ";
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

}  // namespace

int bin_pixels(const PlotAxis& axis) {
  // Rounds down to whole pixels, so 300 bins get 2 px and fill 600 px. A count of 0 or less takes
  // the first branch and avoids dividing by zero.
  return axis.bins >= 800 || axis.bins <= 0 ? 1 : 800 / axis.bins;
}

// The number becomes part of the section's id, so it must differ between the panels of a page.
void write_parameter_panel(XmlWriter& xml, const PlotPanel& panel, const PlotAxis& axis, int number) {
  xml.newline();
  xml.open("section", {{"class", "panel"}, {"id", "panel-" + std::to_string(number)}});
  xml.element("h2", panel.title);
  write_about(xml, panel);

  // Pointers into panel.series, valid while the panel is unchanged.
  std::vector<const PlotSeries*> shown;
  for (const PlotSeries& series : panel.series) {
    if (series.values > 0) shown.push_back(&series);
  }
  if (!shown.empty()) {
    const int pixels = bin_pixels(axis);
    const double width = static_cast<double>(axis.bins) * pixels;
    double low = INFINITY, high = -INFINITY;
    std::vector<bool> errors(static_cast<std::size_t>(std::max(axis.bins, 0)));
    std::vector<bool> warnings(errors.size());
    const PlotSeries* spans = nullptr;
    for (const PlotSeries* series : shown) {
      for (std::size_t i = 0; i < static_cast<std::size_t>(bins_of(*series, axis)); ++i) {
        const PlotBin& bin = series->bins[i];
        if (drawn(bin)) low = std::min(low, bin.min), high = std::max(high, bin.max);
        // Not tied to drawn: flagged values are marked even in a bin that has no envelope.
        if (bin.flagged_errors > 0) errors[i] = true;
        if (bin.flagged_warnings > 0) warnings[i] = true;
      }
      // The first shown series with either span supplies both bands, so spans of later series are
      // not drawn.
      if (!spans && (series->hard || series->suspect)) spans = series;
    }
    // The scale follows the data alone; spans are clipped to it or noted at its edge.
    const ValueScale y = value_scale(low, high, kHeight);
    const bool any_error = std::find(errors.begin(), errors.end(), true) != errors.end();
    const bool any_warning = std::find(warnings.begin(), warnings.end(), true) != warnings.end();
    const std::string units = shown.front()->units;

    xml.open("ul", {{"class", "legend"}});
    for (const PlotSeries* series : shown) {
      const SeriesLook look = look_of(series->role);
      if (series->role.empty()) {
        legend_item(xml, band_key(look.envelope, "0.45"), "minimum to maximum per column");
        legend_item(xml, line_key(look.line, "1.5"), "mean");
      } else {
        legend_item(xml, band_and_line_key(look.envelope, look.line), series->role + ": range and mean");
      }
    }
    if (spans && spans->suspect) legend_item(xml, band_key("#dddddd", "1"), span_text("suspect span", spans->suspect, units));
    if (spans && spans->hard) legend_item(xml, band_key("#f0f0f0", "1"), span_text("hard span", spans->hard, units));
    if (any_error) legend_item(xml, error_key(), "values flagged as error");
    if (any_warning) legend_item(xml, warning_key(), "values flagged as warning");
    xml.close();

    PlotFrame frame{.left = 74, .top = 32, .width = width, .height = kHeight, .right = 44, .bottom = 36};
    open_plot(xml, frame, "plot", panel.title);
    // Hard before suspect, as the bands are opaque and the narrower one would otherwise be hidden.
    if (spans) {
      write_band(xml, spans->hard, y, width, "#f0f0f0");
      write_band(xml, spans->suspect, y, width, "#dddddd");
    }
    write_value_axis(xml, frame, y, units);
    // One tick per 100 px is requested, with at least 3 and at most 10.
    write_x_axis(xml, frame, x_ticks(axis, std::clamp(static_cast<int>(width / 100), 3, 10)), pixels,
                 axis.kind == PlotAxis::Kind::kRow ? "data row" : "");
    for (const PlotSeries* series : shown) {
      const SeriesLook look = look_of(series->role);
      xml.leaf("path", {{"class", "envelope"}, {"d", envelope_path(*series, bins_of(*series, axis), y, pixels)}, {"fill", look.envelope},
                        {"fill-opacity", "0.45"}, {"stroke", look.envelope}, {"stroke-width", "1"},
                        {"stroke-linejoin", "round"}});
    }
    // Runs after the loop over the envelopes so that the mean lines lie above them.
    for (const PlotSeries* series : shown) {
      const SeriesLook look = look_of(series->role);
      xml.leaf("path", {{"class", "mean"}, {"d", mean_path(*series, bins_of(*series, axis), y, pixels)}, {"fill", "none"},
                        {"stroke", look.line}, {"stroke-width", "1.5"}, {"stroke-linejoin", "round"}});
    }
    if (spans) {
      write_span_note(xml, spans->hard, "hard span", y, width, 0);
      write_span_note(xml, spans->suspect, "suspect span", y, width, 1);
    }
    // The error row spans y -27 to -20 and the warning row -17 to -9, both within the 32 px margin
    // above the plot.
    if (any_error) {
      xml.element("text", "error", {{"class", "sub"}, {"x", "-6"}, {"y", "-20"}, {"text-anchor", "end"}});
      xml.leaf("path", {{"class", "flag-error"}, {"d", marks_path(errors, pixels, 3, "-27", error_mark)},
                        {"fill", colour::kError}});
    }
    if (any_warning) {
      xml.element("text", "warning", {{"class", "sub"}, {"x", "-6"}, {"y", "-9"}, {"text-anchor", "end"}});
      xml.leaf("path", {{"class", "flag-warning"}, {"d", marks_path(warnings, pixels, 0, "-17", warning_mark)},
                        {"fill", colour::kWarning}});
    }
    close_plot(xml);
  }
  for (const PlotSeries& series : panel.series) {
    // Series with values were plotted above; the rest are named by role, or by keyword when the
    // role is empty, if the panel has several.
    if (series.values > 0) continue;
    std::string sentence = missing_sentence(series);
    if (panel.series.size() > 1) sentence = (series.role.empty() ? series.keyword : series.role) + ": " + sentence;
    xml.element("p", sentence, {{"class", "missing"}});
  }
  write_findings(xml, panel.findings);
  xml.close();
}

}  // namespace mkmta::check::html
