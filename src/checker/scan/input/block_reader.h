#pragma once

// Cuts a met file into blocks of whole lines, each ending with the line end
// the scan relies on (see scan_engine.h).

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "checker/scan/large_buffer.h"

namespace mkmta::check {

// Bytes that can be read after the closing line end of a block in storage:
// loads that run past the end of a line (the wide reader's,
// met/row/wide/wide_row_reader.h) stay inside the block's buffer, so every row may
// take them.
inline constexpr std::size_t kBlockPadding = 72;

// Reads up to `size` bytes into `into`; 0 at the end of the input.
using ReadSome = std::function<std::size_t(char* into, std::size_t size)>;

// A block of whole lines. Its `size` bytes begin at `data`: in `storage`
// when the block was read or copied into memory, or in the input itself
// when the input is bytes in memory and the block's last line ends there.
// Either its last byte is a line end or a '\n' follows its bytes; any byte
// up to readable_end may be loaded.
struct Block {
  const char* data = nullptr;
  std::size_t size = 0;
  const char* readable_end = nullptr;
  bool last_line_cut = false;  // then the block holds that one line, without its line end
  LargeBuffer storage;

  std::string_view text() const { return {data, size}; }
};

// The blocks of an input, in order.
class BlockSource {
 public:
  virtual ~BlockSource() = default;
  // The next block into `block` (its storage is used again); false at the
  // end of the input.
  virtual bool next(Block& block) = 0;
};

// A block is filled to its capacity (short reads are retried) and ends after
// its last line end, so the blocks depend on the bytes alone, never on how
// reads return them. Memory does not grow with the file: a line longer
// than a block is cut at the block's end and the rest of it skipped. Each
// block is a copy in its storage, followed by a '\n' and kBlockPadding
// bytes of no meaning.
class BlockReader final : public BlockSource {
 public:
  BlockReader(ReadSome read, std::size_t capacity);

  bool next(Block& block) override;

 private:
  bool take_lines(Block& block);
  std::size_t fill(char* into, std::size_t room);
  void skip_rest_of_line();

  ReadSome read_;
  std::size_t capacity_;
  std::vector<char> carry_;
  bool at_end_ = false;
};

// The same blocks as BlockReader's, cut from bytes already in memory
// without copying them: a block whose last line has its line end is a view
// of `bytes`, whose later bytes may be loaded. Only a last block without a
// line end and a cut line are copied into the block's storage, as
// BlockReader gives them.
class BlockCutter final : public BlockSource {
 public:
  BlockCutter(std::string_view bytes, std::size_t capacity);

  bool next(Block& block) override;

 private:
  std::size_t end_of_line_from(std::size_t from);

  std::string_view bytes_;
  std::size_t capacity_;
  std::size_t at_ = 0;  // where the next block begins
};

}  // namespace mkmta::check
