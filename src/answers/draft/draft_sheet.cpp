/*
 * Builds an answer sheet from a met layout in four passes that share the sheet and must run in
 * order. The site lines come from the layout alone; the column guesses follow; the time lines read
 * those guesses back from the sheet; and the follow-up lines read both the guesses and the drafted
 * time step. Where the layout cannot give an answer, a line gets a word ending in a question mark,
 * with a remark telling the user what to write. is_place_holder recognises such values by that
 * ending, so that the draft's checks can pass over them.
 */
#include "answers/draft/draft_sheet.h"

#include "answers/draft/column_guesses.h"
#include "answers/draft/time_guesses.h"
#include "answers/sheet/line_rules.h"
#include "metafile/units_keywords.h"
#include "questionnaire/units/units.h"

namespace mkmta::answers {
namespace {

namespace ml = meta_line;

// The missing flag when the data hold none of the usual ones.
constexpr int kDefaultFlag = -999;

// The averaging code "not applicable", for a file with no mean temperature.
constexpr int kNotApplicable = 998;

// Every place holder ends so; no number does, so mkmta refuses it.
constexpr char kPlaceHolderEnd = '?';

// Returns a whole new LineAnswer, so assigning it to a line replaces the value, units and remark
// together; a remark meant to be kept has to be appended to instead.
LineAnswer answer(std::string value, std::string_view units, std::string remark = {}) {
  LineAnswer line;
  line.value = std::move(value);
  line.units = std::string(units);
  line.remark = std::move(remark);
  return line;
}

// The mark is joined to the word, so "LATITUDE" becomes the value "LATITUDE?". The units are
// filled in all the same, as a first suggestion.
LineAnswer place_holder(std::string_view word, std::string_view units, std::string what) {
  return answer(std::string(word) + kPlaceHolderEnd, units, std::move(what));
}

// Why columns of numbers in quotes are left unassigned, and what to do.
std::string quoted_columns_note(const MetLayout& layout) {
  // An empty note lets the caller append the result without a test of its own.
  if (layout.quoted_columns.empty()) return {};
  std::string columns;
  for (std::size_t i = 0; i < layout.quoted_columns.size(); ++i) {
    // The last column is joined by "and", earlier ones by commas: 2, 5 and 7 give "2, 5 and 7",
    // and a single column gets no joiner. The last-column test uses i + 1 because i counts from 0.
    columns += (i == 0 ? "" : i + 1 == layout.quoted_columns.size() ? " and " : ", ") +
               std::to_string(layout.quoted_columns[i]);
  }
  bool one = layout.quoted_columns.size() == 1;
  return std::string("; column") + (one ? " " : "s ") + columns + (one ? " holds" : " hold") +
         " numbers in quotes, which the model reads as text, not as numbers: " + (one ? "it is" : "they are") +
         " assigned to nothing; write the file with " + (one ? "its" : "their") +
         " numbers unquoted to assign " + (one ? "it" : "them");
}

// Uses nothing but the layout, so it can run before any column is guessed.
void site_lines(const MetLayout& layout, AnswerSheet& sheet) {
  auto& s = sheet.lines;
  std::string names = layout.names_line > 0
                          ? "names on line " + std::to_string(layout.names_line)
                          : "no line of names";
  // The names are then one fewer than the fields: with five fields and four names, the first name
  // belongs to column 2.
  if (layout.unnamed_first) {
    names += " for columns 2 on; column 1 has no name, as row names have";
  }
  s[ml::kHeaderLines] = answer(std::to_string(layout.header_lines), units::kUnitless,
                               "the lines before the first data row; " + names);
  s[ml::kSubHeaderLines] = answer(std::to_string(layout.subheader_lines), units::kUnitless);
  // With a single group there are no sub-header lines, so the value is 0 and needs no remark;
  // first_subheader would point at nothing.
  if (layout.groups > 1) {
    s[ml::kSubHeaderLines].remark = "the lines between groups of rows, first at line " +
                                     std::to_string(layout.first_subheader);
  }
  // No part of the layout tells where the site is, so these lines are place holders for any file.
  s[ml::kLatitude] = place_holder("LATITUDE", units::kDegreeArc,
                                  "PUT THE SITE LATITUDE HERE, IN DEGREES, NORTH POSITIVE");
  s[ml::kLongitude] = place_holder("LONGITUDE", units::kDegreeArc,
                                   "PUT THE SITE LONGITUDE HERE, IN DEGREES, EAST POSITIVE");
  s[ml::kElevation] = place_holder("ELEVATION", units::kMeter,
                                   "PUT THE SITE ELEVATION HERE, AND ITS UNITS BELOW: M OR F");
  s[ml::kTimeOffset] = place_holder("OFFSET", units::kHour,
                                    "PUT THE HOURS FROM GMT TO THE DATA'S TIME HERE, WEST NEGATIVE");
  // The default goes in first and is replaced whole when a flag is found, so its request to the
  // user disappears along with it.
  s[ml::kMissingFlag] = answer(std::to_string(kDefaultFlag), units::kUnitless,
                               "no usual missing flag in the data: put the file's flag here");
  if (std::optional<int> flag = guess_missing_flag(layout)) {
    s[ml::kMissingFlag] = answer(std::to_string(*flag), units::kUnitless, "found in the data");
  }
  s[ml::kObservations] = answer(std::to_string(layout.observations), units::kUnitless,
                                layout.groups > 1 ? "the data rows of all groups" : "the data rows");
  // The count takes in quoted columns too, since they are still fields of each row; the note
  // explains why no line is assigned to them.
  s[ml::kDataColumns] = answer(std::to_string(layout.data_fields), units::kUnitless,
                               "the fields of a data row" + quoted_columns_note(layout));
  // Each sub-header block starts another group, so a file with two such blocks has three
  // positions.
  s[ml::kPositions] = answer(std::to_string(layout.groups), units::kUnitless);
  if (layout.groups > 1) s[ml::kPositions].remark = "the groups of rows, one per position";
  s[ml::kInstrumentHeight] =
      place_holder("HEIGHT", units::kMeter,
                   "PUT THE AVERAGE INSTRUMENT HEIGHT HERE, AND ITS UNITS BELOW: M OR F");
}

// The first year and the time step, from the time columns guessed.
void time_lines(const MetLayout& layout, AnswerSheet& sheet) {
  auto& s = sheet.lines;
  // Each field is a column counted from 1, or 0 where no column was guessed, which is why
  // guess_columns has to run first.
  TimeColumns columns{.year = guessed_column(sheet, ml::kYearColumn),
                      .day = guessed_column(sheet, ml::kDayColumn),
                      .hour = guessed_column(sheet, ml::kHourColumn),
                      .minute = guessed_column(sheet, ml::kMinuteColumn)};
  // A separate minute column settles how the hour is written, so hhmm is considered only without
  // one. The flag is set before the time step is guessed, because that guess reads the hour
  // through `columns`.
  if (columns.minute == 0 && hour_is_hhmm(layout, columns.hour)) {
    columns.hour_hhmm = true;
    // Appended, so the remark left by guess_columns about where the hour came from is kept.
    s[ml::kHourColumn].remark += "; written hhmm (1330 for 13:30), which the hour question allows "
                                 "without a minute column";
  }
  if (std::optional<int> year = first_year(layout, columns.year)) {
    s[ml::kFirstYear] = answer(std::to_string(*year), units::kYear,
                               "column " + std::to_string(columns.year) + ", first data row");
  } else {
    s[ml::kFirstYear] = place_holder("YEAR", units::kYear,
                                     "PUT THE YEAR THE DATA BEGIN HERE, AS YYYY");
  }
  // The value keeps the unit the guess chose: 30 with in_hours false is written as 30 minutes, 24
  // with in_hours true as 24 hours.
  if (std::optional<TimeStep> step = guess_time_step(layout, columns)) {
    s[ml::kTimeStep] = answer(std::to_string(step->value),
                              step->in_hours ? units::kHour : units::kMinute,
                              "the most common step between rows");
  } else {
    s[ml::kTimeStep] = place_holder("STEP", units::kHour,
                                    "PUT THE TIME STEP HERE, AND ITS UNITS BELOW: M OR H");
  }
}

// The averaging code and the periods that follow some temperature columns.
void follow_up_lines(AnswerSheet& sheet) {
  // Has to follow time_lines, since the test for daily rows reads the time step from the sheet.
  auto& s = sheet.lines;
  // This code stands when no mean temperature column was guessed; otherwise the place holder
  // replaces it, because the averaging period cannot be told from the columns.
  s[ml::kAveragingPeriod] = answer(std::to_string(kNotApplicable), units::kEnumeration);
  if (int column = guessed_column(sheet, ml::kMeanAirTemperatureColumn); column > 0) {
    s[ml::kAveragingPeriod] = place_holder(
        "AVERAGING", units::kEnumeration,
        "PUT THE CODE OF THE AVERAGING PERIOD OF COLUMN " + std::to_string(column) + " HERE");
  }
  // Pairs each temperature column's line with the line for its period, so one loop treats minimum
  // and maximum alike.
  const std::pair<int, int> periods[] = {{ml::kMinimumAirTemperatureColumn, ml::kMinimumPeriod},
                                         {ml::kMaximumAirTemperatureColumn, ml::kMaximumPeriod}};
  // Rows a day apart: a minimum or maximum is the day's.
  bool daily = s[ml::kTimeStep].value == "24" && s[ml::kTimeStep].units == units::kHour;
  for (auto [column_line, period_line] : periods) {
    // Written for either outcome: without such a column it stays as a plain filler with no remark,
    // with daily rows it gains one, and at any other step, or where the step is itself a place
    // holder, it is replaced by a question.
    s[period_line] = answer("24", units::kHour);
    if (int column = guessed_column(sheet, column_line); column > 0 && daily) {
      s[period_line].remark = "the time step: rows a day apart";
    } else if (column > 0) {
      s[period_line] = place_holder(
          "PERIOD", units::kHour,
          "PUT THE PERIOD OF COLUMN " + std::to_string(column) + " HERE, AND ITS UNITS BELOW: H, M OR D");
    }
  }
}

}  // namespace

// The order of these calls matters: each of the last two reads lines that an earlier one wrote.
AnswerSheet draft_sheet(const MetLayout& layout, const std::string& name) {
  AnswerSheet sheet;
  sheet.name = name;
  site_lines(layout, sheet);
  guess_columns(layout, sheet);
  time_lines(layout, sheet);
  follow_up_lines(sheet);
  return sheet;
}

// Looks at the last character alone, whatever the word before it. The test for an empty value
// comes first because back() is undefined on an empty view, and an empty answer is not a place
// holder.
bool is_place_holder(std::string_view value) {
  return !value.empty() && value.back() == kPlaceHolderEnd;
}

}  // namespace mkmta::answers
