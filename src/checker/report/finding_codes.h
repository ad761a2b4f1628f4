/*
 * Defines a constant table that pairs each finding code with a short meaning; there is no logic
 * and no changing state. A Finding carries its code as a plain string view, so the compiler
 * accepts a misspelt one, and the text used where a finding is made has to match its row here
 * character for character. From there the code travels unchanged into both reports. Adding a kind
 * of finding therefore takes a new row as well as the code that raises it.
 */
#pragma once

// Every code a finding may carry, with its meaning in one line. The codes
// are stable: a program reading the JSON report may rely on them. The
// manual page lists each one with the same meaning.

#include <string_view>

namespace mkmta::check {

// A plain aggregate, filled by position: swapping the two members would still compile, as both
// have the same type, but would exchange code and meaning in every row. The views own nothing.
// They point at string literals, which last as long as the program, so an entry or either of its
// views may be copied and kept freely.
struct FindingCode {
  // Printed in square brackets after the message in the text report and as "code" in the JSON.
  // FindingList::fold_into also compares codes to decide which findings its lead already covers,
  // so two kinds of finding sharing one code would be merged there.
  std::string_view code;
  // Describes the kind of finding in general. Neither report writer prints it; what a reader sees
  // is the finding's own message, with its particulars.
  std::string_view meaning;
};

// The size follows from the rows, so a new one needs no count adjusted, and `inline` gives all
// including files the same array. Prefixes only roughly match the groups: "row-" covers the layout
// of rows as well as columns compared within one row, and "units-fingerprint" sits among the
// "value-" codes, so picking findings by prefix can miss or mix some. Two similar codes point in
// opposite directions: "met-header-lines" is a data row that looks like a header,
// "row-header-like-data" a header line that looks like data.
inline constexpr FindingCode kFindingCodes[] = {
    // The meta file's own layout.
    {"meta-line-end", "lines of the meta file do not end with CR LF"},
    {"meta-unprintable", "a byte of the meta file that is not printable ASCII"},
    {"meta-separator", "the separator line differs from its fixed text"},
    {"meta-keyword", "a line without its keyword, or with another line's"},
    {"meta-units", "a units keyword missing, misplaced or not one its line may carry"},
    {"meta-value-missing", "no value in a line's value field"},
    {"meta-value-misplaced", "a value outside its field or not right-justified"},
    {"meta-value-lost", "a value field of asterisks: the value did not fit"},
    {"meta-value-invalid", "a value that is not a number of its line's kind"},
    {"meta-trailing-blanks", "blanks at the end of a line"},
    {"meta-file-short", "the meta file ends before its last line"},
    {"meta-file-long", "text after the meta file's last line"},
    {"meta-not-listed", "more findings in the meta file than are listed"},
    // The meta file's values, alone.
    {"meta-value-range", "a site or layout value outside the span it must lie in"},
    {"meta-column-invalid", "a column number below 1"},
    {"meta-column-beyond", "a column beyond the declared number of data columns"},
    {"meta-column-shared", "two parameters assigned the same column"},
    {"meta-averaging-code", "an averaging period that is not one of its codes"},
    // The meta file against the met file as a whole.
    {"met-unusable-count", "a header or sub-header count that cannot be used"},
    {"met-empty", "the met file is empty"},
    {"met-short", "the met file ends within its header lines"},
    {"met-no-rows", "the met file has no data rows"},
    {"met-observations", "the number of observations matches neither a group's rows nor all rows"},
    {"met-positions", "the number of positions differs from the groups of data rows"},
    {"met-group-size", "a group has another number of data rows than the first"},
    {"met-time-step", "most steps between time stamps differ from the declared time step"},
    {"met-first-year", "the first time stamp's year differs from the declared first year"},
    {"met-header-lines", "the first data row looks like a header line: one header line more"},
    {"met-row-names", "rows begin with an unnamed row name: every column one to the right of its name"},
    {"met-follows", "findings that follow from a wrong count, counted, not listed"},
    // Rows of the met file.
    {"row-too-long", "a line too long to be a data row"},
    {"row-too-few-fields", "a row with fewer fields than the declared data columns"},
    {"row-too-many-fields", "rows with more fields than the declared data columns"},
    {"row-blank", "a blank line among the data rows"},
    {"row-header-like-data", "a header line that looks like a data row"},
    {"row-empty-group", "sub-header lines with no data rows after them"},
    {"row-time-stamp-invalid", "a time stamp that is not a valid date and time"},
    {"row-time-stamp-absent", "a row without a time stamp"},
    {"row-step-backward", "a time stamp earlier than the one before"},
    {"row-step-repeat", "a time stamp repeated"},
    {"row-step-gap", "a gap of more than one time step"},
    {"row-step-off-grid", "a step that is not a multiple of the declared time step"},
    // Values of one column.
    {"value-not-number", "text where a number belongs"},
    {"value-hard-span", "values beyond what is physically possible in the declared units"},
    {"value-suspect-span", "values beyond what is plausible in the declared units"},
    {"value-not-code", "values not in the code list of their parameter"},
    {"value-flag-lookalike", "values that look like another missing-data flag"},
    {"units-fingerprint", "a column's values look like other units than those declared"},
    // What only the site can tell.
    {"site-offset-sign", "the time offset's sign disagrees with the longitude's"},
    {"site-elevation", "the station pressure fits another elevation than the declared one"},
    {"flag-valid-value", "the missing-data flag is a common valid value of a column"},
    {"sun-possible", "shortwave beyond the physically possible for the sun's height"},
    {"sun-rare", "shortwave beyond the extremely rare for the sun's height"},
    {"sun-night", "shortwave well above zero with the sun down"},
    {"sun-timing", "shortwave peaks hours away from the sun: the clock or the site is wrong"},
    {"sun-daily-toa", "a daily or longer mean of shortwave above the top-of-atmosphere daily mean"},
    // Columns of one row against each other.
    {"row-min-mean-max", "minimum, mean and maximum air temperature of one period out of order"},
    {"row-dewpoint-above-temperature", "the dew point above the air temperature of its row"},
    {"row-humidity-magnus", "relative humidity far from what the row's temperature and dew point give"},
    {"row-depression", "the dew-point depression differs from the air temperature minus the dew point"},
    // The header line that names the columns.
    {"column-name-parameter", "a column's name names another parameter than the one assigned to it"},
    {"column-name-units", "a column's name names other units than those declared"},
};

}  // namespace mkmta::check
