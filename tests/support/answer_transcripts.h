/*
 * Builds random input for mkmta by simulating its dialogue: it walks the catalogue lines in order,
 * and for each question emits answers until one would be accepted. Each answer also updates a copy
 * of mkmta's answer variables, because whether a null answer is accepted depends on the value left
 * there before. The lines and the command-line arguments are collected on the way and joined into
 * one Transcript at the end, when the line ends are chosen. The copy has to follow the same
 * acceptance rules as mkmta; if the two differ, every later answer lands on the wrong question.
 */
#pragma once

// Random complete answer transcripts for mkmta: several met files, help
// requests, refused answers, null answers (a comma or a slash keeps the
// previous value, so the generator keeps the answer variables as mkmta
// does), CR LF line ends, blank lines, quoted names, values in odd but valid
// forms and values too wide for their fields. Every transcript ends normally
// with a no.

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "answers/sheet/line_rules.h"
#include "dialogue/answer_state.h"
#include "dialogue/number_token.h"
#include "metafile/catalogue.h"
#include "questionnaire/site_section.h"
#include "questionnaire/units/units.h"

namespace mkmta::test {

// The two parts belong together: without its arguments, the same input would meet an extra name
// request at a blank name and go out of step.
struct Transcript {
  std::string input;
  std::vector<std::string> arguments;  // names for blank name answers
};

// A generator serves for one transcript. make() does not clear lines_, arguments_ or the answer
// variables, so a second call would put the first transcript's lines in front of its own.
class TranscriptGenerator {
 public:
  // The same seed gives the same transcript with the same standard library; the distributions,
  // unlike the engine, may differ between libraries. Adding or removing a draw changes everything
  // after it.
  explicit TranscriptGenerator(std::uint32_t seed) : random_(seed) {}

  Transcript make() {
    int met_files = chance(60) ? 1 : pick(2, 4);
    for (int i = 0; i < met_files; ++i) {
      // The first letter decides, in either case and also inside quotes, so "Yellow" is a yes.
      answer(i == 0 ? one_of({"y", "Y", "yes", "Yellow", "'y'"})
                    : one_of({"y", "YES", "y another"}));
      met_file();
    }
    // Whatever does not begin with y ends the run, even a digit or a quoted empty string.
    answer(one_of({"n", "no", "x", "1", "''", "N thanks"}));
    return finish();
  }

 private:
  using Int = std::int32_t;
  static constexpr Int kIntMax = std::numeric_limits<Int>::max();

  // ---- random helpers ----
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  std::int64_t pick64(std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(random_);
  }
  bool chance(int percent) { return pick(1, 100) <= percent; }
  // In some met files, now and then a value too wide for its field.
  bool wide() { return overflow_ && chance(4); }
  // The list must not be empty: pick includes both its bounds, and the upper one would be -1.
  std::string one_of(std::initializer_list<const char*> texts) {
    auto it = texts.begin();
    std::advance(it, pick(0, static_cast<int>(texts.size()) - 1));
    return *it;
  }

  // ---- the transcript ----
  void answer(const std::string& text) {
    // Blank lines are passed over when an answer is read, so one placed here does not use up the
    // question.
    if (chance(5)) lines_.push_back(chance(50) ? "" : "   \t");
    lines_.push_back(text);
  }

  // A value token, sometimes with something after it that mkmta ignores.
  void value_answer(const std::string& token) {
    std::string text = chance(10) ? "  " + token : token;
    // Each tail begins with a separator, which ends the token: "12" with ",7" is still read as 12.
    // A tail beginning with a digit would change the value.
    if (chance(10)) text += one_of({" 5 6", ",7", "/", "  trailing words", "\t9"});
    answer(text);
  }

  Transcript finish() {
    bool crlf = chance(30);
    // Mixed line ends are drawn only when CR LF was not chosen for the whole input, so about 7 in
    // 100 transcripts have them; each line then draws its own ending.
    bool mixed = !crlf && chance(10);
    Transcript transcript;
    for (const std::string& line : lines_) {
      transcript.input += line + ((crlf || (mixed && chance(50))) ? "\r\n" : "\n");
    }
    transcript.arguments = arguments_;
    return transcript;
  }

