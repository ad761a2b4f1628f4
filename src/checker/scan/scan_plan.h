#pragma once

// What the met scanner needs to know from the meta file, worked out once:
// where the data starts, how groups are told apart, which fields to read and
// how to judge each value.

#include <optional>
#include <string>
#include <vector>

#include "checker/rules/limits/code_lists.h"
#include "checker/rules/column_parameters.h"
#include "checker/rules/declared_met.h"
#include "checker/report/finding.h"
#include "metafile/limits/qc_limits.h"
#include "checker/scan/plot/plot_bins.h"
#include "checker/scan/values/row_neighbours.h"
#include "checker/scan/time/sun_scan.h"
#include "met/time/time_stamps.h"
#include "checker/met_reading.h"
#include "metafile/limits/unit_conversion.h"
#include "metafile/records/meta_reader.h"

namespace mkmta::check {

// One assigned parameter read from the met file.
struct ParameterPlan {
  int line = 0;      // meta file line naming the column
  int column = 0;    // met-file column, from 1
  std::string label;  // "column 6 (EDCS_AC_AIR_TEMPERATURE)"
  Quantity quantity = Quantity::kCode;
  std::optional<Conversion> conversion;  // none: units unknown, values not judged
  std::optional<Span> hard;     // SI
  std::optional<Span> suspect;  // SI, only where narrower than the hard span
  const CodeList* codes = nullptr;  // enumerated columns
  TimePart time = TimePart::kNone;
  int next_in_column = -1;  // another parameter reading the same column, or -1
};

struct ScanPlan {
  int header_lines = 0;
  int subheader_lines = 0;
  int positions = 1;
  // Several positions: groups are told apart by their sub-header lines, or,
  // without any, by the time stamps starting again.
  bool groups_by_subheader = false;
  bool groups_by_time = false;
  int data_columns = 0;     // 0 when the meta file does not say
  int fields_needed = 0;    // fields split off each row
  std::vector<int> first_parameter_of_field;  // by field index from 0; -1 for none
  std::vector<ParameterPlan> parameters;
  bool has_missing_flag = false;
  double missing_flag = 0;
  TimePlan time;
  int time_parameter[5] = {-1, -1, -1, -1, -1};  // by TimePart
  std::optional<SunPlan> sun;  // none: no shortwave column to judge against the sun
  NeighbourPlan neighbours;    // columns of a row judged against each other
  std::int64_t observations = 0;  // NO_OBSERVATIONS; 0 when not declared
  // Bin the values for plots: asked for in the draft, planned from the
  // first block when the plan is made final.
  bool plot_wanted = false;
  std::optional<PlotPlan> plot;
  // The lanes of the widest row reader to use, where the processor has it
  // (ScanOptions).
  int wide_lanes = 8;
};

// Indexes the parameters by field: first_parameter_of_field (fields_needed
// long) names the first parameter that reads each field, and next_in_column
// chains the others that read it, in the parameters' order. Every
// parameter's column is at most fields_needed.
void chain_by_column(ScanPlan& plan);

// The plan for the met file that `met` declares. Findings about what the
// met file cannot be checked against go to `findings`.
ScanPlan make_scan_plan(const DeclaredMet& met, FindingList& findings);

}  // namespace mkmta::check
