// A table file as the engine holds it: opened under a lock, read and written
// at offsets, every failure raised as an Error naming the table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "file.h"

namespace tv {

class TableFile {
 public:
  // Opens and locks an existing file, read-write, or read-only when the file
  // cannot be written; exclusive keeps out every other open, shared keeps
  // out exclusive ones. Throws Error naming the file: missing, in use, not a
  // regular file, or the system's reason.
  TableFile(std::filesystem::path file, bool exclusive);
  // Takes over a file just created, with the open and lock it was made with.
  TableFile(std::filesystem::path file, platform::File created);

  const std::filesystem::path& path() const { return path_; }
  bool writable() const { return file_.writable(); }
  std::uint64_t Size() const;
  // Reads up to n bytes at an offset; returns how many were read.
  std::size_t ReadAt(void* buffer, std::size_t n, std::uint64_t offset) const;
  // Writes n bytes at an offset; on failure returns the error and tells in
  // `done` how many of the first bytes were written.
  platform::SystemError WriteAt(const void* buffer, std::size_t n, std::uint64_t offset,
                                std::size_t& done);
  void Truncate(std::uint64_t size);
  // Throws the Error of a failed write.
  [[noreturn]] void WriteFailed(const platform::SystemError& error) const;

 private:
  std::filesystem::path path_;
  platform::File file_;
};

}  // namespace tv
