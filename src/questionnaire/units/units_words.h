#pragma once

#include <span>
#include <string_view>

namespace mkmta {

// A word that names a unit, and the units keywords it can stand for at a
// units question: a length also names the rates and speeds that start with
// it (meters answers "meters per second"). No keywords: a unit that no
// question offers (mph, knots, hPa, ...).
struct UnitsWord {
  std::string_view word;
  std::span<const std::string_view> keywords;
};

// The entry for `word` (two letters or more, any case), or null for a word
// that names no unit the program knows.
const UnitsWord* find_units_word(std::string_view word);

// Every word the units questions know, as the manual page lists them.
std::span<const UnitsWord> units_words();

}  // namespace mkmta
