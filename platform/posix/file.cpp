#include "file.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace tv::platform {
namespace {

int Descriptor(std::intptr_t handle) { return static_cast<int>(handle); }

struct flock WholeFile(short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;  // to the end, however far the file grows
  return lock;
}

// Takes the lock, or gives the reason it cannot be had. Without write access
// a write lock cannot be taken; a read lock still keeps out every exclusive
// open.
SystemError TakeLock(int fd, Lock lock, bool writable) {
  if (lock == Lock::None) return {};
  struct flock request = WholeFile(lock == Lock::Exclusive && writable ? F_WRLCK : F_RDLCK);
  if (::fcntl(fd, F_OFD_SETLK, &request) == 0) return {};
  if (errno == EAGAIN || errno == EACCES) return SystemError::Of(SystemError::InUse);
  return SystemError::Last();
}

// A regular file, or the reason it is not one; then back to blocking I/O.
SystemError RequireRegular(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return SystemError::Last();
  if (!S_ISREG(info.st_mode)) return SystemError::Of(SystemError::NotRegular);
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return SystemError::Last();
  return {};
}

// The failure of an open with O_NOFOLLOW: ELOOP is a link in the file's
// place, or a loop of links on the way to it, which lstat tells apart.
SystemError OpenFailure(const std::filesystem::path& path, int code) {
  struct stat info {};
  if (code == ELOOP && ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    return SystemError::Of(SystemError::Link);
  }
  return SystemError::FromCode(code);
}

// The bytes that may still be written from `offset` under the process's
// file-size limit: a write that starts at the limit raises SIGXFSZ, so it is
// never made.
std::uint64_t RoomUnderLimit(std::uint64_t offset, std::size_t n) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return n;
  const std::uint64_t max = limit.rlim_cur;
  return offset >= max ? 0 : std::min<std::uint64_t>(n, max - offset);
}

}  // namespace

SystemError File::Adopt(std::intptr_t fd, Lock lock, bool writable) {
  SystemError error = RequireRegular(Descriptor(fd));
  if (!error) error = TakeLock(Descriptor(fd), lock, writable);
  if (error) {
    ::close(Descriptor(fd));
    return error;
  }
  handle_ = fd;
  writable_ = writable;
  return {};
}

SystemError File::Open(const std::filesystem::path& path, Mode mode, Lock lock) {
  Close();
  // Non-blocking, so that a FIFO with no writer is refused, not waited on.
  const int common = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  int fd = -1;
  bool writable = mode != Mode::Read;
  if (writable) {
    fd = ::open(path.c_str(), O_RDWR | common);
    if (fd < 0 && mode == Mode::ReadWriteIfAllowed &&
        (errno == EACCES || errno == EROFS || errno == EPERM)) {
      writable = false;
    }
  }
  if (!writable) fd = ::open(path.c_str(), O_RDONLY | common);
  if (fd < 0) return SystemError::Last();
  return Adopt(fd, lock, writable);
}

SystemError File::Create(const std::filesystem::path& path, Lock lock) {
  Close();
  // O_EXCL follows no link: one in the file's place is a name taken.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) return SystemError::Last();
  return Adopt(fd, lock, true);
}

SystemError File::OpenOrCreate(const std::filesystem::path& path, Lock lock) {
  Close();
  const int common = O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW;
  bool writable = true;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | common, 0666);
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    // Not writable: an existing file still opens for reading; a missing one
    // gives the reason it could not be created.
    const int reason = errno;
    fd = ::open(path.c_str(), O_RDONLY | common);
    if (fd < 0) return OpenFailure(path, errno == ENOENT ? reason : errno);
    writable = false;
  }
  if (fd < 0) return OpenFailure(path, errno);
  return Adopt(fd, lock, writable);
}

SystemError File::Close() {
  if (handle_ == kNoHandle) return {};
  const int fd = Descriptor(std::exchange(handle_, kNoHandle));
  // The descriptor is gone whatever close says, and with it the lock.
  if (::close(fd) != 0 && errno != EINTR) return SystemError::Last();
  return {};
}

SystemError File::ReadAt(void* buffer, std::size_t n, std::uint64_t offset,
                         std::size_t& done) const {
  done = 0;
  while (done < n) {
    const ssize_t r = ::pread(Descriptor(handle_), static_cast<char*>(buffer) + done, n - done,
                              static_cast<off_t>(offset + done));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return SystemError::Last();
    if (r == 0) break;
    done += static_cast<std::size_t>(r);
  }
  return {};
}

SystemError File::WriteAt(const void* buffer, std::size_t n, std::uint64_t offset,
                          std::size_t& done) {
  done = 0;
  const std::uint64_t room = RoomUnderLimit(offset, n);
  while (done < room) {
    const ssize_t r =
        ::pwrite(Descriptor(handle_), static_cast<const char*>(buffer) + done,
                 static_cast<std::size_t>(room - done), static_cast<off_t>(offset + done));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return SystemError::Last();
    if (r == 0) return SystemError::FromCode(ENOSPC);
    done += static_cast<std::size_t>(r);
  }
  return done < n ? SystemError::Of(SystemError::TooLarge) : SystemError();
}

SystemError File::Size(std::uint64_t& size) const {
  struct stat info {};
  if (::fstat(Descriptor(handle_), &info) != 0) return SystemError::Last();
  size = static_cast<std::uint64_t>(info.st_size);
  return {};
}

SystemError File::Truncate(std::uint64_t size) {
  if (::ftruncate(Descriptor(handle_), static_cast<off_t>(size)) != 0) return SystemError::Last();
  return {};
}

SystemError File::Sync() {
  // Some file systems cannot sync (EINVAL): nothing more can be done there.
  if (::fsync(Descriptor(handle_)) != 0 && errno != EINVAL) return SystemError::Last();
  return {};
}

bool File::IsAt(const std::filesystem::path& path) const {
  if (handle_ == kNoHandle) return false;
  struct stat held {};
  struct stat named {};
  return ::fstat(Descriptor(handle_), &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         S_ISREG(named.st_mode) && named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

bool IsLockedByAnother(const std::filesystem::path& file) {
  // Opening a device may act on it: only a regular file is opened.
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  struct flock lock = WholeFile(F_WRLCK);
  const bool locked = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                      ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
  ::close(fd);
  return locked;
}

}  // namespace tv::platform
