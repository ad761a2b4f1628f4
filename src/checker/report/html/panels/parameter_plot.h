#pragma once

// The panel of one parameter (or of the minimum, mean and maximum of one
// quantity): its values over the whole file as a min-max envelope per
// pixel column, the mean as a line, flagged values marked by severity,
// the declared units' spans as bands, and its findings beneath.

#include "checker/report/html/report_page.h"
#include "checker/report/html/svg/svg_writer.h"

namespace mkmta::check::html {

// Pixels per bin: whole pixels, so a few bins still fill about 800 px.
int bin_pixels(const PlotAxis& axis);

// <section class="panel">...</section>
void write_parameter_panel(XmlWriter& xml, const PlotPanel& panel, const PlotAxis& axis);

}  // namespace mkmta::check::html
