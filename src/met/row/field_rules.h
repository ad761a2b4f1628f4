#pragma once

// Where a met-file row is split into fields: the one rule every reading of
// a met-file line goes by, the model's own. numbers.h says which fields are
// numbers, row_numbers.h and wide/ read a row's numbers fast.
//
// Fields are separated by blanks (space, tab, carriage return), or by one
// comma with blanks around it; two commas in a row hold an empty field, a
// comma at the line's end adds none. A field that begins with a quote (" or
// ') runs to the same mark closing it, blanks and commas included, a
// doubled mark inside standing for one; bytes stuck after the closing mark
// belong to the field, and a mark never closed runs to the line end. A
// quote anywhere else is an ordinary byte.
//
// Everything here reads up to a line's '\n' without checking bounds: every
// line is given a line end (the checker's blocks, text_line for a string).

#include <array>
#include <cstddef>

namespace mkmta::met {

enum ByteClass : unsigned char { kText = 0, kBlank = 1, kComma = 2, kLineEnd = 3 };

inline constexpr std::array<unsigned char, 256> kByteClasses = [] {
  std::array<unsigned char, 256> classes{};
  classes[' '] = kBlank;
  classes['\t'] = kBlank;
  classes['\r'] = kBlank;
  classes[','] = kComma;
  classes['\n'] = kLineEnd;
  return classes;
}();

inline unsigned char class_of(char c) { return kByteClasses[static_cast<unsigned char>(c)]; }

inline bool is_quote(char c) { return c == '"' || c == '\''; }

inline const char* skip_blanks(const char* p) {
  while (class_of(*p) == kBlank) ++p;
  return p;
}

inline const char* skip_text(const char* p) {
  while (class_of(*p) == kText) ++p;
  return p;
}

// A quoted field, from its opening mark at `p`; returns where it ends.
// Out of line: rare in the rows of a met file.
[[gnu::noinline]] inline const char* skip_quoted(const char* p) {
  const char* const mark = p;
  for (++p;; ++p) {
    if (*p == '\n') {
      // Never closed: to the line end, without the blanks at its end.
      while (p - 1 > mark && class_of(p[-1]) == kBlank) --p;
      return p;
    }
    if (*p == *mark) {
      if (p[1] != *mark) return skip_text(p + 1);
      ++p;  // a doubled mark
    }
  }
}

// The field that begins at `p` (not at a blank); returns where it ends.
inline const char* skip_field(const char* p) { return is_quote(*p) ? skip_quoted(p) : skip_text(p); }

// What follows a field up to the blanks before the next one: blanks and at
// most one comma.
inline const char* skip_separator(const char* p) {
  p = skip_blanks(p);
  if (*p == ',') ++p;
  return p;
}

inline bool is_blank_line(const char* p) { return class_of(*skip_blanks(p)) == kLineEnd; }

// The reference split: calls on_field(index, first, last) for each of at
// most `wanted` fields of the line at `p`, in order; returns how many.
// Every faster reading of a row is tested against it.
template <typename OnField>
inline int split_fields(const char* p, int wanted, OnField&& on_field) {
  int count = 0;
  while (count < wanted) {
    p = skip_blanks(p);
    if (class_of(*p) == kLineEnd) break;
    const char* first = p;
    p = skip_field(p);
    on_field(count, first, p);
    p = skip_separator(p);
    ++count;
  }
  return count;
}

}  // namespace mkmta::met
