#include "file.h"

#include <windows.h>

#include <algorithm>
#include <utility>

namespace tv::platform {
namespace {

HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// The share mode that gives a lock: an exclusive open lets no other open
// in, as the timetabling product's own engine does; a shared one lets in
// other shared opens, which read and write, but no exclusive one. A file
// being created is also shared for deletion, so that it can be put in its
// place by name while it stays open.
DWORD ShareMode(Lock lock, bool creating) {
  const DWORD rename = creating ? FILE_SHARE_DELETE : 0;
  switch (lock) {
    case Lock::Exclusive:
      return rename;
    case Lock::Shared:
      return FILE_SHARE_READ | FILE_SHARE_WRITE | rename;
    case Lock::None:
      break;
  }
  return FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
}

// A regular file on a disk, or the reason it is not one.
SystemError RequireRegular(HANDLE handle) {
  if (::GetFileType(handle) != FILE_TYPE_DISK) return SystemError::Of(SystemError::NotRegular);
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(handle, &info)) return SystemError::Last();
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    return SystemError::Of(SystemError::NotRegular);
  }
  return {};
}

// The bit of the reparse tags of links (symbolic links, junctions, mount
// points): IsReparseTagNameSurrogate, which not every SDK's headers define.
constexpr DWORD kNameSurrogate = 0x20000000;

// A file opened with FILE_FLAG_OPEN_REPARSE_POINT is a link itself when one
// is in its place: refused. A reparse point of another kind (a file of a
// cloud folder, a compressed one) is the file.
SystemError RequireNoLink(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(handle, &info)) return SystemError::Last();
  if (!(info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) return {};
  FILE_ATTRIBUTE_TAG_INFO tag{};
  if (!::GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag)) {
    return SystemError::Last();
  }
  if (tag.ReparseTag & kNameSurrogate) return SystemError::Of(SystemError::Link);
  return {};
}

// Windows refuses to open a folder as a file, or a read-only file for
// writing, with "access denied".
SystemError OpenFailure(const std::filesystem::path& path) {
  const DWORD code = ::GetLastError();
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (code == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return SystemError::Of(SystemError::NotRegular);
  }
  ::SetLastError(code);
  return SystemError::LastOn(path);
}

OVERLAPPED At(std::uint64_t offset) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return at;
}

// The most one call reads or writes.
constexpr std::size_t kMostAtOnce = 1u << 30;

}  // namespace

SystemError File::Open(const std::filesystem::path& path, Mode mode, Lock lock) {
  Close();
  const DWORD share = ShareMode(lock, false);
  HANDLE handle = INVALID_HANDLE_VALUE;
  bool writable = mode != Mode::Read;
  if (writable) {
    handle = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE && mode == Mode::ReadWriteIfAllowed) {
      const DWORD reason = ::GetLastError();
      writable = !(reason == ERROR_ACCESS_DENIED || reason == ERROR_WRITE_PROTECT);
      ::SetLastError(reason);
    }
  }
  if (!writable) {
    handle = ::CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  if (handle == INVALID_HANDLE_VALUE) return OpenFailure(path);
  if (const SystemError error = RequireRegular(handle)) {
    ::CloseHandle(handle);
    return error;
  }
  handle_ = reinterpret_cast<std::intptr_t>(handle);
  writable_ = writable;
  return {};
}

SystemError File::Create(const std::filesystem::path& path, Lock lock) {
  Close();
  // A link in the file's place, followed, would have the file made where
  // it points; not followed, it is a name taken.
  HANDLE handle =
      ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, ShareMode(lock, true), nullptr,
                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return SystemError::Last();
  handle_ = reinterpret_cast<std::intptr_t>(handle);
  writable_ = true;
  return {};
}

