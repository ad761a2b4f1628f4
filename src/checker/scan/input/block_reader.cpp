#include "checker/scan/input/block_reader.h"

#include <cstring>
#include <utility>

namespace mkmta::check {

BlockReader::BlockReader(ReadSome read, std::size_t capacity)
    : read_(std::move(read)), capacity_(capacity) {
  carry_.reserve(capacity);
}

namespace {

// Points `block` at its storage, with the line end after its bytes.
void seal_in_storage(Block& block) {
  block.storage[block.size] = '\n';
  block.data = block.storage.data();
  block.readable_end = block.storage.data() + block.storage.size();
}

// `bytes` copied into the block's storage, with room for the line end and
// the padding after them.
void copy_to_storage(Block& block, std::string_view bytes, bool cut) {
  block.storage.resize(bytes.size() + 1 + kBlockPadding);
  if (!bytes.empty()) std::memcpy(block.storage.data(), bytes.data(), bytes.size());
  block.size = bytes.size();
  block.last_line_cut = cut;
  seal_in_storage(block);
}

}  // namespace

bool BlockReader::next(Block& block) {
  if (!take_lines(block)) return false;
  seal_in_storage(block);
  return true;
}

bool BlockReader::take_lines(Block& block) {
  block.storage.resize(capacity_ + 1 + kBlockPadding);
  std::size_t size = carry_.size();
  if (size) std::memcpy(block.storage.data(), carry_.data(), size);
  carry_.clear();
  size += fill(block.storage.data() + size, capacity_ - size);
  block.last_line_cut = false;
  if (size == 0) return false;
  block.size = size;
  if (at_end_) return true;
  const char* data = block.storage.data();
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
      carry_.resize(got - after);
      return;
    }
    if (at_end_) {
      carry_.clear();
      return;
    }
  }
}

BlockCutter::BlockCutter(std::string_view bytes, std::size_t capacity)
    : bytes_(bytes), capacity_(capacity) {}

// As BlockReader::next: a block of up to capacity_ bytes that ends after its
// last line end; the rest of the input when less than that is left; or a
// line longer than capacity_, cut.
bool BlockCutter::next(Block& block) {
  if (at_ >= bytes_.size()) return false;
  const std::string_view rest = bytes_.substr(at_);
  if (rest.size() < capacity_) {
    at_ = bytes_.size();
    if (rest.back() != '\n') {
      copy_to_storage(block, rest, false);
      return true;
    }
    block.size = rest.size();
  } else {
    const std::size_t last = rest.substr(0, capacity_).rfind('\n');
    if (last == std::string_view::npos) {
      copy_to_storage(block, rest.substr(0, capacity_), true);
      at_ = end_of_line_from(at_ + capacity_);
      return true;
    }
    block.size = last + 1;
    at_ += block.size;
  }
  block.data = rest.data();
  block.readable_end = bytes_.data() + bytes_.size();
  block.last_line_cut = false;
  return true;
}

// Where the line that goes on at `from` ends (after its line end), looked
// for a block's length at a time.
std::size_t BlockCutter::end_of_line_from(std::size_t from) {
  while (from < bytes_.size()) {
    const std::string_view piece = bytes_.substr(from, capacity_);
    const std::size_t line_end = piece.find('\n');
    if (line_end != std::string_view::npos) return from + line_end + 1;
    from += piece.size();
  }
  return bytes_.size();
}

}  // namespace mkmta::check
