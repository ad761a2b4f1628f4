#pragma once

// A regular file mapped into memory, read-only, so that a scan reads its
// bytes where the kernel keeps them instead of copying them out first.
//
// Reading a mapped page fails with SIGBUS when another program cut the
// file short after it was mapped (or the page could not be read from its
// disk). While a MappedFile lives, such a page is mapped again as zeros
// and noted (cut_short), and the program goes on: the caller reports the
// file as not read. A SIGBUS anywhere else is left to the handler that was
// there before.

#include <cstddef>
#include <memory>
#include <string_view>

namespace mkmta::check {

class MappedFile {
 public:
  // The open file `fd` mapped whole; none when it is not a regular file,
  // is empty or cannot be mapped, or while another MappedFile lives: the
  // caller then reads the file instead.
  static std::unique_ptr<MappedFile> map(int fd);

  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::string_view bytes() const { return {base_, size_}; }

  // Whether a page could not be read because the file was cut short.
  bool cut_short() const;

  // The whole pages before `end` leave this process's memory (the kernel
  // keeps them in its cache): a page read again is read from the file
  // again. So the resident memory of a scan does not grow with the file.
  void release_before(const char* end);

 private:
  MappedFile(const char* base, std::size_t size) : base_(base), size_(size) {}

  const char* base_;
  std::size_t size_;
  std::size_t released_ = 0;  // bytes from base_, whole pages
};

}  // namespace mkmta::check