SystemError File::OpenOrCreate(const std::filesystem::path& path, Lock lock) {
  Close();
  const DWORD share = ShareMode(lock, false);
  // A link in the file's place is opened itself, then refused.
  const DWORD flags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;
  bool writable = true;
  HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr,
                                OPEN_ALWAYS, flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD reason = ::GetLastError();
    if (reason != ERROR_ACCESS_DENIED && reason != ERROR_WRITE_PROTECT) return OpenFailure(path);
    // Not writable: an existing file still opens for reading; a missing one
    // gives the reason it could not be created.
    handle =
        ::CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      if (::GetLastError() == ERROR_FILE_NOT_FOUND) ::SetLastError(reason);
      return OpenFailure(path);
    }
    writable = false;
  }
  SystemError error = RequireNoLink(handle);
  if (!error) error = RequireRegular(handle);
  if (error) {
    ::CloseHandle(handle);
    return error;
  }
  handle_ = reinterpret_cast<std::intptr_t>(handle);
  writable_ = writable;
  return {};
}

SystemError File::Close() {
  if (handle_ == kNoHandle) return {};
  if (!::CloseHandle(Handle(std::exchange(handle_, kNoHandle)))) return SystemError::Last();
  return {};
}

SystemError File::ReadAt(void* buffer, std::size_t n, std::uint64_t offset,
                         std::size_t& done) const {
  done = 0;
  while (done < n) {
    OVERLAPPED at = At(offset + done);
    DWORD read = 0;
    const auto part = static_cast<DWORD>(std::min(n - done, kMostAtOnce));
    if (!::ReadFile(Handle(handle_), static_cast<char*>(buffer) + done, part, &read, &at)) {
      if (::GetLastError() == ERROR_HANDLE_EOF) break;
      return SystemError::Last();
    }
    if (read == 0) break;
    done += read;
  }
  return {};
}

SystemError File::WriteAt(const void* buffer, std::size_t n, std::uint64_t offset,
                          std::size_t& done) {
  done = 0;
  while (done < n) {
    OVERLAPPED at = At(offset + done);
    DWORD written = 0;
    const auto part = static_cast<DWORD>(std::min(n - done, kMostAtOnce));
    if (!::WriteFile(Handle(handle_), static_cast<const char*>(buffer) + done, part, &written,
                     &at)) {
      return SystemError::Last();
    }
    if (written == 0) return SystemError::FromCode(ERROR_DISK_FULL);
    done += written;
  }
  return {};
}

SystemError File::Size(std::uint64_t& size) const {
  LARGE_INTEGER value{};
  if (!::GetFileSizeEx(Handle(handle_), &value)) return SystemError::Last();
  size = static_cast<std::uint64_t>(value.QuadPart);
  return {};
}

SystemError File::Truncate(std::uint64_t size) {
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
  if (!::SetFileInformationByHandle(Handle(handle_), FileEndOfFileInfo, &end, sizeof end)) {
    return SystemError::Last();
  }
  return {};
}

SystemError File::Sync() {
  // Some file systems and devices cannot flush: nothing more can be done there.
  if (!::FlushFileBuffers(Handle(handle_)) && ::GetLastError() != ERROR_INVALID_FUNCTION) {
    return SystemError::Last();
  }
  return {};
}

bool File::IsAt(const std::filesystem::path& path) const {
  if (handle_ == kNoHandle) return false;
  // Asking to read attributes only, the open is let in by every share mode,
  // this file's own included. A link in the place is opened itself, a file
  // of its own.
  HANDLE named = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (named == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION held{};
  BY_HANDLE_FILE_INFORMATION there{};
  const bool same = ::GetFileInformationByHandle(Handle(handle_), &held) &&
                    ::GetFileInformationByHandle(named, &there) &&
                    held.dwVolumeSerialNumber == there.dwVolumeSerialNumber &&
                    held.nFileIndexHigh == there.nFileIndexHigh &&
                    held.nFileIndexLow == there.nFileIndexLow;
  ::CloseHandle(named);
  return same;
}

bool IsLockedByAnother(const std::filesystem::path& file) {
  // An open that may be shared with every other one except writers: refused
  // when another open writes, or shares with nobody.
  HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle != INVALID_HANDLE_VALUE) {
    ::CloseHandle(handle);
    return false;
  }
  return ::GetLastError() == ERROR_SHARING_VIOLATION;
}

}  // namespace tv::platform
