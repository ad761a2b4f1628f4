/*
 * Tests whether a meta file name can be given at mkmta's name question unchanged, and quotes it
 * for typing there.
 */
#include "answers/changes/meta_file_name.h"

#include "dialogue/answer_state.h"

namespace mkmta::answers {

// The blank test comes first and also catches the empty name, so name.back() below has a character
// to read.
std::string name_problem(std::string_view name) {
  std::size_t first = name.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return "the name is empty or blank: mkmta would take a name from its command line instead";
  }
  if (first != 0 || name.back() == ' ') {
    return "the name begins or ends with a blank, which mkmta drops from the name it is given";
  }
  if (name.size() > kMetaFileNameLength) {
    return "the name is " + std::to_string(name.size()) + " characters long; mkmta keeps only " +
           std::to_string(kMetaFileNameLength);
  }
  // The length 3 is needed: without it the set would end at its null character.
  if (name.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
    return "the name holds a line end or a null character, which no answer can carry";
  }
  return {};
}

// For example, O'Neil becomes 'O''Neil', and an empty name becomes ''.
std::string typed_name(std::string_view name) {
  bool plain = !name.empty() && name.find_first_of(" \t,/\"'") == std::string_view::npos;
  if (plain) return std::string(name);
  std::string typed = "'";
  for (char c : name) {
    typed += c;
    if (c == '\'') typed += c;
  }
  return typed + "'";
}

}  // namespace mkmta::answers
