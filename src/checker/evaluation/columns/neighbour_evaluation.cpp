/*
 * Turns the tallies of rows in which neighbouring columns contradict each other into findings. For
 * each planned check, neighbour_certainty() decides from the two counts whether to speak, how
 * severely, and whether the description or the data is to blame. NeighbourReport then words the
 * finding with the first row's values and, where the description is blamed, a likely cause. The
 * checks are taken in the plan's order, because a pair found wrongly described silences the checks
 * that rest on it.
 */
#include "checker/evaluation/columns/neighbour_evaluation.h"

#include <cmath>
#include <string>
#include <vector>

#include "checker/report/check_report.h"
#include "metafile/catalogue.h"

namespace mkmta::check {
namespace {

// A pair that disagrees in most rows, and in at least this many, is
// described wrongly; fewer rows are too few to tell.
constexpr std::int64_t kFewestForDescription = 10;

// Below both shares and counts a check says nothing. The Magnus formula
// meets real humidity within 10 points in all but about a dozen rows of a
// real hourly year (0.13 %): only 1 % of the rows, and 20 at least, is
// more than weather. The orders and the depression cannot be broken by
// weather beyond their tolerance: a few rows in a thousand, 3 at least,
// are worth a word.
struct Quiet {
  // Both limits must be reached. In 8760 rows the Magnus check speaks from 88 rows on (1 % is
  // 87.6) and the order checks from 9; in 100 rows the fixed minimums of 20 and 3 decide.
  std::int64_t rows;
  std::int64_t per_thousand;
};
constexpr Quiet kQuietMagnus = {20, 10};
constexpr Quiet kQuietOrder = {3, 1};

// The three order checks on minimum, mean and maximum share one code, so the message and the
// column tell them apart.
std::string_view code_of(NeighbourCheck check) {
  switch (check) {
    case kMinimumAboveMaximum:
    case kMinimumAboveMean:
    case kMeanAboveMaximum: return "row-min-mean-max";
    case kDewpointAboveTemperature: return "row-dewpoint-above-temperature";
    case kHumidityAgainstMagnus: return "row-humidity-magnus";
    case kDepressionAgainstDifference: return "row-depression";
    case kNeighbourCheckCount: break;
  }
  return {};
}

// One decimal is kept: 45.67 becomes 457 tenths and is shown as 45.7. It is meant for computed
// values; values read from the file are printed unrounded.
std::string rounded(double value) { return number_text(std::round(value * 10) / 10); }

// Values with their units, the units once when all share them:
// "25.1 against 18.3 EDCS_UNITS_DEGREE_CELSIUS".
std::string values_text(const std::vector<std::pair<std::string, std::string>>& values,
                        const std::string& joint) {
  bool same = true;
  for (const auto& value : values) same = same && value.second == values.front().second;
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += joint;
    text += values[i].first;
    // With differing units each value carries its own; with shared units only the last one does.
    if (!same || i + 1 == values.size()) text += " " + values[i].second;
  }
  return text;
}

// Words and adds the findings of one evaluation. It keeps references to the plan and the list, so
// both must outlive it.
class NeighbourReport {
 public:
  NeighbourReport(const ScanPlan& plan, FindingList& findings) : plan_(plan), findings_(findings) {}

