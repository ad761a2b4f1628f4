// The reading of a row by a reader of kLanes lanes: one body for both
// widths. No include guard: four_lanes.h and eight_lanes.h each include it
// inside their own namespace, after the names it uses there (kLanes,
// classify_bytes, list_starts, read_lanes), with MKMTA_LANES_TARGET set to
// their processor target so that those inline into it.

// Lists the starts of the row's fields, as offsets from `row`, into
// `starts` (room for kWideStartsRoom), 64 bytes at a time, up to the line
// end or until more than `wanted` are listed. Returns how many, and sets
// `line_end` when it reached the line end; -1 when the row is not for
// this reader.
MKMTA_LANES_TARGET [[gnu::always_inline]] inline int find_field_starts(
    const char* row, const char* readable_end, int wanted, std::uint32_t* starts, std::uint32_t& line_end) {
  int count = 0;
  std::uint64_t text_before = 0;  // 1: the byte before this block is text
  for (std::uint32_t offset = 0;; offset += 64) {
    if (readable_end - (row + offset) < kWideLoadReach) return -1;
    const ByteMasks bytes = classify_bytes(row + offset);
    std::uint64_t before_line_end = (bytes.line_ends & -bytes.line_ends) - 1;  // all bits without a line end
    std::uint64_t text = ~bytes.separators & before_line_end;
    std::uint64_t after_text = (text << 1) | text_before;
    if (bytes.commas & before_line_end & ~after_text) return -1;
    std::uint64_t first_bytes = text & ~after_text;
    list_starts(first_bytes, offset, starts + count);
    count += __builtin_popcountll(first_bytes);
    if (count > kMaxWideFields) return -1;
    if (bytes.line_ends) {
      line_end = offset + static_cast<std::uint32_t>(__builtin_ctzll(bytes.line_ends));
      return count;
    }
    if (count > wanted) return count;
    text_before = text >> 63;
  }
}

// read_row_numbers_wide with kLanes lanes.
template <typename OnNotNumber>
MKMTA_LANES_TARGET int read_row(const char*& p, const char* readable_end, const int* number_wanted,
                                int wanted, bool cut, double* values, OnNotNumber&& on_not_number) {
  alignas(64) std::uint32_t starts[kWideStartsRoom];
  WideRow row{p, starts};
  row.found = find_field_starts(p, readable_end, wanted, starts, row.line_end);
  if (row.found < 0) return -1;
  row.fields = std::min(row.found, wanted);
  // kLanes fields at a time; a short last group repeats a start it has.
  std::uint8_t simple[kWideStartsRoom / kLanes];  // by group: its lanes that held the simple form
  int group = 0;
  for (; kLanes * group + kLanes <= row.fields; ++group) {
    simple[group] = static_cast<std::uint8_t>(read_lanes(p, starts + kLanes * group, values + kLanes * group));
  }
  if (const int left = row.fields - kLanes * group; left > 0) {
    alignas(64) double last[kLanes];
    alignas(64) std::uint32_t rest[kLanes];
    const std::uint32_t* first = starts + kLanes * group;
    std::fill(std::copy(first, first + left, rest), rest + kLanes, first[0]);
    const unsigned all = (1u << kLanes) - 1;
    const unsigned padding = all & (all << left);  // lanes past the row's fields: nothing to read again
    simple[group] = static_cast<std::uint8_t>(read_lanes(p, rest, last) | padding);
    std::copy(last, last + left, values + kLanes * group);
    ++group;
  }
  return finish_wide_row(p, row, simple, group, kLanes, number_wanted, wanted, cut, values, on_not_number);
}
