/*
 * Matches a number exactly, or a whole field whatever its case, against a fixed list of
 * lookalikes; nullopt means none fits.
 */
#include "checker/scan/values/flag_lookalikes.h"

#include <cctype>

namespace mkmta::check {
namespace {

// `lower` must already be lower case, as only `field` is folded; the cast keeps tolower defined
// for bytes above 127.
bool same_letters(std::string_view field, std::string_view lower) {
  if (field.size() != lower.size()) return false;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(field[i])) != lower[i]) return false;
  }
  return true;
}

}  // namespace

std::string_view lookalike_name(Lookalike kind) {
  // In the order of the enum, whose value is the index; kLookalikeCount itself has no name.
  constexpr std::array<std::string_view, kLookalikeCount> kNames = {
      "-9999", "9999", "-99", "'NaN'", "'NA'", "'N/A'", "an empty field"};
  return kNames[static_cast<std::size_t>(kind)];
}

std::optional<Lookalike> number_lookalike(double value) {
  if (value == -9999) return kMinus9999;
  if (value == 9999) return kPlus9999;
  if (value == -99) return kMinus99;
  return std::nullopt;
}

std::optional<Lookalike> text_lookalike(std::string_view field) {
  if (field.empty()) return kEmptyField;
  if (same_letters(field, "nan")) return kNaNText;
  if (same_letters(field, "na")) return kNAText;
  if (same_letters(field, "n/a")) return kNSlashAText;
  return std::nullopt;
}

}  // namespace mkmta::check