  // Adds the finding of `planned`, if any; returns whether it is about the
  // description.
  bool add(const PlannedNeighbours& planned, const NeighbourTally& tally) {
    std::optional<NeighbourCertainty> sure = neighbour_certainty(planned.check, tally.count, tally.compared);
    // Nothing to report also counts as not about the description, so the checks that follow are
    // still made.
    if (!sure) return false;
    const bool description = sure->cause == Cause::kDescription;
    // The finding is pinned to the column under test: the humidity or depression, which is
    // compared with a value derived from the other two, or else the first column of the pair.
    const NeighbourTerm& subject = planned.check == kHumidityAgainstMagnus ||
                                           planned.check == kDepressionAgainstDifference
                                       ? planned.third
                                       : planned.first;
    const ParameterPlan& parameter = plan_.parameters[static_cast<std::size_t>(subject.parameter)];
    std::string message = what(planned) + " in " + std::to_string(tally.count) + " of " +
                          std::to_string(tally.compared) + " rows, the first on line " +
                          std::to_string(tally.first_line) + " (" + first_values(planned, tally) + ")";
    // A cause is suggested only when most rows disagree; a few odd rows do not point at the meta
    // file.
    if (description) message += likely_cause(planned, tally);
    findings_.add({.severity = sure->severity,
                   .source = Source::kMet,
                   .line = tally.first_line,
                   .message = std::move(message),
                   .code = code_of(planned.check),
                   .cause = sure->cause,
                   .keyword = std::string(catalogue_line(parameter.line).keyword),
                   .met_column = parameter.column,
                   .count = tally.count,
                   .first_line = tally.first_line});
    // False does not mean that nothing was added: a warning about the data returns false as well,
    // and so leaves the dependent checks running.
    return description;
  }

 private:
  std::string name(const NeighbourTerm& term) const {
    const ParameterPlan& parameter = plan_.parameters[static_cast<std::size_t>(term.parameter)];
    return std::string(catalogue_line(parameter.line).keyword) + " (column " +
           std::to_string(parameter.column) + ")";
  }

  // The default case serves the order checks, whose terms are planned so that `first` is the one
  // that should not lie above `second`.
  std::string what(const PlannedNeighbours& planned) const {
    switch (planned.check) {
      case kHumidityAgainstMagnus:
        return name(planned.third) + " is more than " + number_text(kMagnusTolerance) +
               " points from the humidity that " + name(planned.first) + " and " +
               name(planned.second) + " give (Magnus formula)";
      case kDepressionAgainstDifference:
        return name(planned.third) + " differs by more than " + number_text(kDepressionTolerance) +
               " K from " + name(planned.first) + " minus " + name(planned.second);
      default:
        return name(planned.first) + " is above " + name(planned.second) + " by more than " +
               number_text(kOrderTolerance) + " K";
    }
  }

  std::string first_values(const PlannedNeighbours& planned, const NeighbourTally& tally) const {
    // The values are as read, in each column's declared units. Order checks leave the third
    // unused.
    auto [first, second, third] = tally.first_values;
    switch (planned.check) {
      case kHumidityAgainstMagnus: {
        double t = planned.first.to_si(first) - kCelsiusZero;
        double td = planned.second.to_si(second) - kCelsiusZero;
        // The formula works in Celsius and gives percent, so the temperatures are converted first
        // and the result is divided into the humidity's declared scale; a factor of 1 keeps
        // percent. The message can then set both numbers side by side in the same units.
        double magnus = magnus_humidity(t, td) / plan_.neighbours.humidity_factor;
        return number_text(third) + " against " + rounded(magnus) + " " + planned.third.units +
               " from " +
               values_text({{number_text(first), planned.first.units},
                            {number_text(second), planned.second.units}},
                           " and ");
      }
      case kDepressionAgainstDifference:
        return number_text(third) + " " + planned.third.units + " against " +
               values_text({{number_text(first), planned.first.units},
                            {number_text(second), planned.second.units}},
                           " minus ");
      default:
        return values_text({{number_text(first), planned.first.units},
                            {number_text(second), planned.second.units}},
                           " against ");
    }
  }

