#pragma once

// The daily cycle of shortwave radiation beside the sun's: the mean by
// half hour of the local clock, and the sun's mean cosine of the zenith
// angle scaled to the same peak, so a shifted clock shows as two humps
// apart.

#include "checker/report/html/report_page.h"
#include "checker/report/html/svg/svg_writer.h"

namespace mkmta::check::html {

// <section class="panel diurnal">...</section>
void write_diurnal_panel(XmlWriter& xml, const DiurnalPanel& panel);

}  // namespace mkmta::check::html
