#include "checker/scan/input/block_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace mkmta::check {
namespace {

// A block as the scan sees it: its text, whether its line was cut.
struct SeenBlock {
  std::string text;
  bool cut = false;
  bool operator==(const SeenBlock&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SeenBlock& block) {
  return out << "'" << block.text << "'" << (block.cut ? " (cut)" : "");
}

// Every block of `source`, each checked for the line end contract: it ends
// with a line end, or a '\n' follows its bytes.
std::vector<SeenBlock> blocks_of(BlockSource& source) {
  std::vector<SeenBlock> blocks;
  Block block;
  while (source.next(block)) {
    const char* end = block.data + block.size;
    const bool ends_line = block.size > 0 && end[-1] == '\n' && !block.last_line_cut;
    EXPECT_TRUE(ends_line || (block.readable_end > end && *end == '\n'))
        << "block " << blocks.size() << " has no line end after it";
    blocks.push_back({std::string(block.text()), block.last_line_cut});
  }
  return blocks;
}

// BlockReader over `bytes`, read at most `piece` bytes a call.
std::vector<SeenBlock> read_blocks(const std::string& bytes, std::size_t capacity, std::size_t piece) {
  std::size_t at = 0;
  BlockReader reader(
      [&](char* into, std::size_t size) {
        std::size_t n = std::min({size, piece, bytes.size() - at});
        std::memcpy(into, bytes.data() + at, n);
        at += n;
        return n;
      },
      capacity);
  return blocks_of(reader);
}

std::vector<SeenBlock> cut_blocks(const std::string& bytes, std::size_t capacity) {
  BlockCutter cutter(bytes, capacity);
  return blocks_of(cutter);
}

// Blocks worked out by hand: up to `capacity` bytes, ending after the last
// line end among them; what is left at the end of the input, whole; a
// line longer than a block, cut to a block and the rest of it skipped.
TEST(BlockSources, CutTheInputIntoTheseBlocks) {
  struct Case {
    std::string name, input;
    std::size_t capacity;
    std::vector<SeenBlock> blocks;
  };
  const Case cases[] = {
      {"empty", "", 4, {}},
      {"lines carried to the next block", "ab\ncd\nef", 4, {{"ab\n"}, {"cd\n"}, {"ef"}}},
      {"a block ends exactly at the end", "abc\n", 4, {{"abc\n"}}},
      {"the rest, whole, when less than a block is left", "a\nb\nc", 8, {{"a\nb\nc"}}},
      {"a long line cut and skipped", "abcdefg\nhi\n", 4, {{"abcd", true}, {"hi\n"}}},
      {"a long last line without a line end", "ab\ncdefghij", 4, {{"ab\n"}, {"cdef", true}}},
      {"a long line over several blocks", "abcdefghijklmn\nz\n", 4, {{"abcd", true}, {"z\n"}}},
      {"empty lines", "\n\n\n", 2, {{"\n\n"}, {"\n"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(read_blocks(c.input, c.capacity, c.input.size() + 1), c.blocks);
    EXPECT_EQ(read_blocks(c.input, c.capacity, 1), c.blocks) << "one byte a read";
    EXPECT_EQ(cut_blocks(c.input, c.capacity), c.blocks);
  }
}

// On random lines, short and long, with or without a last line end, the
// cutter gives the reader's blocks, whatever the reads return.
TEST(BlockSources, TheCutterGivesTheReadersBlocks) {
  std::mt19937 random(20261214);
  for (int i = 0; i < 2000; ++i) {
    std::string input;
    const int lines = static_cast<int>(random() % 12);
    for (int line = 0; line < lines; ++line) {
      input += std::string(random() % 3 == 0 ? random() % 40 : random() % 6, 'x');
      if (line + 1 < lines || random() % 2) input += '\n';
    }
    const std::size_t capacity = 1 + random() % 16;
    const std::vector<SeenBlock> expected = read_blocks(input, capacity, 1 + random() % 20);
    ASSERT_EQ(cut_blocks(input, capacity), expected) << "'" << input << "' in blocks of " << capacity;
  }
}

// Blocks that end with a line end are the input's own bytes, and may be
// loaded up to its end; the others are copies.
TEST(BlockCutter, LeavesBlocksInPlace) {
  const std::string input = "ab\ncd\nefghijklm\nop";
  BlockCutter cutter(input, 4);
  Block block;
  std::vector<bool> in_place;
  while (cutter.next(block)) {
    const bool inside = block.data >= input.data() && block.data < input.data() + input.size();
    in_place.push_back(inside);
    if (inside) {
      EXPECT_EQ(block.readable_end, input.data() + input.size());
    }
  }
  EXPECT_EQ(in_place, (std::vector<bool>{true, true, false, false}));  // ab cd efgh(cut) op
}

}  // namespace
}  // namespace mkmta::check
