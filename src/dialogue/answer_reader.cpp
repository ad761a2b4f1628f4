/*
 * Reads typed answers from a character stream: next_token gathers one token into token_, and the
 * read methods turn it into a value. Characters pass through a lookahead of one, so a token's end
 * is seen before it is consumed. A comma or slash in place of an answer leaves the caller's value
 * as it was. The rest of a line is mostly left for the next read to drop, by way of
 * drop_rest_of_line_.
 */
#include "dialogue/answer_reader.h"

#include <string_view>
#include <utility>

#include "common/errors.h"
#include "common/escaped.h"

namespace mkmta {
namespace {

using Traits = std::streambuf::traits_type;
constexpr int kEof = -1;

// Longest token kept. Character answers need at most the 160 characters of a
// meta file name; a numeric token this long is refused rather than stored.
constexpr std::size_t kMaxToken = 4096;

bool ends_value(int c) {
  return c == ' ' || c == '\t' || c == ',' || c == '/' || c == '\n' || c == kEof;
}

}  // namespace

AnswerReader::AnswerReader(std::streambuf& in, std::function<void()> before_wait)
    : in_(in), before_wait_(std::move(before_wait)), lookahead_(kEof) {}

int AnswerReader::peek_input() {
  // The hook runs only when nothing is known to be buffered, as sgetc() may then block.
  if (in_.in_avail() <= 0 && before_wait_) before_wait_();
  Traits::int_type c = in_.sgetc();
  return Traits::eq_int_type(c, Traits::eof()) ? kEof : c;
}

// The next input character, with a carriage return folded into the line end
// that follows it (or into the end of input).
int AnswerReader::next_from_input() {
  int c = peek_input();
  if (c == kEof) return kEof;
  in_.sbumpc();
  if (c == '\r') {
    int after = peek_input();
    if (after == '\n') {
      in_.sbumpc();
      return '\n';
    }
    if (after == kEof) return '\n';
  }
  // A carriage return before any other character stays in the answer.
  return c;
}

int AnswerReader::peek() {
  if (!has_lookahead_) {
    lookahead_ = next_from_input();
    has_lookahead_ = true;
  }
  return lookahead_;
}

int AnswerReader::get() {
  int c = peek();
  has_lookahead_ = false;
  // Counted when consumed, not when peeked, so that token_line_ stays right while a line end waits
  // in the lookahead.
  if (c == '\n') ++line_ends_read_;
  return c;
}

std::string AnswerReader::diagnostic(std::string_view what) const {
  std::string text = "standard input:" + std::to_string(token_line_) + ": " + std::string(what);
  if (!question_.empty()) text += " (" + std::string(question_) + ")";
  return text;
}

// Always throws, so read_number never stores a value from a bad answer.
void AnswerReader::fail(NumberError error, std::string_view kind) const {
  std::string answer = quoted_for_diagnostic(token_);
  throw UnreadableAnswer(kExitBadAnswer,
                         error == NumberError::kRange
                             ? diagnostic(answer + " is out of range for " + std::string(kind) +
                                          " answer")
                             : diagnostic("cannot read " + answer + " as " + std::string(kind) +
                                          " answer"));
}

// Characters past the limit are consumed but not kept; read_number refuses such a token, while
// character answers use its beginning.
void AnswerReader::append(int c) {
  if (token_.size() < kMaxToken) {
    token_ += static_cast<char>(c);
  } else {
    token_too_long_ = true;
  }
}

// Expects the opening mark to be consumed already. Blanks, commas and slashes are plain text here,
// and 'it''s' gives it's.
void AnswerReader::read_quoted(char mark) {
  for (;;) {
    int c = get();
    if (c == kEof) {
      throw RunError(kExitEndOfInput, diagnostic("end of file while reading a quoted answer"));
    }
    if (c == '\n') continue;  // the string goes on; the line end adds nothing
    if (c == mark) {
      if (peek() != mark) return;
      get();  // a doubled mark stands for one mark
    }
    append(c);
  }
}

// True means token_ holds an answer, perhaps an empty quoted one; false means that the caller must
// keep its value.
bool AnswerReader::next_token(bool quotes_allowed) {
  token_.clear();
  token_too_long_ = false;
  token_quoted_ = false;
  // Finishes the previous answer's line: once "12, 30" has been read as 12, the 30 is passed over
  // here.
  if (drop_rest_of_line_) {
    int c;
    do c = get(); while (c != '\n' && c != kEof);
    drop_rest_of_line_ = false;
  }
  int c = peek();
  while (c == ' ' || c == '\t' || c == '\n') {
    get();
    c = peek();
  }
  token_line_ = line_ends_read_ + 1;
  if (c == kEof) {
    throw RunError(kExitEndOfInput, diagnostic("end of file while reading an answer"));
  }
  if (c == ',' || c == '/') {
    get();
    drop_rest_of_line_ = true;
    return false;
  }
  if (quotes_allowed && (c == '\'' || c == '"')) {
    get();
    token_quoted_ = true;
    read_quoted(static_cast<char>(c));
    drop_rest_of_line_ = true;
    return true;
  }
  while (!ends_value(c)) {
    append(get());
    c = peek();
  }
  // A line end is consumed now and the flag left clear; with the flag set, the next read would
  // discard a whole further line.
  if (c == '\n') {
    get();
  } else if (c != kEof) {
    drop_rest_of_line_ = true;
  }
  return true;
}

template <typename Value, typename Parse>
void AnswerReader::read_number(Value& value, std::string_view kind, std::string_view question,
                               Parse parse) {
  question_ = question;
  if (!next_token(false)) return;
  if (token_too_long_) fail(NumberError::kSyntax, kind);
  auto parsed = parse(token_);
  if (parsed.error != NumberError::kNone) fail(parsed.error, kind);
  value = parsed.value;
}

void AnswerReader::read_integer(std::int32_t& value, std::string_view question) {
  read_number(value, "an integer", question, parse_integer_token);
}

void AnswerReader::read_real(float& value, std::string_view question) {
  read_number(value, "a real", question, parse_real_token);
}

void AnswerReader::read_chars(std::string& value, std::size_t length, std::string_view question) {
  question_ = question;
  answer_line_.clear();
  if (!next_token(true)) return;
  // Gives exactly `length` characters: for 4, "ab" gains two blanks and "abcdef" becomes "abcd".
  value = token_.substr(0, length);
  value.resize(length, ' ');
  answer_line_ = token_;
  // With the flag clear the line end is already consumed, and reading on would swallow the next
  // answer.
  if (token_quoted_ || !drop_rest_of_line_) return;
  // An unquoted token cut before the line end: keep the rest of its line,
  // which the next read would pass over anyway.
  for (int c = get(); c != '\n' && c != kEof; c = get()) {
    // The separator that ended the token comes first, so "a, b" is kept whole.
    if (answer_line_.size() < kMaxToken) answer_line_ += static_cast<char>(c);
  }
  drop_rest_of_line_ = false;
  answer_line_.erase(answer_line_.find_last_not_of(" \t") + 1);
}

void AnswerReader::read_char(char& value, std::string_view question) { read_word(value, question); }

std::string_view AnswerReader::read_word(char& value, std::string_view question) {
  question_ = question;
  if (!next_token(true)) return {};
  // Only an empty quoted answer gives an empty token, and it counts as a blank.
  value = token_.empty() ? ' ' : token_[0];
  // The view points into token_, so it is good only until the next read.
  return token_;
}

}  // namespace mkmta
