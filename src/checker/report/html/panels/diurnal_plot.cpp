#include "checker/report/html/panels/diurnal_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "checker/report/html/panels/panel_parts.h"
#include "checker/report/html/svg/plot_frame.h"

namespace mkmta::check::html {
namespace {

using HalfHours = std::array<std::optional<double>, DiurnalPanel::kBins>;

constexpr int kPixels = 16;  // per half hour: 768 px for the day
constexpr double kHeight = 200;

bool present(const std::optional<double>& value) { return value && std::isfinite(*value); }

// The half hour of the highest value, none when there is none.
std::optional<int> peak_of(const HalfHours& values) {
  std::optional<int> peak;
  for (int i = 0; i < DiurnalPanel::kBins; ++i) {
    if (present(values[i]) && (!peak || *values[i] > *values[*peak])) peak = i;
  }
  return peak;
}

// Through the middles of the half hours that have a value. A half hour
// without is one where no stamp fell (hourly data fills every second one),
// not a gap in the data, so the curve goes on past it. A single value is a
// stroke across its half hour.
std::string curve(const HalfHours& values, double factor, const ValueScale& y) {
  std::string d;
  int points = 0, last = 0;
  for (int i = 0; i < DiurnalPanel::kBins; ++i) {
    if (!present(values[i])) continue;
    d += (points++ == 0 ? "M" : " ") + coord((i + 0.5) * kPixels) + " " + coord(y.at(*values[i] * factor));
    last = i;
  }
  if (points == 1) {
    d = "M" + std::to_string(last * kPixels) + " " + coord(y.at(*values[last] * factor)) + "h" +
        std::to_string(kPixels);
  }
  return d;
}

std::string half_hour_text(int bin) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", bin / 2, bin % 2 * 30);
  return text;
}

}  // namespace

void write_diurnal_panel(XmlWriter& xml, const DiurnalPanel& panel) {
  xml.newline();
  xml.open("section", {{"class", "panel diurnal"}});
  xml.element("h2", "Daily cycle: " + panel.title);
  const std::optional<int> radiation_peak = peak_of(panel.radiation);
  const std::optional<int> sun_peak = peak_of(panel.cos_zenith);
  if (!radiation_peak) {
    xml.element("p", "No radiation value fell in any half hour of the day.", {{"class", "missing"}});
    xml.close();
    return;
  }
  double low = 0;
  for (const std::optional<double>& value : panel.radiation) {
    if (present(value)) low = std::min(low, *value);
  }
  const double radiation_high = *panel.radiation[*radiation_peak];
  const double sun_high = sun_peak ? *panel.cos_zenith[*sun_peak] : 0;
  const ValueScale y = value_scale(low, std::max(radiation_high, low), kHeight);
  // The sun peaks where the radiation does; with no daylight in the data,
  // at the axis' top, so its shape still shows.
  const double peak_height = radiation_high > 0 ? radiation_high : y.high;
  const double factor = sun_high > 0 ? peak_height / sun_high : 1;

  xml.element("p",
              "Mean by half hour of the local clock, against the sun computed for the site and the "
              "declared time offset. Humps apart mean a shifted clock or a wrong time offset.",
              {{"class", "note"}});
  xml.open("ul", {{"class", "legend"}});
  legend_item(xml, line_key(colour::kBlue, "2.5"), "mean radiation (W/m²)");
  legend_item(xml, line_key(colour::kOrange, "2.5", "6 3"),
              "sun: mean cosine of the zenith angle × " + readable(std::round(factor * 10) / 10));
  xml.close();

  PlotFrame frame{.left = 74, .top = 12, .width = DiurnalPanel::kBins * kPixels, .height = kHeight,
                  .right = 24, .bottom = 24};
  open_plot(xml, frame, "plot diurnal", "Daily cycle: " + panel.title);
  write_value_axis(xml, frame, y, "W/m²");
  std::vector<XTick> ticks;
  for (int hour = 0; hour <= 24; hour += 3) {
    char label[8];
    std::snprintf(label, sizeof label, "%02d:00", hour);
    ticks.push_back({hour * 2.0, label, ""});
  }
  write_x_axis(xml, frame, ticks, kPixels, "");
  xml.leaf("path", {{"class", "sun"}, {"d", curve(panel.cos_zenith, factor, y)}, {"fill", "none"},
                    {"stroke", colour::kOrange}, {"stroke-width", "2.5"}, {"stroke-dasharray", "6 3"},
                    {"stroke-linejoin", "round"}});
  xml.leaf("path", {{"class", "radiation"}, {"d", curve(panel.radiation, 1, y)}, {"fill", "none"},
                    {"stroke", colour::kBlue}, {"stroke-width", "2.5"}, {"stroke-linejoin", "round"}});
  close_plot(xml);
  std::string peaks = "The radiation peaks in the half hour from " + half_hour_text(*radiation_peak);
  peaks += sun_peak && sun_high > 0 ? ", the sun in the half hour from " + half_hour_text(*sun_peak) + "."
                                    : "; the sun does not rise in these hours.";
  xml.element("p", peaks, {{"class", "note"}});
  xml.close();
}

}  // namespace mkmta::check::html
