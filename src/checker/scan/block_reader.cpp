/*
 * Turns reads of any size into blocks that end at a line end. Bytes after a block's last line end
 * wait in carry_ and open the next block, so blocks must be taken in order from one reader.
 */
#include "checker/scan/block_reader.h"

#include <cstring>
#include <utility>

namespace mkmta::check {

BlockReader::BlockReader(ReadSome read, std::size_t capacity)
    : read_(std::move(read)), capacity_(capacity) {
  carry_.reserve(capacity);
}

bool BlockReader::next(Block& block) {
  if (!take_lines(block)) return false;
  // This may overwrite the first byte of the next line, so it must follow take_lines, which has
  // already copied that byte to carry_.
  block.bytes[block.size] = '\n';  // the line end after the block
  return true;
}

bool BlockReader::take_lines(Block& block) {
  block.bytes.resize(capacity_ + 1 + kBlockPadding);
  std::size_t size = carry_.size();
  if (size) std::memcpy(block.bytes.data(), carry_.data(), size);
  carry_.clear();
  size += fill(block.bytes.data() + size, capacity_ - size);
  block.last_line_cut = false;
  if (size == 0) return false;
  block.size = size;
  // The input's last line may lack a line end; it is kept whole, not cut.
  if (at_end_) return true;
  const char* data = block.bytes.data();
  const void* last = ::memrchr(data, '\n', size);
  if (last) {
    std::size_t cut = static_cast<std::size_t>(static_cast<const char*>(last) - data) + 1;
    carry_.assign(data + cut, data + size);
    block.size = cut;
  } else {
    block.last_line_cut = true;
    skip_rest_of_line();
  }
  return true;
}

std::size_t BlockReader::fill(char* into, std::size_t room) {
  std::size_t filled = 0;
  while (filled < room && !at_end_) {
    std::size_t got = read_(into + filled, room - filled);
    if (got == 0) at_end_ = true;
    filled += got;
  }
  return filled;
}

// Drops the bytes up to the next line end; what follows it is kept.
void BlockReader::skip_rest_of_line() {
  carry_.resize(capacity_);
  while (true) {
    std::size_t got = fill(carry_.data(), capacity_);
    const char* data = carry_.data();
    const void* newline = std::memchr(data, '\n', got);
    if (newline) {
      std::size_t after = static_cast<std::size_t>(static_cast<const char*>(newline) - data) + 1;
      carry_.erase(carry_.begin(), carry_.begin() + static_cast<std::ptrdiff_t>(after));
      // Drops stale bytes after a short fill. With capacity 8 and "ij\nkl" read, got is 5 and
      // after is 3, so only "kl" stays.
      carry_.resize(got - after);
      return;
    }
    if (at_end_) {
      carry_.clear();
      return;
    }
  }
}

}  // namespace mkmta::check
