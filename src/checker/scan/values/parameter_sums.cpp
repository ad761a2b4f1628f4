#include "checker/scan/values/parameter_sums.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "met/row/wide/wide_row_reader.h"
#include "checker/met_reading.h"

namespace mkmta::check {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

ParameterSums::ParameterSums(const ScanPlan& plan)
    : checks_(plan.parameters.size()),
      missing_flag_(plan.has_missing_flag ? plan.missing_flag : kNaN),
      time_parts_(missing_flag_) {
  // Parameters in the order of their fields and, within a field, of the
  // parameters reading it: the order in which a row's values were always
  // taken.
  for (int field = 0; field < plan.fields_needed; ++field) {
    for (int i = plan.first_parameter_of_field[static_cast<std::size_t>(field)]; i >= 0;
         i = plan.parameters[static_cast<std::size_t>(i)].next_in_column) {
      add_lane(plan.parameters[static_cast<std::size_t>(i)], static_cast<std::size_t>(i));
    }
  }
  const std::size_t taken = field_.size();
  blocks_ = static_cast<int>((taken + kBlockLanes - 1) / kBlockLanes);
  const std::size_t lanes_in_blocks = static_cast<std::size_t>(blocks_) * kBlockLanes;
  field_.resize(lanes_in_blocks, -1);
  parameter_.resize(lanes_in_blocks, 0);
  codes_of_lane_.resize(lanes_in_blocks, nullptr);
  lane_values_.resize(static_cast<std::size_t>(kKinds) * lanes_in_blocks);
  // Before any value: a conversion that changes nothing, spans that hold
  // everything, counts and sums of 0, and a least and greatest value that
  // any value replaces.
  auto start_of = [](Kind kind) {
    switch (kind) {
      case kScale: return 1.0;
      case kQuietLow: case kMax: case kBinMax: return -kUnbounded;
      case kQuietHigh: case kMin: case kBinMin: return kUnbounded;
      default: return 0.0;
    }
  };
  for (int kind = 0; kind < kKinds; ++kind) {
    std::fill_n(lanes(static_cast<Kind>(kind)), lanes_in_blocks, start_of(static_cast<Kind>(kind)));
  }
  for (std::size_t lane = 0; lane < taken; ++lane) {
    const std::size_t parameter = parameter_[lane];
    const ParameterPlan& planned = plan.parameters[parameter];
    if (!planned.conversion) continue;
    const ParameterCheck& check = checks_[parameter];
    lanes(kScale)[lane] = planned.conversion->scale;
    lanes(kOffset)[lane] = planned.conversion->offset;
    lanes(kQuietLow)[lane] = std::max(check.hard_low, check.suspect_low);
    lanes(kQuietHigh)[lane] = std::min(check.hard_high, check.suspect_high);
  }
  coded_lanes_.assign(static_cast<std::size_t>(blocks_), 0);
  for (std::size_t lane = 0; lane < taken; ++lane) {
    const CodeList* codes = codes_of_lane_[lane];
    if (!codes) continue;
    coded_lanes_[lane / kBlockLanes] |= static_cast<std::uint8_t>(1u << (lane % kBlockLanes));
    lanes(kCodesBelow64)[lane] = std::bit_cast<double>(codes->codes_below_64());
  }
  first_of_four_ = consecutive_fields(field_, kLanes);
  first_of_eight_ = consecutive_fields(field_, kBlockLanes);
  eight_lanes_ = usable_wide_lanes(plan.wide_lanes) == 8;
}

std::vector<int> ParameterSums::consecutive_fields(const std::vector<int>& fields, int width) {
  std::vector<int> firsts(fields.size() / static_cast<std::size_t>(width), -1);
  for (std::size_t at = 0; at < firsts.size(); ++at) {
    const int* lane = &fields[at * static_cast<std::size_t>(width)];
    bool consecutive = lane[0] >= 0;
    for (int i = 1; i < width && consecutive; ++i) consecutive = lane[i] == lane[0] + i;
    if (consecutive) firsts[at] = lane[0];
  }
  return firsts;
}

void ParameterSums::add_lane(const ParameterPlan& plan, std::size_t parameter) {
  ParameterCheck& check = checks_[parameter];
  check = ParameterCheck{plan.conversion.has_value(), -kUnbounded, kUnbounded, -kUnbounded,
                         kUnbounded};
  if (plan.conversion) {
    if (plan.hard) check.hard_low = plan.hard->low, check.hard_high = plan.hard->high;
    if (plan.suspect) check.suspect_low = plan.suspect->low, check.suspect_high = plan.suspect->high;
  }
  field_.push_back(plan.column - 1);
  parameter_.push_back(parameter);
  codes_of_lane_.push_back(plan.codes);
  time_parts_.add(plan.column - 1, plan.time);
}

MKMTA_HOT_LOOP void ParameterSums::take_values(const double* values, std::int64_t line,
                                               std::vector<ParameterStats>& parameters) {
#if MKMTA_WIDE_ROWS
  if (eight_lanes_) {
    take_rows_eight(values, 0, 1, &line, parameters);
    return;
  }
#endif
  judge_codes(values, line, parameters);
  const Lanes flag = Lanes{} + missing_flag_;
  const Lanes ones = Lanes{} + 1, zeros = {};
  // x + -0.0 is x for every x, -0.0 too: the sum of a lane that takes no
  // value stays as it was, bit for bit.
  const Lanes nothing = Lanes{} - 0.0;
  // Values to judge: counted as doubles rather than or-ed together as
  // masks, which the compiler would take apart lane by lane at every group.
  Lanes outside = {};
  static_assert(kLanes == 4, "a group's values are gathered lane by lane below");
  // In locals: the stores below could write over the members, as far as
  // the compiler knows, which would then be read again at every quad.
  const int quads = blocks_ * (kBlockLanes / kLanes);
  const std::size_t kind_stride = static_cast<std::size_t>(blocks_) * kBlockLanes;
  double* const lanes_of = lane_values_.data();
  const int* const first_of_four = first_of_four_.data();
  const int* const fields = field_.data();
  for (int quad = 0; quad < quads; ++quad) {
    double* const quad_lanes = lanes_of + static_cast<std::size_t>(quad) * kLanes;
    // The quad's lanes of each kind, through memcpy: the arrays hold
    // doubles, aligned for eight. Each kind by name: a loop over a list of
    // kinds is not unrolled, and costs ten times the sums themselves.
    // (By a reference, not returned: a function that returns a vector
    // would have another calling convention in each build of the loop.)
    auto load = [&](Kind kind, Lanes& lanes) {
      std::memcpy(&lanes, quad_lanes + kind * kind_stride, sizeof lanes);
    };
    auto store = [&](Kind kind, const Lanes& lanes) {
      std::memcpy(quad_lanes + kind * kind_stride, &lanes, sizeof lanes);
    };
    Lanes scale, offset, quiet_low, quiet_high, count, missing_count, sum, min, max;
    load(kScale, scale), load(kOffset, offset), load(kQuietLow, quiet_low), load(kQuietHigh, quiet_high);
    load(kCount, count), load(kMissing, missing_count), load(kSum, sum), load(kMin, min), load(kMax, max);
    Lanes value;
    if (const int first = first_of_four[quad]; first >= 0) {
      std::memcpy(&value, values + first, sizeof value);
    } else {
      const int* field = fields + quad * kLanes;
      value = Lanes{values[field[0]], values[field[1]], values[field[2]], values[field[3]]};
    }
    LaneMask missing = value == flag;
    LaneMask taken = (value == value) & ~missing;  // numbers other than the flag
    store(kMissing, missing_count + (missing ? ones : zeros));
    store(kCount, count + (taken ? ones : zeros));
    store(kSum, sum + (taken ? value : nothing));
    store(kMin, (taken & (value < min)) ? value : min);
    store(kMax, (taken & (value > max)) ? value : max);
    // A value is finite and a conversion's scale and offset too: si is no NaN.
    Lanes si = value * scale + offset;
    outside += (taken & ((si < quiet_low) | (si > quiet_high))) ? ones : zeros;
  }
  if (outside[0] + outside[1] + outside[2] + outside[3] > 0) judge_row(values, line, parameters);
}

void ParameterSums::take_rows(const double* values, std::size_t stride, int rows, const std::int64_t* lines,
                              std::vector<ParameterStats>& parameters) {
#if MKMTA_WIDE_ROWS
  if (eight_lanes_) {
    take_rows_eight(values, stride, rows, lines, parameters);
    return;
  }
#endif
  for (int row = 0; row < rows; ++row) {
    take_values(values + static_cast<std::size_t>(row) * stride, lines[row], parameters);
  }
}

#if MKMTA_WIDE_ROWS
// take_rows eight lanes at once, with AVX-512: the steps of take_values
// with mask registers, and so the same sums to the bit (an add or a move
// under a mask leaves a lane as it was). Block by block, each block's lanes
// loaded once, carried through the rows in registers and stored once. A
// lane's values are taken in the order of the rows, as row by row; its
// codes are judged in that order too, and the rows with a value outside
// its quiet span are judged after, in order.
[[gnu::target("avx512f,avx512dq")]] void ParameterSums::take_rows_eight(
    const double* values, std::size_t stride, int rows, const std::int64_t* lines,
    std::vector<ParameterStats>& parameters) {
  const __m512d flag = _mm512_set1_pd(missing_flag_), one = _mm512_set1_pd(1);
  std::uint8_t outside[kMaxRows] = {};  // by row: its blocks' lanes outside, or-ed
  std::uint8_t unlisted[kMaxRows];      // by row: the block's lanes to judge by their code list
  const int blocks = blocks_;
  const std::size_t kind_stride = static_cast<std::size_t>(blocks) * kBlockLanes;
  double* const lanes_of = lane_values_.data();
  const int* const first_of_eight = first_of_eight_.data();
  const int* const fields = field_.data();
  for (int block = 0; block < blocks; ++block) {
    double* const block_lanes = lanes_of + static_cast<std::size_t>(block) * kBlockLanes;
    auto at = [&](Kind kind) { return block_lanes + kind * kind_stride; };
    const __m512d scale = _mm512_load_pd(at(kScale)), offset = _mm512_load_pd(at(kOffset));
    const __m512d quiet_low = _mm512_load_pd(at(kQuietLow)), quiet_high = _mm512_load_pd(at(kQuietHigh));
    const __m512i codes_below_64 = _mm512_load_si512(at(kCodesBelow64));
    __m512d missing_count = _mm512_load_pd(at(kMissing)), count = _mm512_load_pd(at(kCount));
    __m512d sum = _mm512_load_pd(at(kSum)), min = _mm512_load_pd(at(kMin)), max = _mm512_load_pd(at(kMax));
    const int first = first_of_eight[block];
    const int* const field = fields + block * kBlockLanes;
    const auto coded_lanes = static_cast<__mmask8>(coded_lanes_[static_cast<std::size_t>(block)]);
    const double* row_values = values;
    for (int row = 0; row < rows; ++row, row_values += stride) {
      const __m512d value =
          first >= 0 ? _mm512_loadu_pd(row_values + first)
                     : _mm512_set_pd(row_values[field[7]], row_values[field[6]], row_values[field[5]],
                                     row_values[field[4]], row_values[field[3]], row_values[field[2]],
                                     row_values[field[1]], row_values[field[0]]);
      const __mmask8 missing = _mm512_cmp_pd_mask(value, flag, _CMP_EQ_OQ);
      const auto taken = static_cast<__mmask8>(_mm512_cmp_pd_mask(value, value, _CMP_ORD_Q) & ~missing);
      missing_count = _mm512_mask_add_pd(missing_count, missing, missing_count, one);
      count = _mm512_mask_add_pd(count, taken, count, one);
      sum = _mm512_mask_add_pd(sum, taken, sum, value);
      // min_pd(a, b) is a < b ? a : b: an equal value leaves the one before.
      min = _mm512_mask_min_pd(min, taken, value, min);
      max = _mm512_mask_max_pd(max, taken, value, max);
      const __m512d si = _mm512_add_pd(_mm512_mul_pd(value, scale), offset);
      outside[row] |= static_cast<std::uint8_t>(_mm512_mask_cmp_pd_mask(taken, si, quiet_low, _CMP_LT_OQ) |
                                                _mm512_mask_cmp_pd_mask(taken, si, quiet_high, _CMP_GT_OQ));
      // Codes: a whole value from 0 to 63 is looked up by its bit in the
      // lane's word; any other value, and a code not listed, by judge_codes.
      // Such a value is its whole part as an integer that gives the value
      // back, and shifts the word by less than 64. A shift by 64 or more
      // gives 0: so it is for a negative whole part (large, as unsigned)
      // and for NaN, infinities and values beyond 2^63, which become 2^63.
      // -0 is 0.
      if (const auto coded = static_cast<__mmask8>(coded_lanes & taken)) {
        const __m512i whole = _mm512_cvttpd_epi64(value);
        const __mmask8 whole_value = _mm512_mask_cmp_pd_mask(coded, _mm512_cvtepi64_pd(whole), value, _CMP_EQ_OQ);
        const __m512i bits = _mm512_srlv_epi64(codes_below_64, whole);
        const __mmask8 listed = _mm512_mask_test_epi64_mask(whole_value, bits, _mm512_set1_epi64(1));
        unlisted[row] = static_cast<std::uint8_t>(coded & ~listed);
      } else {
        unlisted[row] = 0;
      }
    }
    // The block's other codes, row by row.
    if (coded_lanes) {
      for (int row = 0; row < rows; ++row) {
        if (unlisted[row]) {
          judge_codes(block, unlisted[row], values + static_cast<std::size_t>(row) * stride, lines[row], parameters);
        }
      }
    }
    _mm512_store_pd(at(kMissing), missing_count);
    _mm512_store_pd(at(kCount), count);
    _mm512_store_pd(at(kSum), sum);
    _mm512_store_pd(at(kMin), min);
    _mm512_store_pd(at(kMax), max);
  }
  for (int row = 0; row < rows; ++row) {
    if (outside[row]) judge_row(values + static_cast<std::size_t>(row) * stride, lines[row], parameters);
  }
}
#endif

void ParameterSums::close_bin(PlotCell* cells) {
  bins_closed_ = true;
  const std::size_t lanes_in_blocks = field_.size();
  for (std::size_t lane = 0; lane < lanes_in_blocks; ++lane) {
    if (field_[lane] < 0) continue;
    PlotCell& cell = cells[parameter_[lane]];
    const double count = lanes(kCount)[lane], sum = lanes(kSum)[lane];
    const double min = lanes(kMin)[lane], max = lanes(kMax)[lane];
    cell.count += static_cast<std::int64_t>(count - lanes(kBinCount)[lane]);
    cell.sum += sum - lanes(kBinSum)[lane];
    cell.min = std::min(cell.min, min);
    cell.max = std::max(cell.max, max);
    lanes(kBinCount)[lane] = count;
    lanes(kBinSum)[lane] = sum;
    if (min < lanes(kBinMin)[lane]) lanes(kBinMin)[lane] = min;
    if (max > lanes(kBinMax)[lane]) lanes(kBinMax)[lane] = max;
    lanes(kMin)[lane] = kUnbounded;
    lanes(kMax)[lane] = -kUnbounded;
  }
}

// The rare row with a value outside its quiet span, one value at a time.
void ParameterSums::judge_row(const double* values, std::int64_t line,
                              std::vector<ParameterStats>& parameters) const {
  const std::size_t lanes_in_blocks = field_.size();
  for (std::size_t lane = 0; lane < lanes_in_blocks; ++lane) {
    if (field_[lane] < 0) continue;
    double value = values[field_[lane]];
    if (value != value || value == missing_flag_) continue;
    double si = value * lanes(kScale)[lane] + lanes(kOffset)[lane];
    if (si >= lanes(kQuietLow)[lane] && si <= lanes(kQuietHigh)[lane]) continue;
    std::size_t parameter = parameter_[lane];
    const ParameterCheck& check = checks_[parameter];
    if (!check.judged) continue;
    if (si < check.hard_low || si > check.hard_high) {
      parameters[parameter].hard.note(line, value);
      if (auto kind = number_lookalike(value)) parameters[parameter].lookalikes.note(*kind, line);
    } else if (si < check.suspect_low || si > check.suspect_high) {
      parameters[parameter].suspect.note(line, value);
    }
  }
}

void ParameterSums::judge_codes(const double* values, std::int64_t line,
                                std::vector<ParameterStats>& parameters) const {
  for (std::size_t lane = 0; lane < codes_of_lane_.size(); ++lane) {
    const CodeList* codes = codes_of_lane_[lane];
    if (!codes) continue;
    const double value = values[field_[lane]];
    if (value != value || value == missing_flag_) continue;
    if (!codes->contains(value)) parameters[parameter_[lane]].bad_code.note(line, value);
  }
}

void ParameterSums::judge_codes(int block, unsigned lanes, const double* values, std::int64_t line,
                                std::vector<ParameterStats>& parameters) const {
  for (; lanes != 0; lanes &= lanes - 1) {
    const std::size_t lane = static_cast<std::size_t>(block) * kBlockLanes +
                             static_cast<std::size_t>(__builtin_ctz(lanes));
    const double value = values[field_[lane]];
    if (!codes_of_lane_[lane]->contains(value)) parameters[parameter_[lane]].bad_code.note(line, value);
  }
}

void ParameterSums::fold_into(std::vector<ParameterStats>& parameters) const {
  const std::size_t lanes_in_blocks = field_.size();
  for (std::size_t lane = 0; lane < lanes_in_blocks; ++lane) {
    if (field_[lane] < 0) continue;
    ParameterStats& stats = parameters[parameter_[lane]];
    stats.count = static_cast<std::int64_t>(lanes(kCount)[lane]);
    stats.missing = static_cast<std::int64_t>(lanes(kMissing)[lane]);
    stats.sum = lanes(kSum)[lane];
    stats.min = lanes(kMin)[lane];
    stats.max = lanes(kMax)[lane];
    if (bins_closed_) {
      // The earlier of equal values, as without bins (0 and -0).
      stats.min = std::min(lanes(kBinMin)[lane], lanes(kMin)[lane]);
      stats.max = std::max(lanes(kBinMax)[lane], lanes(kMax)[lane]);
    }
  }
}

}  // namespace mkmta::check