  // ---- one met file ----
  void met_file() {
    // Only the slots start afresh, because a column number may be used again in the next met file.
    // The other variables stay, so a null answer there can keep a value from the file before.
    slots_.fill(0);
    overflow_ = chance(30);
    name();
    for (int line = 1; line <= kCatalogueLines; ++line) {
      using answers::AnswerKind;
      const answers::LineRule& rule = answers::line_rule(line);
      switch (rule.kind) {
        case AnswerKind::kSeparator:
          break;
        case AnswerKind::kSiteInteger:
          site_integer(line, *rule.site);
          break;
        case AnswerKind::kSiteReal:
        case AnswerKind::kPeriod:
          // rule.site may be null here; real_question then refuses nothing but the help code.
          real_question(line, rule.site);
          break;
        case AnswerKind::kColumn:
          column(rule.slot);
          break;
        case AnswerKind::kAveragingCode:
          integer_question(
              integer_, [](Int v) { return v != kHelpCode; },
              [this] {
                return static_cast<Int>(wide() ? 12345 : pick_from({0, 20, 997, 998, 21, -1, 3}));
              },
              nullptr, false);
          break;
      }
      // Units and humidity scale are asked after the value of the same line, in this order;
      // swapping them would shift the answers that follow.
      if (rule.units) units(*rule.units);
      if (rule.humidity_scale) scale();
    }
  }

  // The name question: plain, quoted, blank (a command-line argument or
  // the blank-name request), long, or continued on the next line inside
  // its quotes.
  void name() {
    // The counter makes this part of the name differ from one met file to the next.
    std::string chosen = "st" + std::to_string(++name_count_) + "_" + std::to_string(pick(0, 999));
    int kind = pick(1, 100);
    if (kind <= 40) {
      answer(chosen + ".mta");
    } else if (kind <= 55) {
      answer("'my site " + chosen + ".mta'");
    } else if (kind <= 62) {
      // A doubled apostrophe stands for one, and the quotes protect the comma, the blank and the
      // slash, which would otherwise end the name.
      answer("'o''" + chosen + ", data/one.mta'");
    } else if (kind <= 67) {
      answer("\"say \"\"" + chosen + "\"\".mta\"");
    } else if (kind <= 72) {
      answer("'  " + chosen + " padded  '");
    } else if (kind <= 76) {
      // The L's alone fill the 160 characters, so the name left after the cut no longer contains
      // `chosen`.
      answer(std::string(170, 'L') + chosen);  // cut to 160 characters by mkmta
    } else if (kind <= 80) {
      answer("'split " + chosen);  // the quoted name goes on on the next line
      // Pushed directly and not through answer(), which might put a blank line in the middle of
      // the open quotes.
      lines_.push_back("rest.mta'");
    } else if (kind <= 92 || name_count_ > 1) {
      // A blank name: the next command-line argument, or the blank-name
      // request when none is left. Arguments are all given at the start, so
      // once a name has been asked for, no later blank name has one either.
      answer(one_of({"''", "'   '", "\"\""}));
      // Once true it stays true. If the first blank name takes an argument and the second is asked
      // for, a third must be asked for too, since an argument added now would already have served
      // the second.
      names_asked_ = names_asked_ || chance(40);
      if (!names_asked_) {
        arguments_.push_back(chance(30) ? " arg" + chosen + ".mta " : "arg" + chosen + ".mta");
      } else {
        answer(chosen + "_asked.mta");
      }
    } else {
      // A slash at the first name question leaves the never given name.
      answer("/");
      // This branch is reached only in the first met file, before names_asked_ can be set. Later a
      // slash would keep the previous name instead of leaving it blank.
      arguments_.push_back("slash" + chosen + ".mta");
    }
  }

  // ---- questions ----
  // One integer question: help requests, refusals and null answers until
  // an answer is accepted. A refused column answer becomes the help code.
  void integer_question(Int& variable, const std::function<bool(Int)>& accepts,
                        const std::function<Int()>& good, const std::function<Int()>& refused,
                        bool refusal_is_help) {
    // The variable changes even when the answer is refused, as a later null answer keeps what was
    // last read. After "8888", a comma leaves 8888 in place and asks for help again. From the
    // sixth attempt on only good() is used, so it has to return accepted values or the loop may
    // not end.
    for (int attempt = 0;; ++attempt) {
      int action = attempt >= 5 ? 100 : pick(1, 100);
      if (action <= 8) {
        variable = kHelpCode;
        value_answer(one_of({"8888", "8888.25", "8888.9", "+8888", "8888E0"}));
      } else if (action <= 16 && refused) {
        variable = refused();
        value_answer(integer_token(variable));
      } else if (action <= 24) {
        answer(one_of({",", "/", ", 5", "  ,", "/ 7"}));
      } else {
        variable = good();
        value_answer(integer_token(variable));
      }
      if (accepts(variable)) return;
      // With 5 data columns, an answer of 7 is refused and leaves the help code; a comma after it
      // therefore repeats the help request, not the 7.
      if (refusal_is_help && variable != kHelpCode) variable = kHelpCode;
    }
  }

