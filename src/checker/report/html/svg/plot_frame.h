#pragma once

// The frame of a plot: its <svg> with margins around the plot area, the
// value axis with its ticks, grid and units, and the x axis with its ticks.

#include <string>
#include <string_view>
#include <vector>

#include "checker/report/html/svg/axis_ticks.h"
#include "checker/report/html/svg/svg_writer.h"

namespace mkmta::check::html {

// Margins and plot area in px; the plot area's top left is (0, 0) inside.
struct PlotFrame {
  double left = 0, top = 0, width = 0, height = 0, right = 0, bottom = 0;
};

// Values onto the plot's height: `high` at 0, `low` at the bottom.
struct ValueScale {
  NiceScale nice;
  double low = 0, high = 1, height = 1;
  double at(double value) const { return (high - value) / (high - low) * height; }
};

// A scale that holds [low, high] with a little room, widened to nice
// ticks; a single value or none gets a range around it.
ValueScale value_scale(double low, double high, double height);

// <svg class="..." viewBox=...><g transform="translate(left top)">
void open_plot(XmlWriter& xml, const PlotFrame& frame, std::string_view svg_class, std::string_view label);
void close_plot(XmlWriter& xml);

// Grid lines, tick labels and, along the axis, the units.
void write_value_axis(XmlWriter& xml, const PlotFrame& frame, const ValueScale& y, std::string_view units);

// The frame's outline, tick marks and labels at tick.at * pixels; `title`
// under the right end when not empty.
void write_x_axis(XmlWriter& xml, const PlotFrame& frame, const std::vector<XTick>& ticks, double pixels,
                  std::string_view title);

}  // namespace mkmta::check::html
