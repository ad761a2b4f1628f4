/*
 * Turns the totals of a finished scan into findings, a summary and a table with one row per
 * declared parameter. evaluate_met_scan reports a file without usable rows first, then compares
 * row counts, groups and times with the meta file, then adds the logged row findings and those on
 * each parameter's values. parameter_rows derives its statuses from the same totals, and
 * raise_statuses_by_findings then corrects them from the finding list, which must be filled by
 * then. The parameters of the plan and of the totals are parallel lists, matched by index.
 */
#include "checker/evaluation/met_evaluation.h"

#include <array>
#include <cmath>
#include <string>

#include "checker/evaluation/certainty.h"
#include "metafile/catalogue.h"
#include "metafile/units_keywords.h"

namespace mkmta::check {
namespace {

// Per kind of row finding: its severity and what the rest are called.
struct RowKindText {
  // Index of the log in ScanTotals::logs, so the table's order need not follow the enumeration.
  RowKind kind;
  Severity severity;
  std::string_view rest;  // "<rest>: N more not listed"
  std::string_view code;
};

// The order here is the order in which the logs enter the finding list.
constexpr std::array kRowKinds = {
    RowKindText{kLongLine, Severity::kError, "lines too long", "row-too-long"},
    RowKindText{kTooFewFields, Severity::kError, "rows with too few fields", "row-too-few-fields"},
    RowKindText{kBlankLine, Severity::kWarning, "blank lines", "row-blank"},
    RowKindText{kHeaderLooksLikeData, Severity::kWarning, "header lines like data rows",
                "row-header-like-data"},
    RowKindText{kEmptyGroup, Severity::kWarning, "sub-headers without data rows", "row-empty-group"},
    RowKindText{kBadTimeStamp, Severity::kError, "time stamps not valid", "row-time-stamp-invalid"},
    RowKindText{kNoTimeStamp, Severity::kWarning, "rows without a time stamp",
                "row-time-stamp-absent"},
    RowKindText{kStepBackward, Severity::kError, "steps back in time", "row-step-backward"},
    RowKindText{kStepRepeat, Severity::kWarning, "repeated time stamps", "row-step-repeat"},
    RowKindText{kStepGap, Severity::kWarning, "gaps in the time stamps", "row-step-gap"},
    RowKindText{kStepOffGrid, Severity::kWarning, "steps off the declared time step",
                "row-step-off-grid"},
};

std::string plural(std::int64_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// The listed entries of a log, then one entry for the rest.
void add_log(const FindingLog& log, const RowKindText& kind, FindingList& findings) {
  for (const FindingLog::Entry& entry : log.entries) {
    std::string message = entry.message;
    // An entry keeps its second line number apart from the text, and a one-character mark shows
    // where it belongs. A message without the mark passes unchanged.
    std::size_t mark = message.find(FindingLog::kOtherLine);
    if (mark != std::string::npos) message.replace(mark, 1, std::to_string(entry.other_line));
    findings.add({.severity = kind.severity,
                  .source = Source::kMet,
                  .line = entry.line,
                  .message = std::move(message),
                  .code = kind.code,
                  .count = 1,
                  .first_line = entry.line});
  }
  // The log counts every occurrence but keeps only some as entries. With a count of 150 and 20
  // entries, one more finding without a line number stands for the other 130, so the counts still
  // add up to 150.
  std::int64_t unlisted = log.count - static_cast<std::int64_t>(log.entries.size());
  if (unlisted > 0) {
    findings.add({.severity = kind.severity,
                  .source = Source::kMet,
                  .message = std::string(kind.rest) + ": " + std::to_string(unlisted) +
                             " more not listed",
                  .stands_for = unlisted,
                  .code = kind.code,
                  .count = unlisted});
  }
}

std::string keyword_of(int line) { return std::string(catalogue_line(line).keyword); }

// An infinite bound means that the span is open on that side: from minus infinity to 60 reads "at
// most 60" and the unit.
std::string span_text(const Span& span, std::string_view unit) {
  std::string text;
  if (std::isinf(span.low)) {
    text = "at most " + number_text(span.high);
  } else if (std::isinf(span.high)) {
    text = "at least " + number_text(span.low);
  } else {
    text = number_text(span.low) + " to " + number_text(span.high);
  }
  return text + " " + std::string(unit);
}

// The quantities that share the temperature thresholds in units_hint.
bool is_temperature(Quantity quantity) {
  return quantity == Quantity::kAirTemperature || quantity == Quantity::kDewpoint ||
         quantity == Quantity::kSoilTemperature;
}

}  // namespace

// A hint that the declared units are not those of the values. Only the
// fingerprints that the value ranges make plain are tested.
std::optional<std::string> units_hint(const ParameterPlan& planned, std::string_view units,
                                      const ParameterStats& stats) {
  // Without values there is no mean, and the division below would be by zero.
  if (stats.count == 0) return std::nullopt;
  // The sum is in the declared units, so the thresholds below apply to the values as written in
  // the file, not to SI values.
  double mean = stats.sum / static_cast<double>(stats.count);
  std::string mean_text = "the mean value is " + number_text(mean);
  if (is_temperature(planned.quantity)) {
    // This test must precede the next one: a mean of 288 passes both and has to be read as Kelvin,
    // while 60 passes only the next and is read as Fahrenheit.
    if (units == units::kCelsius && mean > 200) return mean_text + ": the values look like Kelvin, not Celsius";
    if (units == units::kCelsius && mean > 45) return mean_text + ": the values look like Fahrenheit, not Celsius";
    if (units == units::kFahrenheit && mean > 200) return mean_text + ": the values look like Kelvin, not Fahrenheit";
    // A mild 15 Celsius is 59 Fahrenheit, and both lie below 100, so the mean cannot tell the two
    // apart and the hint names both.
    if (units == units::kKelvin && mean < 100) return mean_text + ": the values look like Celsius or Fahrenheit, not Kelvin";
  }
  if (planned.quantity == Quantity::kRelativeHumidity) {
    // The whole range must fit, not just the mean: a single value of 1.2 is enough to withhold the
    // hint.
    if (units == units::kPercent && stats.min >= 0 && stats.max <= 1) {
      return "all values lie within 0 to 1: they look like a fraction, not percent";
    }
    // A maximum of up to 1.5 gives no hint, as it may be a fraction slightly over saturation. One
    // above 104 gives none either, as it fits neither unit well.
    if (units == units::kUnitless && stats.max > 1.5 && stats.max <= 104) {
      return "values up to " + number_text(stats.max) + ": they look like percent, not a fraction";
    }
  }
  if (planned.quantity == Quantity::kPressure && units == units::kMillibar) {
    // Sea-level pressure of about 1013 millibars is 101300 in pascals and 101.3 in kilopascals.
    // The three ranges do not overlap, so the order of these tests is free.
    if (mean >= 50000 && mean <= 120000) return mean_text + ": the values look like pascals, not millibars";
    if (mean >= 50 && mean <= 120) return mean_text + ": the values look like kilopascals, not millibars";
    // 25 to 32 inHg: 850 to 1080 hPa.
    if (mean >= 25 && mean <= 32) return mean_text + ": the values look like inches of mercury, not millibars";
  }
  // No station's mean wind is above 15 m/s; in km/h, mph or knots many are.
  if (planned.quantity == Quantity::kWindSpeed && units == units::kMetersPerSecond && mean > 15) {
    // A true mean of 5 m/s is written as 18 in km/h and gives this hint, but as about 11.2 in mph
    // and gives none.
    return mean_text + ": the values look like km/h, mph or knots, not m/s";
  }
  // No hint means only that no tested pattern fitted; other quantities and units are not tested at
  // all.
  return std::nullopt;
}

namespace {

// The checks are independent, so one parameter can receive several findings: text, spans, codes
// and units are each judged on their own tallies.
void evaluate_parameter(const ParameterPlan& planned, const ParameterStats& stats,
                        const std::string& units, FindingList& findings) {
  // When the first bad field was empty, the stored text is kEmptyFieldText, and "is " goes before
  // it so that the sentence still reads.
  if (stats.not_number.count > 0) {
    findings.add({.severity = Severity::kError,
                  .source = Source::kMet,
                  .line = stats.not_number.first_line,
                  .message = planned.label + ": " +
                             plural(stats.not_number.count, "value is", "values are") +
                             " not a number, the first " +
                             (stats.first_not_number == kEmptyFieldText ? "is " : "") +
                             stats.first_not_number,
                  .code = "value-not-number",
                  .keyword = keyword_of(planned.line),
                  .met_column = planned.column,
                  .count = stats.not_number.count,
                  .first_line = stats.not_number.first_line});
  }
  std::string unit = planned.conversion ? std::string(planned.conversion->si_unit) : std::string();
  // Serves both the hard and the suspect span. The span is printed in the SI unit, while the
  // tallied value is in the declared units, so the message gives the first value in both.
  auto out_of = [&](const Tally& tally, const Span& span, Severity severity, std::string_view kind,
                    std::string_view code) {
    // A tally above zero requires planned.conversion to be set, because the message converts the
    // first value through it.
    if (tally.count == 0) return;
    // The severity passed in is only a starting point: certainty_of weighs the values outside the
    // span against all values and returns the severity, cause and note to report.
    Certainty sure = certainty_of(tally.count, stats.count, severity);
    findings.add({.severity = sure.severity,
                  .source = Source::kMet,
                  .line = tally.first_line,
                  .message = planned.label + ": " + plural(tally.count, "value", "values") +
                             " outside the " + std::string(kind) + " span " +
                             span_text(span, unit) + ", the first " +
                             number_text(tally.first_value) + " " + units + " (" +
                             number_text(planned.conversion->to_si(tally.first_value)) + " " +
                             unit + ")" + std::string(sure.note),
                  .code = code,
                  .cause = sure.cause,
                  .keyword = keyword_of(planned.line),
                  .met_column = planned.column,
                  .count = tally.count,
                  .first_line = tally.first_line});
  };
  if (planned.hard) out_of(stats.hard, *planned.hard, Severity::kError, "hard", "value-hard-span");
  if (planned.suspect) {
    out_of(stats.suspect, *planned.suspect, Severity::kWarning, "suspect", "value-suspect-span");
  }
  // Unlike a value outside a span, a value missing from the code list is an error however few
  // there are; the share of bad values is not weighed.
  if (planned.codes && stats.bad_code.count > 0) {
    findings.add({.severity = Severity::kError,
                  .source = Source::kMet,
                  .line = stats.bad_code.first_line,
                  .message = planned.label + ": " +
                             plural(stats.bad_code.count, "value is", "values are") +
                             " not in the code list (" + planned.codes->describe() +
                             "), the first " + number_text(stats.bad_code.first_value),
                  .code = "value-not-code",
                  .cause = Cause::kData,
                  .keyword = keyword_of(planned.line),
                  .met_column = planned.column,
                  .count = stats.bad_code.count,
                  .first_line = stats.bad_code.first_line});
  }
  // The finding points at the parameter's line in the meta file, since the declaration is in doubt
  // and not one row. Its count is the number of values behind the statistics.
  if (std::optional<std::string> hint = units_hint(planned, units, stats)) {
    findings.add({.severity = Severity::kWarning,
                  .source = Source::kMeta,
                  .line = planned.line,
                  .message = keyword_of(planned.line) + " declares " + units + ", but " + *hint,
                  .code = "units-fingerprint",
                  .keyword = keyword_of(planned.line),
                  .met_column = planned.column,
                  .count = stats.count});
  }
}

// NO_OBSERVATIONS may count the rows of each group or of all groups.
void evaluate_rows(const DeclaredMet& met, const ScanPlan& plan, const ScanTotals& totals,
                   MetSummary& summary, FindingList& findings) {
  const GroupSummary& groups = totals.stamps.groups;
  if (met.observations) summary.observations = met.observations->value;
  // With no declared number or no rows there is nothing to compare. A file without rows is not
  // passed over, as evaluate_met_scan reports it before this call.
  if (summary.observations && totals.rows > 0) {
    std::int64_t declared = *summary.observations;
    // A differing_index of 0 means that no group was found to differ in size from the first, so
    // testing the first is enough. For 3 groups of 365 rows, a declared 365 matches each group and
    // 1095 matches all rows.
    bool per_group = groups.count > 1 && groups.differing_index == 0 && groups.first.rows == declared;
    bool in_all = totals.rows == declared;
    summary.observations_match = per_group ? "each group" : in_all ? "all rows" : "neither";
    if (!per_group && !in_all) {
      std::string found = plural(totals.rows, "data row", "data rows");
      if (groups.count > 1) {
        found += " in " + std::to_string(groups.count) + " groups, " +
                 std::to_string(groups.first.rows) + " in the first";
      }
      findings.add({.severity = Severity::kError,
                    .source = Source::kMeta,
                    .line = meta_line::kObservations,
                    .message = keyword_of(meta_line::kObservations) + " is " +
                               std::to_string(declared) + ", but the met file has " + found,
                    .code = "met-observations",
                    .keyword = keyword_of(meta_line::kObservations),
                    .count = totals.rows});
    }
  }
  // A declared 0 or 1 position is not compared, even when the scan found several groups.
  if (plan.positions > 1 && totals.rows > 0 && groups.count != plan.positions) {
    // The message says how the groups were separated, because the count depends on it: time stamps
    // that start again by mistake would look like a new group.
    std::string how = plan.groups_by_subheader ? "separated by sub-header lines"
                                               : "told apart by time stamps starting again";
    findings.add({.severity = Severity::kError,
                  .source = Source::kMeta,
                  .line = meta_line::kPositions,
                  .message = keyword_of(meta_line::kPositions) + " is " +
                             std::to_string(plan.positions) + ", but the met file has " +
                             plural(groups.count, "group", "groups") + " of data rows (" + how + ")",
                  .code = "met-positions",
                  .keyword = keyword_of(meta_line::kPositions),
                  .count = groups.count});
  }
  // Independent of the declared number: groups of 365 and 366 rows match a declared 731, yet still
  // give this warning. One differing group is named, with its first row as the place to look.
  if (groups.differing_index != 0) {
    findings.add({.severity = Severity::kWarning,
                  .source = Source::kMet,
                  .line = groups.differing.first_row_line,
                  .message = "group " + std::to_string(groups.differing_index) + " has " +
                             plural(groups.differing.rows, "data row", "data rows") +
                             "; the first group has " + std::to_string(groups.first.rows),
                  .code = "met-group-size",
                  .count = groups.differing.rows,
                  .first_line = groups.differing.first_row_line});
  }
}

void evaluate_time(const DeclaredMet& met, const ScanPlan& plan, const ScanTotals& totals,
                   MetSummary& summary, FindingList& findings) {
  // Set before the early return below, so that the summary shows the declared step even when the
  // time stamps are not checked.
  if (plan.time.step_seconds > 0) summary.declared_step_seconds = plan.time.step_seconds;
  if (!plan.time.enabled) {
    summary.time_note = "not checked: the meta file names no DAY OF YEAR column";
    return;
  }
  if (totals.stamps.first_stamp) summary.first_time = describe_stamp(*totals.stamps.first_stamp, plan.time);
  if (totals.stamps.last_stamp) summary.last_time = describe_stamp(*totals.stamps.last_stamp, plan.time);
  const FindingLog& backward = totals.logs[kStepBackward];
  summary.backward_steps = backward.count;
  summary.year_changes = totals.stamps.steps.year_changes;
  // Tests the entries and not the count, because front() on an empty list is undefined.
  if (!backward.entries.empty()) summary.first_backward_line = backward.entries.front().line;
  std::optional<std::int64_t> observed = totals.stamps.steps.lengths.most_common();
  // Observed steps are counted in minutes and the plan holds seconds, hence the factor 60 here and
  // in the comparison below.
  if (observed) summary.observed_step_seconds = *observed * 60;
  // Only the most common step is held against the declaration: 30 minutes gives 1800 against a
  // declared 3600 and is reported, while a few odd steps among hourly ones are not. met.time_step
  // must be present, as its text and units go into the message.
  if (observed && met.time_step && plan.time.step_seconds > 0 &&
      *observed * 60 != plan.time.step_seconds) {
    const DeclaredReal& step = *met.time_step;
    findings.add({.severity = Severity::kError,
                  .source = Source::kMeta,
                  .line = meta_line::kTimeStep,
                  .message = keyword_of(meta_line::kTimeStep) + " is " + step.text + " " +
                             step.units + ", but most steps in the met file are " +
                             describe_minutes(*observed),
                  .code = "met-time-step",
                  .keyword = keyword_of(meta_line::kTimeStep)});
  }
  const std::optional<DeclaredInteger>& first_year = met.first_year;
  // Only the first stamp is compared, so later changes of year do not matter here. In the finding,
  // line refers to the meta file and first_line to the met file.
  if (plan.time.has_year && first_year && totals.stamps.first_stamp &&
      totals.stamps.first_stamp->year != first_year->value) {
    findings.add({.severity = Severity::kError,
                  .source = Source::kMeta,
                  .line = meta_line::kFirstYear,
                  .message = keyword_of(meta_line::kFirstYear) + " is " +
                             std::to_string(first_year->value) + ", but the met file begins in " +
                             std::to_string(totals.stamps.first_stamp->year) + " (line " +
                             std::to_string(totals.stamps.first_stamp->line) + ")",
                  .code = "met-first-year",
                  .keyword = keyword_of(meta_line::kFirstYear),
                  .first_line = totals.stamps.first_stamp->line});
  }
}

}  // namespace

void evaluate_met_scan(const DeclaredMet& met, const ScanPlan& plan,
                       const ScanTotals& totals, CheckReport& report) {
  FindingList& findings = report.findings;
  MetSummary summary;
  summary.lines = totals.lines;
  summary.header_lines = totals.header_lines_seen;
  summary.rows = totals.rows;
  summary.groups = totals.stamps.groups.count;
  summary.first_group_rows = totals.stamps.groups.first.rows;
  // At most one of these three findings is added, the most basic first. An empty file also lacks
  // header lines and rows, and without the chain it could be reported more than once for one
  // cause.
  if (totals.lines == 0) {
    findings.add({.severity = Severity::kError,
                  .source = Source::kMet,
                  .message = "the met file is empty",
                  .code = "met-empty"});
  } else if (totals.header_lines_seen < plan.header_lines) {
    findings.add({.severity = Severity::kError,
                  .source = Source::kMet,
                  .message = "the met file ends after " + plural(totals.lines, "line", "lines") +
                             ", within its " + std::to_string(plan.header_lines) + " header lines",
                  .code = "met-short",
                  .keyword = keyword_of(meta_line::kHeaderLines)});
  } else if (totals.rows == 0) {
    findings.add({.severity = Severity::kError,
                  .source = Source::kMet,
                  .message = "the met file has no data rows",
                  .code = "met-no-rows"});
  }
  // Both calls also run for a file without rows; their own guards on the rows, stamps and steps
  // keep them from comparing against nothing.
  evaluate_rows(met, plan, totals, summary, findings);
  evaluate_time(met, plan, totals, summary, findings);
  for (const RowKindText& kind : kRowKinds) {
    add_log(totals.logs[kind.kind], kind, findings);
  }
  // One index serves both lists, so the totals must come from a scan made with this plan. The met
  // description must be the one the plan was made from, because the result of parameter_on is used
  // without a test.
  for (std::size_t i = 0; i < plan.parameters.size(); ++i) {
    const ParameterPlan& planned = plan.parameters[i];  // planned from a declared parameter
    evaluate_parameter(planned, totals.parameters[i], met.parameter_on(planned.line)->units,
                       findings);
  }
  // Copied last, since evaluate_rows and evaluate_time fill the local summary.
  report.met = summary;
}

namespace {

// The first test that holds decides, so the order ranks the statuses: errors, then missing data,
// then warnings, and "ok" only when nothing else applied.
std::string status_of(const ParameterPlan& planned, const ParameterStats& stats,
                      const ScanPlan& plan, const std::string& units) {
  // Weighs the hard tally in the same way as the hard-span finding does, so that the table and the
  // finding agree on whether it is an error.
  bool hard_error = stats.hard.count > 0 &&
                    certainty_of(stats.hard.count, stats.count, Severity::kError).severity ==
                        Severity::kError;
  if (stats.not_number.count > 0 || hard_error || stats.bad_code.count > 0) return "error";
  // Comes after the error test, so that a column holding nothing but text shows "error" and not
  // "no data".
  if (stats.count == 0) return "no data";
  // Reached only when certainty_of rated the values outside the hard span as less than an error.
  if (stats.hard.count > 0) return "warning";
  // Codes and time parts are judged without a conversion, so missing one matters only for the
  // other columns.
  if (!planned.conversion && !planned.codes && planned.time == TimePart::kNone)
    return "units unknown";
  if (stats.suspect.count > 0 || units_hint(planned, units, stats)) return "warning";
  // A conversion alone does not earn an "ok": without a hard span the result is "no limits". A
  // time column counts as judged only when time checking is enabled.
  bool judged = (planned.conversion && planned.hard) || planned.codes ||
                (planned.time != TimePart::kNone && plan.time.enabled);
  return judged ? "ok" : "no limits";
}

}  // namespace

// Either pointer may be null. Without a plan each row stays "not checked"; with a plan but no
// totals, or for a parameter that the plan does not hold, it stays "not read". Rows follow the
// order of the declared parameters.
std::vector<ParameterRow> parameter_rows(const DeclaredMet& met, const ScanPlan* plan,
                                         const ScanTotals* totals) {
  std::vector<ParameterRow> rows;
  for (const DeclaredParameter& parameter : met.parameters) {
    ParameterRow row;
    row.line = parameter.line;
    row.keyword = std::string(parameter.keyword);
    row.column = parameter.column;
    row.units = parameter.units;
    // Differences must be told from readings: 18 Fahrenheit degrees of difference are 10 Celsius
    // degrees, while a reading of 18 Fahrenheit is about -7.8 Celsius.
    std::optional<Conversion> conversion =
        conversion_for(row.units, limits_of(parameter.quantity).is_difference);
    if (conversion) row.si_unit = conversion->si_unit;
    row.status = plan ? "not read" : "not checked";
    if (plan && totals) {
      for (std::size_t i = 0; i < plan->parameters.size(); ++i) {
        const ParameterPlan& planned = plan->parameters[i];
        // Matched by meta file line and not by index, since the plan need not hold every declared
        // parameter. The index found here is then valid for the totals as well.
        if (planned.line != parameter.line) continue;
        const ParameterStats& stats = totals->parameters[i];
        row.scanned = true;
        row.count = stats.count;
        row.missing = stats.missing;
        // As hhmm numbers, 0030 and 0100 average to 65, which no clock shows, so this flag holds
        // back the declared mean below.
        row.clock_time = planned.time == TimePart::kHour && plan->time.hour_form == HourForm::kHhmm;
        // Without values the statistics are meaningless, so the row keeps its defaults.
        if (stats.count > 0) {
          row.declared_min = stats.min;
          row.declared_max = stats.max;
          // A mean of hhmm clock times is no time of day.
          if (!row.clock_time) row.declared_mean = stats.sum / static_cast<double>(stats.count);
        }
        // The mean is converted after averaging, which equals the mean of converted values only
        // while to_si is a scale with an offset. A nonlinear conversion would need its own sum.
        if (stats.count > 0 && conversion) {
          row.min = conversion->to_si(stats.min);
          row.max = conversion->to_si(stats.max);
          row.mean = conversion->to_si(stats.sum / static_cast<double>(stats.count));
        }
        row.status = status_of(planned, stats, *plan, row.units);
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// Carries findings made outside the value statistics, such as those about a parameter's line or
// column, over to its status. It only raises a status and never lowers one.
void raise_statuses_by_findings(const FindingList& findings, std::vector<ParameterRow>& rows) {
  for (ParameterRow& row : rows) {
    // Only these three can be raised. "error" is already the highest, and the others, such as "no
    // data" or "not read", must stay visible even when a finding concerns the row.
    if (row.status != "ok" && row.status != "no limits" && row.status != "warning") continue;
    for (const Finding& finding : findings.entries()) {
      // The test above zero keeps a finding without a column from matching a row whose column is
      // 0. The keyword catches findings that carry no column.
      bool about_row = (finding.met_column > 0 && finding.met_column == row.column) ||
                       finding.keyword == row.keyword;
      if (!about_row) continue;
      // An error settles the row and ends the search. After a lesser finding the loop goes on, as
      // a later one may still be an error.
      if (finding.severity == Severity::kError) {
        row.status = "error";
        break;
      }
      row.status = "warning";
    }
  }
}

}  // namespace mkmta::check