  std::string described_cause(const PlannedNeighbours& planned, const NeighbourTally& tally) const {
    switch (planned.check) {
      case kMinimumAboveMaximum:
        return ": the two columns are most likely swapped";
      case kHumidityAgainstMagnus:
        // A wrong scale is named only when it accounts for more than half of the disagreeing rows:
        // 51 of 100 will do, 50 will not. The factor tells which scale was declared, and the text
        // names the other one.
        if (tally.other_scale * 2 > tally.count) {
          return plan_.neighbours.humidity_factor == 1
                     ? ": the humidity looks like a fraction (0 to 1), not percent as declared"
                     : ": the humidity looks like percent, not a fraction as declared";
        }
        return ": the humidity column is most likely mis-assigned (or the air temperature or "
               "dew point column)";
      case kDepressionAgainstDifference:
        return ": the depression column is most likely mis-assigned (or the air temperature or "
               "dew point column)";
      default:
        return ": the two columns are most likely swapped, or one of them is mis-assigned";
    }
  }

  std::string likely_cause(const PlannedNeighbours& planned, const NeighbourTally& tally) const {
    std::string cause = described_cause(planned, tally);
    // Fahrenheit read as Celsius, or the reverse, moves one column past the other.
    if (planned.check != kHumidityAgainstMagnus && planned.check != kDepressionAgainstDifference &&
        planned.first.units != planned.second.units) {
      // Added to the first cause instead of replacing it, since the counts alone cannot tell
      // swapped columns from wrong units.
      cause += ", or the units of one of them are wrong";
    }
    return cause;
  }

  const ScanPlan& plan_;
  FindingList& findings_;
};

}  // namespace

std::optional<NeighbourCertainty> neighbour_certainty(NeighbourCheck check, std::int64_t disagree,
                                                      std::int64_t compared) {
  // Both conditions are needed. With 9 of 10 rows disagreeing, the majority is there but the
  // minimum of 10 is not, so the quiet limits below decide: an order check warns about the data
  // and the Magnus check stays silent.
  if (disagree * 2 > compared && disagree >= kFewestForDescription) {
    // Nine rows in ten leave little room for weather.
    Severity severity = disagree * 10 >= compared * 9 ? Severity::kError : Severity::kWarning;
    // 10 of 11 rows make an error (100 against 99), 60 of 100 a warning (600 against 900); both
    // blame the description.
    return NeighbourCertainty{severity, Cause::kDescription};
  }
  const Quiet quiet = check == kHumidityAgainstMagnus ? kQuietMagnus : kQuietOrder;
  // Multiplying instead of dividing keeps the shares exact and needs no guard for zero compared
  // rows, which end here because no row disagrees.
  if (disagree < quiet.rows || disagree * 1000 < compared * quiet.per_thousand) return std::nullopt;
  return NeighbourCertainty{Severity::kWarning, Cause::kData};
}

void evaluate_neighbours(const ScanPlan& plan, const ScanTotals& totals, FindingList& findings) {
  NeighbourReport report(plan, findings);
  const auto& counts = totals.neighbours.checks;
  // The checks in NeighbourCheck order: a pair found swapped explains the
  // findings that would follow from it, which are left out.
  bool extremes_swapped = false, dewpoint_swapped = false;
  // The flags work only if a pair's own check comes before those that depend on it. If that check
  // is not planned, its flag stays false and the others are reported.
  for (const PlannedNeighbours& planned : plan.neighbours.checks) {
    // The tallies are indexed by the check itself, not by its position in the plan, which may hold
    // fewer checks.
    const NeighbourTally& tally = counts[planned.check];
    switch (planned.check) {
      case kMinimumAboveMaximum:
        extremes_swapped = report.add(planned, tally);
        break;
      case kMinimumAboveMean:
      case kMeanAboveMaximum:
        if (!extremes_swapped) report.add(planned, tally);
        break;
      case kDewpointAboveTemperature:
        dewpoint_swapped = report.add(planned, tally);
        break;
      default:
        // Humidity and depression are both computed from temperature and dew point, so once that
        // pair is found wrongly described, their disagreement would repeat the same mistake.
        if (!dewpoint_swapped) report.add(planned, tally);
        break;
    }
  }
}

}  // namespace mkmta::check
