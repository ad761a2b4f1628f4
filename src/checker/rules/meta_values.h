#pragma once

// The values of a meta file that the checks use, when the line was read and
// its value not lost.

#include <cstdint>
#include <optional>

#include "metafile/meta_reader.h"

namespace mkmta::check {

inline std::optional<std::int64_t> integer_of(const MetaDescription& meta, int line) {
  if (!meta.has_value(line)) return std::nullopt;
  return meta.line(line).integer;
}

inline std::optional<double> real_of(const MetaDescription& meta, int line) {
  if (!meta.has_value(line)) return std::nullopt;
  return meta.line(line).real;
}

}  // namespace mkmta::check
