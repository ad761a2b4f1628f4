#include "dialogue/answer_reader.h"

#include <string_view>
#include <utility>

#include "common/errors.h"
#include "dialogue/number_token.h"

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

[[noreturn]] void fail(NumberError error, std::string_view kind, const std::string& token) {
  if (error == NumberError::kRange) {
    throw RunError(kExitBadAnswer, "standard input: conversion error: " + std::string(kind) +
                                       " answer " + quoted_for_diagnostic(token) +
                                       " is out of range");
  }
  throw RunError(kExitBadAnswer, "standard input: syntax error: cannot read " +
                                     quoted_for_diagnostic(token) + " as " + std::string(kind) +
                                     " answer");
}

}  // namespace

AnswerReader::AnswerReader(std::streambuf& in, std::function<void()> before_wait)
    : in_(in), before_wait_(std::move(before_wait)), lookahead_(kEof) {}

int AnswerReader::peek_input() {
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
  return c;
}

void AnswerReader::append(int c) {
  if (token_.size() < kMaxToken) {
    token_ += static_cast<char>(c);
  } else {
    token_too_long_ = true;
  }
}

void AnswerReader::read_quoted(char mark) {
  for (;;) {
    int c = get();
    if (c == kEof) {
      throw RunError(kExitEndOfInput,
                     "standard input: end of file while reading a quoted answer");
    }
    if (c == '\n') continue;  // the string goes on; the line end adds nothing
    if (c == mark) {
      if (peek() != mark) return;
      get();  // a doubled mark stands for one mark
    }
    append(c);
  }
}

bool AnswerReader::next_token(bool quotes_allowed) {
  token_.clear();
  token_too_long_ = false;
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
  if (c == kEof) {
    throw RunError(kExitEndOfInput, "standard input: end of file while reading an answer");
  }
  if (c == ',' || c == '/') {
    get();
    drop_rest_of_line_ = true;
    return false;
  }
  if (quotes_allowed && (c == '\'' || c == '"')) {
    get();
    read_quoted(static_cast<char>(c));
    drop_rest_of_line_ = true;
    return true;
  }
  while (!ends_value(c)) {
    append(get());
    c = peek();
  }
  if (c == '\n') {
    get();
  } else if (c != kEof) {
    drop_rest_of_line_ = true;
  }
  return true;
}

template <typename Value, typename Parse>
void AnswerReader::read_number(Value& value, std::string_view kind, Parse parse) {
  if (!next_token(false)) return;
  if (token_too_long_) fail(NumberError::kSyntax, kind, token_);
  auto parsed = parse(token_);
  if (parsed.error != NumberError::kNone) fail(parsed.error, kind, token_);
  value = parsed.value;
}

void AnswerReader::read_integer(std::int32_t& value) {
  read_number(value, "an integer", parse_integer_token);
}

void AnswerReader::read_real(float& value) { read_number(value, "a real", parse_real_token); }

void AnswerReader::read_chars(std::string& value, std::size_t length) {
  if (!next_token(true)) return;
  value = token_.substr(0, length);
  value.resize(length, ' ');
}

void AnswerReader::read_char(char& value) {
  if (!next_token(true)) return;
  value = token_.empty() ? ' ' : token_[0];
}

}  // namespace mkmta
