#include "questionnaire/site_section.h"

#include <cmath>
#include <span>
#include <string_view>

#include "help/help.h"
#include "questionnaire/session.h"
#include "questionnaire/units.h"

namespace mkmta {
namespace {

// Which answer variable a site question reads.
enum class Target { kInteger, kReal, kDataColumns, kPositions };

struct SiteQuestion {
  std::span<const std::string_view> prompt;
  Target target;
  int help_topic;
  // Questions 1 and 2 also show their help for any answer above 99.
  bool help_above_99;
  // Latitude and longitude: the largest absolute value accepted (0: none)
  // and the message for a value beyond it, which follows even the help text.
  float range_limit;
  std::string_view range_message;
  const UnitsQuestion* units;  // asked after the value; null for none
  int line;                    // the catalogue line written
  std::string_view fixed_units;
};

using Lines = std::string_view;
constexpr Lines kHeaderLines[] = {
    " Number of header lines at the top of the data set? The maximum is 99..."};
constexpr Lines kSubHeaderLines[] = {
    " Number of sub-header lines between the data sets? The maximum is 99..."};
constexpr Lines kLatitude[] = {
    " Enter the site latitude, Positive values North, Negative values", " South...."};
constexpr Lines kLongitude[] = {
    " Enter the site longitude, Positive values East from Zulu, Negative values", " West...."};
constexpr Lines kElevation[] = {" Enter the site elevation....."};
constexpr Lines kTimeOffset[] = {
    " Enter the time offset between local time and Greenwich Mean Time. Negative ",
    " values West from Zulu, Positive values East in hours..."};
constexpr Lines kTimeStep[] = {" Enter the data time step..."};
constexpr Lines kMissingFlag[] = {" Enter the missing data flag value..."};
constexpr Lines kObservations[] = {" Enter the number of observations..."};
constexpr Lines kDataColumns[] = {" Enter the number of data columns..."};
constexpr Lines kPositions[] = {
    " Enter the number of meteorological data collection positions..."};
constexpr Lines kInstrumentHeight[] = {" Enter the average instrument height..."};
constexpr Lines kFirstYear[] = {" Enter the year when the data set begins in YYYY format..."};

constexpr std::string_view kUnitless = "EDCS_UNITS_UNITLESS";

const SiteQuestion kSiteQuestions[] = {
    {kHeaderLines, Target::kInteger, 1, true, 0, {}, nullptr, 1, kUnitless},
    {kSubHeaderLines, Target::kInteger, 42, true, 0, {}, nullptr, 2, kUnitless},
    {kLatitude, Target::kReal, 2, false, 90.0f, "latitude out of range, try again.", nullptr, 3,
     "EDCS_UNITS_DEGREE_ARC"},
    {kLongitude, Target::kReal, 3, false, 180.0f, "longitude out of range, try again.",
     nullptr, 4, "EDCS_UNITS_DEGREE_ARC"},
    {kElevation, Target::kReal, 4, false, 0, {}, &kElevationUnits, 5, {}},
    {kTimeOffset, Target::kReal, 5, false, 0, {}, nullptr, 6, "EDCS_UNITS_HOUR"},
    {kTimeStep, Target::kReal, 6, false, 0, {}, &kTimeStepUnits, 7, {}},
    {kMissingFlag, Target::kReal, 7, false, 0, {}, nullptr, 8, kUnitless},
    {kObservations, Target::kInteger, 8, false, 0, {}, nullptr, 9, kUnitless},
    {kDataColumns, Target::kDataColumns, 9, false, 0, {}, nullptr, 10, kUnitless},
    {kPositions, Target::kPositions, 40, false, 0, {}, nullptr, 11, kUnitless},
    {kInstrumentHeight, Target::kReal, 10, false, 0, {}, &kInstrumentHeightUnits, 12, {}},
    {kFirstYear, Target::kInteger, 11, false, 0, {}, nullptr, 13, "EDCS_UNITS_YEAR"},
};

std::int32_t& integer_target(Answers& answers, Target target) {
  switch (target) {
    case Target::kDataColumns:
      return answers.data_columns;
    case Target::kPositions:
      return answers.positions;
    default:
      return answers.integer;
  }
}

// One pass of an integer question; true when the answer is accepted.
bool integer_pass(Session& session, const SiteQuestion& q) {
  std::int32_t& answer = integer_target(session.answers, q.target);
  session.console.read_integer(answer);
  if (answer == kHelpCode || (q.help_above_99 && answer > 99)) {
    HELP(session.console, q.help_topic);
    return false;
  }
  return true;
}

// One pass of a real question; the range check runs even after the help.
bool real_pass(Session& session, const SiteQuestion& q) {
  float& answer = session.answers.real;
  session.console.read_real(answer);
  bool accepted = true;
  if (answer == kHelpCodeReal) {
    HELP(session.console, q.help_topic);
    accepted = false;
  }
  if (q.range_limit > 0 && std::fabs(answer) > q.range_limit) {
    session.console.message(q.range_message);
    accepted = false;
  }
  return accepted;
}

void ask(Session& session, const SiteQuestion& q) {
  bool accepted = false;
  while (!accepted) {
    session.console.prompt(q.prompt);
    accepted = q.target == Target::kReal ? real_pass(session, q) : integer_pass(session, q);
  }
  std::string_view units = q.units ? ask_units(session, *q.units) : q.fixed_units;
  if (q.target == Target::kReal) {
    session.meta.write_real(q.line, session.answers.real, units);
  } else {
    session.meta.write_integer(q.line, integer_target(session.answers, q.target), units);
  }
}

constexpr Lines kColumnSectionInterlude[] = {
    "",
    " The remaining prompts will ask in which column the  data is found, followed",
    " by the units of measurement. If no data exists, enter -901.",
    " Remember to type 8888 for help.",
    "",
};

}  // namespace

void site_section(Session& session) {
  for (const SiteQuestion& question : kSiteQuestions) ask(session, question);
  session.meta.write_separator();
  session.console.notice(kColumnSectionInterlude);
}

}  // namespace mkmta