  // All forms must read back as `value`, because the caller has already stored it. A plus goes
  // only before an unsigned number, a fraction is cut off (-5.7 gives -5), and the exponents are
  // zero.
  std::string integer_token(Int value) {
    std::string text = std::to_string(value);
    switch (pick(1, 10)) {
      case 1:
        return value >= 0 ? "+" + text : text;
      case 2:
        return text + "." + std::to_string(pick(0, 999));  // truncated toward zero
      case 3:
        return text + one_of({"E0", "d0", "Q+0"});
      default:
        return text;
    }
  }

  std::int64_t pick_from(std::initializer_list<std::int64_t> values) {
    auto it = values.begin();
    std::advance(it, pick(0, static_cast<int>(values.size()) - 1));
    return *it;
  }

  void site_integer(int line, const SiteQuestion& site) {
    if (line == meta_line::kDataColumns) {
      integer_question(
          data_columns_, [](Int v) { return v != kHelpCode; },
          [this] {
            if (wide()) return static_cast<Int>(pick_from({1000, 2500, -1000}));
            return static_cast<Int>(chance(80) ? pick(1, 60) : pick_from({0, -5, 999, -99}));
          },
          nullptr, false);
      return;
    }
    // Questions without a variable of their own share integer_, so a null answer can carry over
    // the value of a different question.
    Int& variable = line == meta_line::kPositions ? positions_ : integer_;
    auto accepts = [&site](Int v) { return !site.asks_help(v); };
    std::function<Int()> refused;
    if (site.help_above_99) refused = [this] { return static_cast<Int>(pick(100, 5000)); };
    auto good = [this, line, &site]() -> Int {
      if (site.help_above_99) {
        // These take three characters, where -9 and 99 take two.
        if (wide()) return static_cast<Int>(pick(-40, -10));
        return static_cast<Int>(chance(80) ? pick(0, 12) : pick(-9, 99));
      }
      if (line == meta_line::kFirstYear) {
        return static_cast<Int>(wide() ? 12345 : pick_from({1990, 2024, -5, 0}));
      }
      if (line == meta_line::kObservations) {
        // The ordinary range ends at seven characters, -999999 and 9999999; each of these needs at
        // least eight.
        if (wide()) return static_cast<Int>(pick_from({-2000000, 10000000, 300000000}));
        return static_cast<Int>(chance(70) ? pick(0, 99999) : pick(-999999, 9999999));
      }
      return static_cast<Int>(wide() ? pick_from({1000, -100}) : pick_from({1, 2, 0, 123, -99}));
    };
    integer_question(variable, accepts, good, refused, false);
  }

