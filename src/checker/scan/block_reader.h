#pragma once

// Cuts a met file into blocks of whole lines, each followed by the line end
// the scan relies on (see scan_engine.h).

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace mkmta::check {

// Bytes that can be read after a block's closing line end: loads that run
// past the end of a line (the wide reader's, wide/wide_row_reader.h) stay
// inside the block's buffer, so every row may take them.
inline constexpr std::size_t kBlockPadding = 72;

// Reads up to `size` bytes into `into`; 0 at the end of the input.
using ReadSome = std::function<std::size_t(char* into, std::size_t size)>;

struct Block {
  // The block's bytes, then a '\n' that ends its last line, then at least
  // kBlockPadding bytes of no meaning.
  std::vector<char> bytes;
  std::size_t size = 0;
  bool last_line_cut = false;  // then the block holds that one line, without its line end

  std::string_view text() const { return {bytes.data(), size}; }
  const char* readable_end() const { return bytes.data() + bytes.size(); }
};

// A block is filled to its capacity (short reads are retried) and ends after
// its last line end, so the blocks depend on the bytes alone, never on how
// reads return them. Memory does not grow with the file: a line longer
// than a block is cut at the block's end and the rest of it skipped.
class BlockReader {
 public:
  BlockReader(ReadSome read, std::size_t capacity);

  // The next block into `block` (its buffer is used again); false at the
  // end of the input.
  bool next(Block& block);

 private:
  bool take_lines(Block& block);
  std::size_t fill(char* into, std::size_t room);
  void skip_rest_of_line();

  ReadSome read_;
  std::size_t capacity_;
  std::vector<char> carry_;
  bool at_end_ = false;
};

}  // namespace mkmta::check
