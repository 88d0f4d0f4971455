// A file of the file system, opened by handle: positioned reads and writes,
// its size, and a lock that keeps out the opens of other programs.
//
// Locks cover the whole file and follow the open, not the process: two opens
// in one process keep each other out as two programs do.
//   Lock::Shared     keeps out exclusive opens (others may read, and open
//                    shared too);
//   Lock::Exclusive  keeps out every other locking open.
// On POSIX systems the locks are open-file-description locks, which Wine
// takes for the Windows programs it runs too; on Windows they are the share
// mode of the open. Both are refused at once, never waited for.
//
// Opening never blocks: a FIFO, a device or a socket is refused as
// NotRegular before anything is read from it.
//
// A file that may be created is never reached through a symbolic link (or a
// junction on Windows) in its place: a link there, even one that points
// nowhere, would have the file made or locked wherever it points.
//
// Every operation returns a SystemError, empty on success; nothing here
// throws or raises a signal (a write past the process's file-size limit is
// an ordinary TooLarge error).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "system_error.h"

namespace tv::platform {

enum class Lock { None, Shared, Exclusive };

class File {
 public:
  enum class Mode {
    Read,
    ReadWrite,
    // read-write, or read-only when the file or its file system cannot be
    // written; writable() tells which
    ReadWriteIfAllowed,
  };

  File() = default;
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Opens an existing regular file. With Lock::Exclusive on a file opened
  // read-only, the lock taken is a shared one (no system grants more).
  SystemError Open(const std::filesystem::path& path, Mode mode, Lock lock);
  // Creates a new, empty regular file for reading and writing; fails as
  // Exists if anything of that name exists, a link included.
  SystemError Create(const std::filesystem::path& path, Lock lock);
  // Opens the regular file, creating it empty when nothing of that name
  // exists: read-write, or read-only when it exists but cannot be written
  // (writable() tells which). Never truncates or removes it. A link in its
  // place fails as Link.
  SystemError OpenOrCreate(const std::filesystem::path& path, Lock lock);
  // Closes the file, releasing its lock; reports a failure to write back.
  SystemError Close();

  bool is_open() const { return handle_ != kNoHandle; }
  bool writable() const { return writable_; }

  // Reads up to n bytes at an offset; `done` tells how many were read, fewer
  // than n only at the end of the file.
  SystemError ReadAt(void* buffer, std::size_t n, std::uint64_t offset, std::size_t& done) const;
  // Writes n bytes at an offset; on failure `done` tells how many of the
  // first bytes were written.
  SystemError WriteAt(const void* buffer, std::size_t n, std::uint64_t offset, std::size_t& done);
  SystemError Size(std::uint64_t& size) const;
  SystemError Truncate(std::uint64_t size);
  // Writes the file's data through to the disk.
  SystemError Sync();
  // Whether `path` names this very open file now: false once the file is
  // removed or renamed, or another file or a link (even one to this file)
  // is put in its place; false too when closed or when `path` cannot be
  // looked up.
  bool IsAt(const std::filesystem::path& path) const;

 private:
  // Takes over a handle just opened, once it is found to be a regular file
  // and its lock is had; closes it otherwise.
  SystemError Adopt(std::intptr_t handle, Lock lock, bool writable);

  static constexpr std::intptr_t kNoHandle = -1;
  std::intptr_t handle_ = kNoHandle;  // a descriptor, or a Windows HANDLE
  bool writable_ = false;
};

// Whether another open holds a lock on the file that keeps out writing, so
// that it must not be replaced or deleted. Only a regular file is looked
// into: anything else is never opened here, and is not locked.
bool IsLockedByAnother(const std::filesystem::path& file);

}  // namespace tv::platform