  // A column question: slot `slot`, the first one with the lighter checks.
  void column(int slot) {
    // The bound is tested before the no-data code is let through, so with data_columns_ at -1000
    // even -901 is refused. Past that, the no-data code may repeat, while other numbers must
    // differ from all earlier slots.
    auto accepts = [this, slot](Int v) {
      if (v == kHelpCode || v > data_columns_) return false;
      if (slot == 1 || v == kNoDataCode) return true;
      if (v == 0) return false;
      for (int k = 1; k < slot; ++k) {
        if (slots_[static_cast<std::size_t>(k)] == v) return false;
      }
      return true;
    };
    auto good = [this, slot, &accepts]() -> Int {
      // Draws are repeated because a number may be taken or above the bound. With data_columns_ at
      // -1000 only the wide negative numbers can pass, so all 50 tries may fail; the fallback then
      // starts between -1001 and -2000.
      for (int tries = 0; tries < 50; ++tries) {
        Int v;
        int kind = pick(1, 100);
        if (kind <= 45) {
          v = kNoDataCode;
        } else if (kind <= 80) {
          v = static_cast<Int>(pick(1, 60));
        } else if (kind <= 85 && slot == 1) {
          v = 0;
        } else if (kind <= 92 || !wide()) {
          // Kinds 81 to 85 also end here when the slot is not the first, because 0 is accepted in
          // slot 1 only.
          v = static_cast<Int>(-pick(1, 800));
        } else {
          v = static_cast<Int>(chance(50) ? pick(10000, 99999) : -pick(1000, 99999));
        }
        if (accepts(v)) return v;
      }
      // Below every bound and unused: always accepted.
      Int v = std::min(data_columns_, static_cast<Int>(-1)) - static_cast<Int>(pick(1, 1000));
      while (!accepts(v)) --v;
      return v;
    };
    std::function<Int()> refused = [this, slot]() -> Int {
      if (slot > 1 && chance(50)) {
        Int used = slots_[static_cast<std::size_t>(pick(1, slot - 1))];
        // The no-data code may be repeated and would not be refused, so 0 takes its place.
        return used == kNoDataCode ? 0 : used;
      }
      if (data_columns_ < kIntMax) return data_columns_ + static_cast<Int>(pick(1, 3));
      return kHelpCode;
    };
    integer_question(integer_, accepts, good, refused, true);
    // Stored only after acceptance, so that refused numbers do not count as used for later slots.
    slots_[static_cast<std::size_t>(slot)] = integer_;
  }

  void scale() {
    // scale_ starts at 0, so a null answer to the first scale question is refused; in a later met
    // file it keeps the earlier 1 or 2 and is accepted at once.
    integer_question(
        scale_, [](Int v) { return v == 1 || v == 2; },
        [this] { return static_cast<Int>(pick(1, 2)); },
        [this] { return static_cast<Int>(pick_from({0, 3, 100, -901, 8888})); }, false);
  }

  // ---- real questions ----
  std::string decimal(double low, double high, int max_decimals) {
    // The number is drawn as a whole count of its last decimal place, so the text has exactly the
    // chosen decimals and no binary rounding.
    int decimals = pick(0, max_decimals);
    double scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    auto units =
        pick64(static_cast<std::int64_t>(low * scale), static_cast<std::int64_t>(high * scale));
    std::string digits = std::to_string(units < 0 ? -units : units);
    if (decimals > 0) {
      // Zeros are added until one digit stands before the point: with 2 decimals, 5 becomes "005"
      // and then "0.05".
      if (digits.size() <= static_cast<std::size_t>(decimals)) {
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
      }
      digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
    }
    return (units < 0 ? "-" : "") + digits;
  }

  std::string real_value(int line) {
    // Some of these are short as typed and grow only when rounded: 99.96 to one decimal is 100.0.
    // Lines without a case go on to the ordinary values below.
    if (wide()) {
      switch (line) {
        case meta_line::kElevation:
          return one_of({"10000", "99999.95", "123456", "-10000"});
        case meta_line::kTimeOffset:
          return one_of({"-10", "-12", "100"});
        case meta_line::kTimeStep:
          return one_of({"100", "1440", "99.96"});
        case meta_line::kMissingFlag:
          return one_of({"-99999", "1e6", "99999.96"});
        case meta_line::kInstrumentHeight:
          return one_of({"99.96", "100", "-10"});
        case meta_line::kMinimumPeriod:
        case meta_line::kMaximumPeriod:
          return one_of({"1440", "999.95", "-100"});
        default:
          break;  // latitude and longitude always fit
      }
    }
    // Edge values: range limits, ties such as 0.125, small negatives that round to zero, and
    // numbers close to the help code that must not be taken for it.
    if (chance(15)) {
      switch (line) {
        case meta_line::kLatitude:
          return one_of({"90", "-90", "-0.004", "0.125", "0.375", "40.015", "-0.0", "1.5e1"});
        case meta_line::kLongitude:
          return one_of({"-180", "180.0", "179.999", "-0.005", "45.2D0"});
        case meta_line::kElevation:
          return one_of({"8888.04", "8888.01", "-8888", "9999.95", "-0.05"});
        case meta_line::kTimeOffset:
          return one_of({"12.25", "12.75", "-9.5", "-9.95", "0.05"});
        case meta_line::kMissingFlag:
          return one_of({"8888.04", "-8888", "-9999.9", "99999.9"});
        default:
          return one_of({"0", "0.05", "0.15", "-0.04", "99.94", "8888.04"});
      }
    }
    switch (line) {
      case meta_line::kLatitude:
        return decimal(-90, 90, 4);
      case meta_line::kLongitude:
        return decimal(-180, 180, 4);
      case meta_line::kElevation:
        return decimal(-500, 9999, 3);
      case meta_line::kTimeOffset:
        return decimal(-9, 14, 2);
      case meta_line::kMissingFlag:
        return decimal(-9999, 99999, 2);
      default:
        return decimal(-5, 99, 2);
    }
  }

