#include "answers/draft/time_guesses.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "common/lower_case.h"
#include "met/row/line_fields.h"
#include "met/time/time_stamps.h"

namespace mkmta::answers {
namespace {

constexpr int kUsualFlags[] = {-999, -9999, 9999, -99};

// A time part beyond this is no calendar's; it also keeps stamps in range.
constexpr double kLargestPart = 1e7;

// The part of `fields` in met column `column` (from 1); 0 when the column is
// not known. False when it is not a number, a usual flag or beyond reason.
bool part(const std::vector<std::string>& fields, int column, double& value) {
  value = 0;
  if (column == 0) return true;
  const std::string& field = fields[static_cast<std::size_t>(column - 1)];
  if (!met::is_met_number(field)) return false;
  value = met::met_number(field);
  if (std::fabs(value) > kLargestPart) return false;
  return std::find(std::begin(kUsualFlags), std::end(kUsualFlags), value) == std::end(kUsualFlags);
}

// The row's time stamp in minutes; none when a part is not a number or a flag.
std::optional<long> stamp(std::string_view row, const TimeColumns& columns) {
  std::vector<std::string> fields = met::row_fields(row);
  double year = 0, day = 0, hour = 0, minute = 0;
  if (!part(fields, columns.year, year) || !part(fields, columns.day, day) ||
      !part(fields, columns.hour, hour) || !part(fields, columns.minute, minute)) {
    return std::nullopt;
  }
  if (columns.hour_hhmm) {
    minute = std::fmod(hour, 100);
    hour = std::floor(hour / 100);
  }
  // Days counted as the met file's time stamps are (met/time/time_stamps.h).
  double days = static_cast<double>(met::stamp_rules::days_to_year(static_cast<int>(std::lround(year)))) + day;
  return std::lround((days * 24 + hour) * 60 + minute);
}

}  // namespace

bool hour_is_hhmm(const MetLayout& layout, int hour) {
  if (hour == 0) return false;
  bool above_a_day = false;
  for (int row = 0; row < layout.observations; ++row) {
    std::vector<std::string> fields = met::row_fields(layout.data_row(row));
    double value = met::met_number(fields[static_cast<std::size_t>(hour - 1)]);
    if (is_usual_flag(value)) continue;
    if (value < 0 || value > 2400 || value != std::floor(value) || std::fmod(value, 100) >= 60) return false;
    above_a_day = above_a_day || value > 24;
  }
  return above_a_day;
}

std::optional<int> first_year(const MetLayout& layout, int year_column) {
  if (year_column == 0) return std::nullopt;
  std::vector<std::string> fields = met::row_fields(layout.data_row(0));
  const std::string& field = fields[static_cast<std::size_t>(year_column - 1)];
  if (!met::is_met_number(field)) return std::nullopt;
  double year = met::met_number(field);
  if (year < 1 || year > 9999) return std::nullopt;
  return static_cast<int>(year);
}

std::optional<TimeStep> guess_time_step(const MetLayout& layout, const TimeColumns& columns) {
  if (columns.day == 0 && columns.hour == 0 && columns.minute == 0) return std::nullopt;
  std::map<long, int> counts;
  std::optional<long> previous;
  for (int row = 0; row < layout.observations; ++row) {
    std::optional<long> now = stamp(layout.data_row(row), columns);
    if (!now) continue;
    if (previous && *now >= *previous) ++counts[*now - *previous];
    previous = now;
  }
  // Rows that share a stamp as often as the rows step forward: a time part
  // (a minute column not named plainly) is missing, and the step with it.
  int same = counts.contains(0) ? counts[0] : 0;
  counts.erase(0);
  if (counts.empty()) return std::nullopt;
  auto most = std::max_element(counts.begin(), counts.end(),
                               [](const auto& a, const auto& b) { return a.second < b.second; });
  if (same >= most->second) return std::nullopt;
  long minutes = most->first;
  if (minutes % 60 == 0) return TimeStep{minutes / 60, true};
  return TimeStep{minutes, false};
}

bool is_usual_flag(double value) {
  return std::find(std::begin(kUsualFlags), std::end(kUsualFlags), value) != std::end(kUsualFlags);
}

std::optional<int> guess_missing_flag(const MetLayout& layout) {
  bool seen[std::size(kUsualFlags)] = {};
  for (int row = 0; row < layout.observations; ++row) {
    for (const std::string& field : met::row_fields(layout.data_row(row))) {
      if (!met::is_met_number(field)) continue;
      double value = met::met_number(field);
      for (std::size_t i = 0; i < std::size(kUsualFlags); ++i) {
        if (value == kUsualFlags[i]) seen[i] = true;
      }
    }
  }
  for (std::size_t i = 0; i < std::size(kUsualFlags); ++i) {
    if (seen[i]) return kUsualFlags[i];
  }
  return std::nullopt;
}

bool names_a_month(std::string_view name) {
  std::string word = lower_case(name);
  while (!word.empty() && word.back() == ' ') word.pop_back();
  return word == "month" || word == "mon" || word == "mo";
}

}  // namespace mkmta::answers
