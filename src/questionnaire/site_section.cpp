/*
 * Asks the data set and site questions from one table and writes a meta file record for each
 * answer. site_section walks kSiteQuestions in order, and ask handles one row: it prompts until
 * integer_pass or real_pass accepts the value, then settles the units and writes the record. The
 * value travels through the session's shared answer variables, so a row's record must be written
 * before another row reads into the same variable. The separator record and the notice for the
 * column questions come last.
 */
#include "questionnaire/site_section.h"

#include <span>
#include <string_view>

#include "dialogue/help_notice.h"
#include "questionnaire/session.h"
#include "questionnaire/units/units.h"
#include "help/help_topic_ids.h"
#include "metafile/catalogue.h"
#include "metafile/units_keywords.h"

namespace mkmta {
namespace {

// SiteQuestion keeps only a span over its prompt, so these arrays need static storage to stay
// valid as long as the table that refers to them.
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

// The site questions in the order asked. Prompts are reproduced byte for
// byte as users and scripts know them, the blank that ends the time offset's
// first line included.
const SiteQuestion kSiteQuestions[] = {
    {.prompt = kHeaderLines, .name = "number of header lines", .target = SiteTarget::kInteger,
     .help_topic = help_topic::kHeaderLines, .help_above_99 = true,
     .line = meta_line::kHeaderLines, .fixed_units = units::kUnitless},
    {.prompt = kSubHeaderLines, .name = "number of sub-header lines", .target = SiteTarget::kInteger,
     .help_topic = help_topic::kSubHeaderLines, .help_above_99 = true,
     .line = meta_line::kSubHeaderLines, .fixed_units = units::kUnitless},
    {.prompt = kLatitude, .name = "site latitude", .target = SiteTarget::kReal,
     .help_topic = help_topic::kLatitude, .range_limit = 90.0f,
     .range_message = "latitude out of range, try again.", .line = meta_line::kLatitude,
     .fixed_units = units::kDegreeArc},
    {.prompt = kLongitude, .name = "site longitude", .target = SiteTarget::kReal,
     .help_topic = help_topic::kLongitude, .range_limit = 180.0f,
     .range_message = "longitude out of range, try again.", .line = meta_line::kLongitude,
     .fixed_units = units::kDegreeArc},
    {.prompt = kElevation, .name = "site elevation", .target = SiteTarget::kReal,
     .help_topic = help_topic::kElevation, .units = &kElevationUnits,
     .line = meta_line::kElevation},
    {.prompt = kTimeOffset, .name = "time offset", .target = SiteTarget::kReal,
     .help_topic = help_topic::kTimeOffset, .line = meta_line::kTimeOffset,
     .fixed_units = units::kHour},
    {.prompt = kTimeStep, .name = "data time step", .target = SiteTarget::kReal,
     .help_topic = help_topic::kTimeStep, .units = &kTimeStepUnits, .line = meta_line::kTimeStep},
    {.prompt = kMissingFlag, .name = "missing data flag value", .target = SiteTarget::kReal,
     .help_topic = help_topic::kMissingFlag, .line = meta_line::kMissingFlag,
     .fixed_units = units::kUnitless},
    {.prompt = kObservations, .name = "number of observations", .target = SiteTarget::kInteger,
     .help_topic = help_topic::kObservations, .line = meta_line::kObservations,
     .fixed_units = units::kUnitless},
    {.prompt = kDataColumns, .name = "number of data columns", .target = SiteTarget::kDataColumns,
     .help_topic = help_topic::kDataColumns, .line = meta_line::kDataColumns,
     .fixed_units = units::kUnitless},
    {.prompt = kPositions, .name = "number of data collection positions",
     .target = SiteTarget::kPositions, .help_topic = help_topic::kPositions,
     .line = meta_line::kPositions, .fixed_units = units::kUnitless},
    {.prompt = kInstrumentHeight, .name = "average instrument height", .target = SiteTarget::kReal,
     .help_topic = help_topic::kInstrumentHeight, .units = &kInstrumentHeightUnits,
     .line = meta_line::kInstrumentHeight},
    {.prompt = kFirstYear, .name = "year the data set begins", .target = SiteTarget::kInteger,
     .help_topic = help_topic::kFirstYear, .line = meta_line::kFirstYear,
     .fixed_units = units::kYear},
};

// Returns a reference, so the read in integer_pass and the write in ask reach the same variable.
// The data column and position counts have variables of their own and survive the integer
// questions asked after them here; the other integer rows share answers.integer, which the next
// such row overwrites.
std::int32_t& integer_target(AnswerState& answers, SiteTarget target) {
  switch (target) {
    case SiteTarget::kDataColumns:
      return answers.data_columns;
    case SiteTarget::kPositions:
      return answers.positions;
    default:
      return answers.integer;
  }
}

// One pass of an integer question; true when the answer is accepted.
bool integer_pass(Session& session, const SiteQuestion& q) {
  std::int32_t& answer = integer_target(session.answers, q.target);
  session.console.read_integer(answer, q.name);
  // With help_above_99 set, 99 is accepted while 100 shows the help and asks again. The refused
  // number stays in the answer variable until a later read replaces it.
  if (q.asks_help(answer)) {
    show_help(session.console, q.help_topic);
    return false;
  }
  return true;
}

// One pass of a real question; the range check runs even after the help.
bool real_pass(Session& session, const SiteQuestion& q) {
  float& answer = session.answers.real;
  session.console.read_real(answer, q.name);
  bool accepted = true;
  if (q.asks_help(answer)) {
    show_help(session.console, q.help_topic);
    accepted = false;
  }
  // For latitude the limit is 90, so 90 and -90 pass and 90.5 is refused. Rows without a limit
  // keep range_limit at 0, which out_of_range takes as no check.
  if (q.out_of_range(answer)) {
    session.console.message(q.range_message);
    accepted = false;
  }
  return accepted;
}

// Carries one question from prompt to record. The value loop ends before the units are asked, so a
// wrong units letter repeats only the units prompt, not the value.
void ask(Session& session, const SiteQuestion& q) {
  bool accepted = false;
  while (!accepted) {
    session.console.prompt(q.prompt);
    accepted = q.target == SiteTarget::kReal ? real_pass(session, q) : integer_pass(session, q);
  }
  // ask_units stores its letter in answers.unit_letter, which leaves the accepted number untouched
  // until it is written below. Elevation thus prompts once for the value and once for its units,
  // while latitude takes its keyword from fixed_units without asking.
  std::string_view units = q.units ? ask_units(session, *q.units) : q.fixed_units;
  if (q.target == SiteTarget::kReal) {
    session.meta.write_real(q.line, session.answers.real, units);
  } else {
    session.meta.write_integer(q.line, integer_target(session.answers, q.target), units);
  }
}

// The 8888 here is plain text, whereas asks_help compares with constants, so a new help code has
// to be entered in this notice too.
constexpr Lines kColumnSectionInterlude[] = {
    "",
    " The remaining prompts will ask in which column the  data is found, followed",
    " by the units of measurement. If no data exists, enter -901.",
    " Remember to type 8888 for help.",
    "",
};

}  // namespace

// The pointer leads into the static question table: it stays valid for the whole run, and the
// caller must not free it.
const SiteQuestion* site_question(int line) {
  for (const SiteQuestion& question : kSiteQuestions) {
    if (question.line == line) return &question;
  }
  return nullptr;
}

void site_section(Session& session) {
  // Row order in the table fixes both the order of the prompts and the order in which the records
  // are written, so moving a row changes more than the dialogue.
  for (const SiteQuestion& question : kSiteQuestions) ask(session, question);
  session.meta.write_separator();
  session.console.notice(kColumnSectionInterlude);
}

}  // namespace mkmta