  std::string real_token(const std::string& value) {
    switch (pick(1, 12)) {
      case 1:
        // A value such as "1.5e1" has its exponent already, and a second one would make it
        // unreadable.
        return value.find_first_of("eEdD") == std::string::npos ? value + "E0" : value;
      case 2:
        return value[0] == '-' ? value : "+" + value;
      default:
        return value;
    }
  }

  void real_question(int line, const SiteQuestion* site) {
    auto accepts = [site](float v) {
      return v != kHelpCodeReal && !(site && site->out_of_range(v));
    };
    // From the sixth attempt on only ordinary values are drawn. One of them may still happen to
    // equal the help code, in which case the loop draws again.
    for (int attempt = 0;; ++attempt) {
      int action = attempt >= 5 ? 100 : pick(1, 100);
      std::string token;
      if (action <= 8) {
        // The comparison is made in float, where 8888.00001 rounds to 8888 and so asks for help,
        // while 8888.04 stays distinct.
        token = one_of({"8888", "8888.0", "8.888E3", "8888.00001", "+8888"});
      } else if (action <= 16 && site && site->range_limit > 0) {
        // 90.5 lies beyond a limit of 90 but within one of 180, so accepts() and not this branch
        // decides whether the question is repeated.
        token = one_of({"90.5", "-91", "180.01", "-180.01", "1e3", "200"});
      } else if (action <= 24) {
        answer(one_of({",", "/", ", 1.5", "/ 2"}));
        // real_ is shared by all real questions, so the value kept may come from another line and
        // be out of range for this one.
        if (accepts(real_)) return;
        continue;
      } else {
        token = real_token(real_value(line));
      }
      // mkmta's own parser gives the copy the same float as the program gets; it sees the token
      // before value_answer adds blanks or a tail.
      real_ = parse_real_token(token).value;
      value_answer(token);
      if (accepts(real_)) return;
    }
  }

  void units(const UnitsQuestion& question) {
    for (int attempt = 0;; ++attempt) {
      int action = attempt >= 4 ? 100 : pick(1, 100);
      if (action <= 10) {
        // The unoffered letter is stored as well, because a null answer after it keeps that letter
        // and is refused again.
        unit_letter_ = one_of({"x", "z", "q", "J", "2", "?"})[0];
        answer(std::string(1, unit_letter_));
      } else if (action <= 18) {
        answer(one_of({",", "/"}));
      } else {
        const UnitsChoice& choice = question.choices[static_cast<std::size_t>(
            pick(0, static_cast<int>(question.choices.size()) - 1))];
        // The arithmetic turns 'c' into 'C' and relies on the choices being lower-case letters.
        unit_letter_ = chance(50) ? choice.letter : static_cast<char>(choice.letter - 'a' + 'A');
        std::string letter(1, unit_letter_);
        answer(chance(10) ? "'" + letter + "'" : letter);
      }
      // An empty match means the letter is not offered here. A letter kept from an earlier
      // question passes if this question offers it too.
      if (!match_units(question, unit_letter_).empty()) return;
    }
  }

  std::mt19937 random_;
  // Held without line ends, which finish() adds.
  std::vector<std::string> lines_;
  std::vector<std::string> arguments_;
  int name_count_ = 0;
  bool names_asked_ = false;
  bool overflow_ = false;
  // mkmta's answer variables, kept across met files as mkmta keeps them.
  Int integer_ = 0;
  float real_ = 0.0f;
  char unit_letter_ = '\0';
  // The initial 0 counts as an answer: a null reply to the first data columns question is
  // accepted, and every positive column number is then above the bound.
  Int data_columns_ = 0;
  Int positions_ = 0;
  Int scale_ = 0;
  // Indexed by slot number from 1, so element 0 is unused and slot 44 is the highest that fits;
  // the index is not checked.
  std::array<Int, 45> slots_{};
};

}  // namespace mkmta::test
