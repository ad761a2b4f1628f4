/*
 * Gathers the scan plan, the scan's totals and the finished report into one ReportPage, changing
 * none of them. Each report parameter is joined to its planned parameter by meta line, and the
 * position found there then indexes the totals and the plot cells. Panels come first, because a
 * finding is placed by looking for its keyword among the panels' series; one that matches no
 * series goes to `other_findings`. Spans are held in SI and converted back to the declared units,
 * so that they can be drawn beside the binned values.
 */
#include "checker/evaluation/report_page_data.h"

#include <algorithm>
#include <string_view>

#include "metafile/limits/unit_conversion.h"

namespace mkmta::check {
namespace {

constexpr std::string_view kUnitsPrefix = "EDCS_UNITS_";

// Drops the prefix only where it stands at the start, so "EDCS_UNITS_METER" gives "METER" and any
// other text passes unchanged.
std::string short_units(const std::string& units) {
  return units.starts_with(kUnitsPrefix) ? units.substr(kUnitsPrefix.size()) : units;
}

// Uses the number's text as declared rather than printing the value again; an undeclared value
// gives an empty string, and empty units leave no trailing space.
std::string declared_text(const std::optional<DeclaredReal>& value) {
  if (!value) return "";
  return value->text + (value->units.empty() ? "" : " " + short_units(value->units));
}

// The minimum, mean and maximum air temperature share one panel.
std::string_view role_of(std::string_view keyword) {
  // A non-empty role is also what makes make_report_page put a series into the shared panel, so a
  // keyword added here joins that panel.
  if (keyword == "EDCS_AC_AIR_TEMPERATURE_MINIMUM") return "minimum";
  if (keyword == "EDCS_AC_AIR_TEMPERATURE_MEAN") return "mean";
  if (keyword == "EDCS_AC_AIR_TEMPERATURE_MAXIMUM") return "maximum";
  return "";
}

std::string title_of(const ParameterRow& row) {
  std::string title = row.keyword + ", column " + std::to_string(row.column);
  if (row.column_name) title += " '" + *row.column_name + "'";
  return title;
}

PlotFinding plot_finding(const Finding& finding) {
  return {finding.severity, finding.line,
          finding.message + " [" + std::string(finding.code) + ", " +
              std::string(cause_name(finding.cause)) + "]"};
}

// The worst severity among the findings of `keyword` with one of `codes`.
std::optional<Severity> severity_of(const FindingList& findings, const std::string& keyword,
                                    std::initializer_list<std::string_view> codes) {
  // Stays empty when nothing matches. The caller's comparison with kError is then false, and
  // flagged values count as warnings.
  std::optional<Severity> worst;
  for (const Finding& finding : findings.entries()) {
    if (finding.keyword != keyword) continue;
    if (std::find(codes.begin(), codes.end(), finding.code) == codes.end()) continue;
    // The first match is taken whatever its severity; after that only an error replaces it, so a
    // later warning can't hide an error.
    if (!worst || finding.severity == Severity::kError) worst = finding.severity;
  }
  return worst;
}

std::optional<PlotSpan> declared_span(const std::optional<Span>& si,
                                      const std::optional<Conversion>& conversion) {
  // Without a conversion the SI limits can't be expressed in the column's units, so no span is
  // given.
  if (!si || !conversion) return std::nullopt;
  double low = conversion->from_si(si->low), high = conversion->from_si(si->high);
  // A conversion with a negative factor turns the limits round: with a factor of -1, 0 to 10
  // becomes 0 to -10, and the swap makes it -10 to 0.
  if (low > high) std::swap(low, high);
  return PlotSpan{low, high};
}

// `index` is the parameter's position in `plan.parameters`. The totals and the plot cells must
// follow that same order, since nothing here matches them by name.
PlotSeries series_of(const ParameterRow& row, std::size_t index, const ScanPlan& plan,
                     const ScanTotals& totals, const FindingList& findings) {
  const ParameterPlan& planned = plan.parameters[index];
  PlotSeries series;
  series.keyword = row.keyword;
  series.role = std::string(role_of(row.keyword));
  series.met_column = row.column;
  series.units = short_units(row.units);
  series.values = totals.parameters[index].count;
  series.missing = totals.parameters[index].missing;
  series.hard = declared_span(planned.hard, planned.conversion);
  series.suspect = declared_span(planned.suspect, planned.conversion);
  // Flagged values take the colour of the finding that counts them.
  bool hard_errors = severity_of(findings, row.keyword, {"value-hard-span"}) == Severity::kError;
  bool sun_errors = severity_of(findings, row.keyword, {"sun-possible", "sun-rare", "sun-night"}) ==
                    Severity::kError;
  const std::size_t parameters = plan.parameters.size();
  // Only the bins the scan used are copied.
  series.bins.resize(static_cast<std::size_t>(totals.plot.used));
  for (std::size_t bin = 0; bin < series.bins.size(); ++bin) {
    // The cells lie bin after bin, one cell per planned parameter in each: with 5 parameters, bin
    // 2 of the parameter at index 3 is cell 2 * 5 + 3 = 13.
    const PlotCell& cell = totals.plot.cells[bin * parameters + index];
    PlotBin& out = series.bins[bin];
    out.count = cell.count;
    out.min = cell.min;
    out.max = cell.max;
    out.sum = cell.sum;
    (hard_errors ? out.flagged_errors : out.flagged_warnings) += cell.hard;
    // Values outside the suspect span always count as warnings; hard span and sun counts go to
    // either side, by the severities looked up above.
    out.flagged_warnings += cell.suspect;
    (sun_errors ? out.flagged_errors : out.flagged_warnings) += cell.sun;
  }
  return series;
}

PlotAxis axis_of(const PlotPlan& plot, const PlotTotals& totals) {
  PlotAxis axis;
  axis.kind = plot.by_time ? PlotAxis::Kind::kTime : PlotAxis::Kind::kRow;
  axis.bins = totals.used;
  // The bins can be wider than planned, by the factor in the totals: a planned width of 10 with a
  // factor of 4 gives 40 per bin.
  axis.width = plot.width * totals.factor;
  if (plot.by_time) {
    axis.origin_year = plot.origin_stamp.year;
    axis.origin_day = plot.origin_stamp.day;
    axis.origin_minutes = plot.origin_stamp.minute_of_day;
  }
  return axis;
}

// An hour without values has no mean; leaving it empty keeps it apart from a true mean of 0.
std::optional<double> mean_of(double sum, std::int64_t count) {
  if (count == 0) return std::nullopt;
  return sum / static_cast<double>(count);
}

std::vector<DiurnalPanel> diurnal_panels(const ScanPlan& plan, const ScanTotals& totals,
                                         const std::vector<ParameterRow>& rows) {
  std::vector<DiurnalPanel> panels;
  // Daily values hold no cycle within the day, so they get no panels.
  if (!plan.sun || plan.sun->daily) return panels;
  for (std::size_t c = 0; c < plan.sun->columns.size() && c < totals.sun.columns.size(); ++c) {
    const SunColumn& column = plan.sun->columns[c];
    const SunColumnCounts& counts = totals.sun.columns[c];
    DiurnalPanel panel;
    // The plan's label stays as the title, and the keyword stays unset, when no parameter row
    // shares the column's meta line.
    panel.title = column.label;
    for (const ParameterRow& row : rows) {
      if (row.line != column.meta_line) continue;
      panel.title = title_of(row);
      panel.keyword = row.keyword;
    }
    for (int bin = 0; bin < kDayBins && bin < DiurnalPanel::kBins; ++bin) {
      auto i = static_cast<std::size_t>(bin);
      panel.radiation[i] = mean_of(counts.sum[i], counts.count[i]);
      // The sun's sums and row counts belong to the whole scan, not to a column, so every panel
      // carries the same sun curve.
      panel.cos_zenith[i] = mean_of(totals.sun.cos_zenith_sum[i], totals.sun.rows[i]);
    }
    panels.push_back(std::move(panel));
  }
  return panels;
}

}  // namespace

ReportPage make_report_page(const DeclaredMet& met, const ScanPlan& plan, const ScanTotals& totals,
                            const CheckReport& report) {
  ReportPage page;
  page.meta_file = report.meta_file;
  page.met_file = report.met_file.value_or("");
  page.latitude = declared_text(met.latitude);
  page.longitude = declared_text(met.longitude);
  page.elevation = declared_text(met.elevation);
  page.time_offset = declared_text(met.time_offset);
  page.summary = summary_line(report);
  page.errors = report.findings.errors();
  page.warnings = report.findings.warnings();
  // No plan for bins when the met file is empty: its panels say that no
  // value was read.
  if (plan.plot) page.axis = axis_of(*plan.plot, totals.plot);

  // Kept as an index rather than a pointer, because `page.panels` still grows and a push_back may
  // move its elements.
  std::optional<std::size_t> temperatures;  // the panel of the minimum, mean and maximum
  for (const ParameterRow& row : report.parameters) {
    for (std::size_t i = 0; i < plan.parameters.size(); ++i) {
      // A row whose line no planned parameter has gets no panel.
      if (plan.parameters[i].line != row.line) continue;
      PlotSeries series = series_of(row, i, plan, totals, report.findings);
      bool shared = !series.role.empty();
      if (shared && temperatures) {
        PlotPanel& panel = page.panels[*temperatures];
        panel.title += "; " + title_of(row);
        panel.series.push_back(std::move(series));
        break;
      }
      // Taken before the push_back below, when the size is still the index the new panel will get.
      if (shared) temperatures = page.panels.size();
      PlotPanel panel;
      panel.title = title_of(row);
      panel.series.push_back(std::move(series));  // moved, not copied from a braced list
      page.panels.push_back(std::move(panel));
      break;
    }
  }
  for (const Finding& finding : report.findings.entries()) {
    // Pointing into `page.panels` holds here, since no panel is added any more. Findings without a
    // keyword keep a null `home`.
    PlotPanel* home = nullptr;
    for (PlotPanel& panel : page.panels) {
      for (const PlotSeries& series : panel.series) {
        if (!finding.keyword.empty() && series.keyword == finding.keyword) home = &panel;
      }
    }
    (home ? home->findings : page.other_findings).push_back(plot_finding(finding));
  }
  page.diurnal = diurnal_panels(plan, totals, report.parameters);
  return page;
}

}  // namespace mkmta::check
