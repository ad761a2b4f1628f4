/*
 * Turns the line-numbered records of a meta file into named fields. decode_declared_met reads each
 * line through integer_on or real_on, which give an empty optional when the description has no
 * value there, so one bad line does not stop the rest. Column lines come from the
 * column_parameters table and become entries of a vector instead of fields, which parameter_on
 * then searches by line number.
 */
#include "checker/rules/declared_met.h"

#include "common/special_codes.h"
#include "metafile/catalogue.h"

namespace mkmta::check {
namespace {

namespace line = meta_line;

std::optional<DeclaredInteger> integer_on(const MetaDescription& meta, int number) {
  // has_value is asked first, so that the record is used only when it holds a value.
  if (!meta.has_value(number)) return std::nullopt;
  const MetaRecord& record = meta.line(number);
  return DeclaredInteger{record.integer, record.value_text, record.units};
}

std::optional<DeclaredReal> real_on(const MetaDescription& meta, int number) {
  if (!meta.has_value(number)) return std::nullopt;
  const MetaRecord& record = meta.line(number);
  return DeclaredReal{record.real, record.value_text, record.units};
}

}  // namespace

const DeclaredParameter* DeclaredMet::parameter_on(int number) const {
  for (const DeclaredParameter& parameter : parameters) {
    if (parameter.line == number) return &parameter;
  }
  // The pointer leads into the `parameters` vector, so it is invalid once that vector grows or the
  // DeclaredMet is destroyed.
  return nullptr;
}

DeclaredMet decode_declared_met(const MetaDescription& meta) {
  DeclaredMet met;
  met.header_lines = integer_on(meta, line::kHeaderLines);
  met.subheader_lines = integer_on(meta, line::kSubHeaderLines);
  met.latitude = real_on(meta, line::kLatitude);
  met.longitude = real_on(meta, line::kLongitude);
  met.elevation = real_on(meta, line::kElevation);
  met.time_offset = real_on(meta, line::kTimeOffset);
  met.time_step = real_on(meta, line::kTimeStep);
  met.missing_flag = real_on(meta, line::kMissingFlag);
  met.observations = integer_on(meta, line::kObservations);
  met.data_columns = integer_on(meta, line::kDataColumns);
  met.positions = integer_on(meta, line::kPositions);
  met.instrument_height = real_on(meta, line::kInstrumentHeight);
  met.first_year = integer_on(meta, line::kFirstYear);
  for (const ColumnParameter& parameter : column_parameters()) {
    std::optional<DeclaredInteger> column = integer_on(meta, parameter.line);
    // Only an unreadable column or the no-data code is dropped. Other numbers, such as 0 or -5,
    // are kept so that a check can still report them.
    if (!column || column->value == kNoDataCode) continue;
    // The values are matched to the members of DeclaredParameter by position, so their order must
    // follow the struct's.
    met.parameters.push_back({parameter.line, catalogue_line(parameter.line).keyword, column->value,
                              column->units, parameter.quantity, parameter.time});
  }
  met.averaging_code = integer_on(meta, line::kAveragingPeriod);
  met.minimum_period = real_on(meta, line::kMinimumPeriod);
  met.maximum_period = real_on(meta, line::kMaximumPeriod);
  return met;
}

}  // namespace mkmta::check
