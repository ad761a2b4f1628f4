/*
 * Walks the answer sheet in line order and collects a reason for every answer that mkmta's
 * questions would turn down. check_answers picks the test by the line's kind, and the helpers
 * before it word the refusals, an empty string meaning no objection. Column lines depend on what
 * came before them: they share one registry of the columns already taken and one data column
 * count, so the order of the loop matters.
 */
#include "answers/changes/answer_checks.h"

#include <cstdint>
#include <string>

#include "answers/sheet/line_rules.h"
#include "answers/sheet/typed_answer.h"
#include "common/special_codes.h"
#include "metafile/catalogue.h"
#include "metafile/line_questions.h"
#include "questionnaire/columns/column_protocol.h"
#include "questionnaire/columns/column_questions.h"
#include "questionnaire/columns/column_registry.h"
#include "questionnaire/columns/follow_ups.h"
#include "questionnaire/site_section.h"

namespace mkmta::answers {
namespace {

const std::string kHelpRefusal = std::to_string(kHelpCode) +
                                 " is the help code: mkmta would show the help text instead of "
                                 "taking it";

std::string range_refusal(const SiteQuestion& site, float value) {
  return number_text(value) + " is out of range: mkmta takes -" + number_text(site.range_limit) +
         " to " + number_text(site.range_limit) + " here (\"" + std::string(site.range_message) +
         "\")";
}

// Turns the verdict of judge_column into text. kAccepted gives the empty string, which
// check_answers reads as no refusal.
std::string column_refusal(ColumnVerdict verdict, std::int32_t value, std::int32_t data_columns,
                           const ColumnRegistry& registry) {
  switch (verdict) {
    case ColumnVerdict::kHelp:
      return kHelpRefusal;
    case ColumnVerdict::kTooLarge:
      return "column " + std::to_string(value) + " is above the number of data columns, " +
             std::to_string(data_columns) + " (line " + std::to_string(meta_line::kDataColumns) +
             "): mkmta would say \"Column number too large. try again...\"";
    case ColumnVerdict::kAlreadyUsed:
      // Slots count from 1 and kColumnQuestions from 0, hence slot - 1. The search ends before
      // next_slot, the slot being judged, and names the earliest line with the value: with 5 in
      // slots 1 and 2, a 5 for slot 3 is reported against the line of slot 1.
      for (int slot = 1; slot < registry.next_slot; ++slot) {
        if (registry.slots[slot] != value) continue;
        int line = kColumnQuestions[static_cast<std::size_t>(slot - 1)].line;
        return "column " + std::to_string(value) + " is already used by line " +
               std::to_string(line) + " (" + std::string(line_question(line)) +
               "): mkmta would say \"Column number already used. try again...\"";
      }
      // Reached when no earlier slot holds the value, which is taken to be the column 0 case.
      return "column 0 is taken at the first column question only: mkmta would say \"Column "
             "number already used. try again...\"";
    case ColumnVerdict::kAccepted:
      break;
  }
  return {};
}

// The units question is tried first, then the humidity scale; a line with neither must carry its
// fixed units exactly.
std::string units_refusal(const LineRule& rule, const std::string& units) {
  bool ok = rule.units ? units_letter(*rule.units, units) != '\0'
            : rule.humidity_scale ? humidity_scale(units) != 0
                                  : units == rule.fixed_units;
  return ok ? std::string() : "no answer to this line's questions gives the units " + units;
}

}  // namespace

Problems check_answers(const AnswerSheet& sheet) {
  Problems problems;
  // Read once ahead of the loop because every column line is judged against this count.
  TypedAnswer data_columns =
      typed_answer(meta_line::kDataColumns, sheet.lines[meta_line::kDataColumns].value);
  ColumnRegistry registry;
  for (int line = 1; line <= kCatalogueLines; ++line) {
    const LineRule& rule = line_rule(line);
    if (rule.kind == AnswerKind::kSeparator) continue;
    const LineAnswer& answer = sheet.lines[line];
    TypedAnswer typed = typed_answer(line, answer.value);
    std::string refusal;
    if (!typed.readable) {
      refusal = "\"" + answer.value + "\" cannot be read as " +
                (is_integer_answer(rule.kind) ? "a whole number" : "a number");
    } else {
      switch (rule.kind) {
        case AnswerKind::kSiteInteger:
          if (rule.site->asks_help(typed.integer)) {
            refusal = typed.integer == kHelpCode
                          ? kHelpRefusal
                          : std::to_string(typed.integer) +
                                " is above 99: mkmta would show the help text instead of taking it";
          }
          break;
        case AnswerKind::kSiteReal:
          // Help is tested before the range, so the help code gets its own message even where it
          // also lies outside the limits.
          if (rule.site->asks_help(typed.real)) {
            refusal = kHelpRefusal;
          } else if (rule.site->out_of_range(typed.real)) {
            refusal = range_refusal(*rule.site, typed.real);
          }
          break;
        case AnswerKind::kColumn: {
          // next_slot tells the checks where the earlier columns end, and the line's own slot is 0
          // while its value is judged.
          registry.next_slot = rule.slot;
          registry.slots[rule.slot] = 0;
          ColumnChecks checks = rule.slot == 1 ? ColumnChecks::kFirstColumn : ColumnChecks::kFull;
          ColumnVerdict verdict =
              judge_column(typed.integer, data_columns.integer, registry, checks);
          refusal = column_refusal(verdict, typed.integer, data_columns.integer, registry);
          // Stored even after a refusal, so later column lines are compared with this value too.
          registry.slots[rule.slot] = typed.integer;
          break;
        }
        case AnswerKind::kAveragingCode:
          if (typed.integer == kHelpCode) refusal = kHelpRefusal;
          break;
        case AnswerKind::kPeriod:
          if (typed.real == kHelpCodeReal) refusal = kHelpRefusal;
          break;
        case AnswerKind::kSeparator:
          break;
      }
    }
    // A line yields one problem at most: units are judged once the value has passed, so a line
    // wrong in both reports its value.
    if (refusal.empty()) refusal = units_refusal(rule, answer.units);
    if (!refusal.empty()) problems.push_back({line, 0, refusal});
  }
  return problems;
}

}  // namespace mkmta::answers
