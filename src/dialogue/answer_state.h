#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/special_codes.h"

namespace mkmta {

// Length of the meta file name answer; longer names are cut to it.
inline constexpr std::size_t kMetaFileNameLength = 160;

// The working answer variables shared by every question of a run. They live
// for the whole run and are never reset: a read that supplies no value (a
// comma or slash) leaves the previous value in place, even across meta files.
// Numbers start at 0 and characters at '\0', which matches no letter.
struct AnswerState {
  std::int32_t integer = 0;
  float real = 0.0f;
  char unit_letter = '\0';
  char yes_no = '\0';
  std::string meta_file_name = std::string(kMetaFileNameLength, '\0');
  std::int32_t data_columns = 0;
  std::int32_t positions = 0;
  std::int32_t scale = 0;  // relative humidity scale, kept apart from `integer`
};

}  // namespace mkmta
