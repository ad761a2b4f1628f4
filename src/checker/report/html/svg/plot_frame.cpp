/*
 * Draws what surrounds a plot's data. value_scale turns a range of values into a scale with nice
 * ends; open_plot starts the svg and a group shifted by the margins, so whatever is written until
 * close_plot counts from the plot area's top left corner. The two axis writers belong between
 * those calls: margins are reached with negative coordinates or ones beyond the frame's height.
 */
#include "checker/report/html/svg/plot_frame.h"

#include <algorithm>
#include <cmath>

namespace mkmta::check::html {

ValueScale value_scale(double low, double high, double height) {
  // Also the way out for a series without values, whose minimum and maximum still stand at plus
  // and minus infinity.
  if (!std::isfinite(low) || !std::isfinite(high) || low > high) low = 0, high = 1;
  double room = (high - low) * 0.04;
  // A constant 20 gets room 0.4, an axis from about 19.6 to 20.4 before rounding to nice ends.
  // Without room, low and high would coincide and `at` would divide by 0.
  if (room == 0) room = low == 0 ? 1 : std::abs(low) * 0.02;  // one value: a narrow axis around it
  // The room does not cross 0: values all at or above 0 (radiation,
  // rain) sit on an axis from 0.
  const double padded_low = low >= 0 && low - room < 0 ? 0 : low - room;
  // The mirror case: values all at or below 0 end at 0. For 2 to 900 the room is 35.92, so the low
  // end stops at 0, the high end is 935.92, and nice_scale makes it 0 to 1000 by 200.
  double padded_high = high <= 0 && high + room > 0 ? 0 : high + room;
  // With only zeros both clamps apply and leave 0 to 0; this opens it to 0 to 1.
  if (!(padded_low < padded_high)) padded_high = padded_low + 1;  // all 0
  ValueScale scale;
  scale.nice = nice_scale(padded_low, padded_high);
  // The scale takes the widened ends, not the padded ones, so the outermost ticks lie exactly on
  // the frame's edges.
  scale.low = scale.nice.low;
  scale.high = scale.nice.high;
  scale.height = height;
  return scale;
}

void open_plot(XmlWriter& xml, const PlotFrame& frame, std::string_view svg_class, std::string_view label) {
  const std::string width = coord(frame.left + frame.width + frame.right);
  const std::string height = coord(frame.top + frame.height + frame.bottom);
  xml.newline();
  xml.open("svg", {{"class", svg_class}, {"xmlns", "http://www.w3.org/2000/svg"},
                   {"width", width}, {"height", height}, {"viewBox", "0 0 " + width + " " + height},
                   {"role", "img"}, {"aria-label", label}});
  // Leaves two elements open, the svg and this group; close_plot closes both.
  xml.open("g", {{"transform", "translate(" + coord(frame.left) + " " + coord(frame.top) + ")"}});
}

void close_plot(XmlWriter& xml) {
  xml.close();
  xml.close();
}

void write_value_axis(XmlWriter& xml, const PlotFrame& frame, const ValueScale& y, std::string_view units) {
  std::string grid;
  for (double tick : y.nice.ticks) grid += "M0 " + coord(y.at(tick)) + "h" + coord(frame.width);
  xml.leaf("path", {{"class", "grid"}, {"d", grid}, {"fill", "none"}, {"stroke", "#c8c8c8"},
                    {"stroke-width", "0.6"}});
  for (double tick : y.nice.ticks) {
    // y is the text's baseline; 4 px lower, the digits sit about centred on their grid line.
    xml.element("text", tick_label(tick, y.nice.step),
                {{"x", "-6"}, {"y", coord(y.at(tick) + 4)}, {"text-anchor", "end"}});
  }
  if (!units.empty()) {
    // After the quarter turn x runs up the page and y to the right: x = -height / 2 is the middle
    // of the axis, and y = 12 - left is 12 px from the svg's left edge.
    xml.element("text", units,
                {{"class", "units"}, {"transform", "rotate(-90)"}, {"x", coord(-frame.height / 2)},
                 {"y", coord(12 - frame.left)}, {"text-anchor", "middle"}});
  }
}

void write_x_axis(XmlWriter& xml, const PlotFrame& frame, const std::vector<XTick>& ticks, double pixels,
                  std::string_view title) {
  std::string marks;
  // `pixels` is the width of one bin, as tick.at counts bins: 2.5 at 4 px puts the mark at x = 10.
  for (const XTick& tick : ticks) marks += "M" + coord(tick.at * pixels) + " " + coord(frame.height) + "v5";
  xml.leaf("path", {{"class", "ticks"}, {"d", marks}, {"fill", "none"}, {"stroke", "#444444"}});
  xml.leaf("rect", {{"class", "frame"}, {"x", "0"}, {"y", "0"}, {"width", coord(frame.width)},
                    {"height", coord(frame.height)}, {"fill", "none"}, {"stroke", "#666666"}});
  for (const XTick& tick : ticks) {
    const std::string x = coord(tick.at * pixels);
    xml.element("text", tick.label, {{"x", x}, {"y", coord(frame.height + 17)}, {"text-anchor", "middle"}});
    if (!tick.sublabel.empty()) {
      xml.element("text", tick.sublabel,
                  {{"class", "sub"}, {"x", x}, {"y", coord(frame.height + 31)}, {"text-anchor", "middle"}});
    }
  }
  if (!title.empty()) {
    // Shares its line, 31 px below the plot, with the sublabels, but ends at the right edge.
    xml.element("text", title, {{"class", "sub"}, {"x", coord(frame.width)}, {"y", coord(frame.height + 31)},
                                {"text-anchor", "end"}});
  }
}

}  // namespace mkmta::check::html
