/*
 * Turns binned values and flags into SVG path strings. The functions walk the bins from left to
 * right, find runs without a gap and write each run as its own subpath, mostly with relative moves
 * to keep the text short. Bins are indexed without a size check, so a series must hold at least
 * `bins` of them.
 */
#include "checker/report/html/svg/plot_paths.h"

#include <cmath>
#include <utility>

#include "checker/report/html/svg/svg_writer.h"

namespace mkmta::check::html {
namespace {

bool has_mean(const PlotBin& bin) {
  // drawn comes first because it rules out a count of 0; the sum is tested as well, since it can
  // overflow to infinity while minimum and maximum are finite.
  return drawn(bin) && std::isfinite(bin.sum / static_cast<double>(bin.count));
}

double mean_of(const PlotBin& bin) { return bin.sum / static_cast<double>(bin.count); }

}  // namespace

bool drawn(const PlotBin& bin) {
  return bin.count > 0 && std::isfinite(bin.min) && std::isfinite(bin.max);
}

// Two bins 4 px wide with maxima at y 10 and 12 and minima at 30 and 28 give "M0
// 10h4V12h4V28h-4V30h-4z".
std::string envelope_path(const PlotSeries& series, int bins, const ValueScale& y, int pixels) {
  std::string d;
  const std::string step = std::to_string(pixels);
  for (int a = 0; a < bins; ++a) {
    if (!drawn(series.bins[a])) continue;
    int b = a;
    while (b + 1 < bins && drawn(series.bins[b + 1])) ++b;
    d += 'M';
    d += std::to_string(a * pixels);
    d += ' ';
    append_coord(d, y.at(series.bins[a].max));
    d += 'h';
    d += step;
    for (int i = a + 1; i <= b; ++i) {
      d += 'V';
      append_coord(d, y.at(series.bins[i].max));
      d += 'h';
      d += step;
    }
    for (int i = b; i >= a; --i) {
      d += 'V';
      append_coord(d, y.at(series.bins[i].min));
      d += "h-";
      d += step;
    }
    d += 'z';
    // The loop's ++a then moves on to the bin after the run.
    a = b;
  }
  return d;
}

std::string mean_path(const PlotSeries& series, int bins, const ValueScale& y, int pixels) {
  std::string d;
  const std::string step = "h" + std::to_string(pixels);
  // `last_y` is the previous bin's height as text; empty means no run is open. Comparing text
  // drops a V whenever two heights round to the same coordinate.
  std::string last_y, at;
  for (int i = 0; i < bins; ++i) {
    if (!has_mean(series.bins[i])) {
      last_y.clear();
      continue;
    }
    at.clear();
    append_coord(at, y.at(mean_of(series.bins[i])));
    if (last_y.empty()) {
      d += 'M';
      d += std::to_string(i * pixels);
      d += ' ';
      d += at;
    } else if (at != last_y) {
      d += 'V';
      d += at;
    }
    d += step;
    std::swap(last_y, at);
  }
  return d;
}

std::string marks_path(const std::vector<bool>& flagged, int pixels, double offset, std::string_view row,
                       std::string (*shape)(int stretch)) {
  std::string d;
  int last = -1;
  const int bins = static_cast<int>(flagged.size());
  for (int a = 0; a < bins; ++a) {
    if (!flagged[a]) continue;
    int b = a;
    while (b + 1 < bins && flagged[b + 1]) ++b;
    // Only the first mark has an absolute position. Each shape ends in z, which returns to its
    // start, so the next move is the distance between starts: runs at bins 2 to 3 and 7, 4 px
    // wide, are m20 apart.
    if (last < 0) d += "M" + coord((a + 0.5) * pixels - offset) + " " + std::string(row);
    else d += "m" + std::to_string((a - last) * pixels) + " 0";
    d += shape((b - a) * pixels);
    last = a;
    a = b;
  }
  return d;
}

std::string error_mark(int stretch) {
  if (stretch == 0) return "h6l-3 7z";
  // Over a run the triangle becomes a trapezoid, 6 px longer at the top than at the bottom:
  // stretch 4 gives "h10l-3 7h-4z".
  return "h" + std::to_string(stretch + 6) + "l-3 7h-" + std::to_string(stretch) + "z";
}

std::string warning_mark(int stretch) {
  if (stretch == 0) return "l3.5 4-3.5 4-3.5-4z";
  const std::string along = std::to_string(stretch);
  // Starts at the top corner, so the side points reach 3.5 px beyond the run at both ends.
  return "h" + along + "l3.5 4-3.5 4h-" + along + "l-3.5-4z";
}

}  // namespace mkmta::check::html
