#include "system_error.h"

#include <windows.h>

#include <string>

#include "system_error_text.h"

namespace tv::platform {
namespace {

// ERROR_DISK_QUOTA_EXCEEDED, which mingw-w64's headers lack.
constexpr int kDiskQuotaExceeded = 1295;

}  // namespace

SystemError SystemError::FromCode(int code) {
  switch (code) {
    case ERROR_SUCCESS:
      return {};
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return {NotFound, code};
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return {Exists, code};
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_FILE_READ_ONLY:
      return {Denied, code};
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return {InUse, code};
    case ERROR_FILE_TOO_LARGE:
      return {TooLarge, code};
    case ERROR_DIRECTORY:
    case ERROR_BAD_DEVICE:
      return {NotRegular, code};
    default:
      return {Other, code};
  }
}

SystemError SystemError::Last() { return FromCode(static_cast<int>(::GetLastError())); }

SystemError SystemError::LastOn(const std::filesystem::path& file) {
  const DWORD code = ::GetLastError();
  if (code == ERROR_ACCESS_DENIED) {
    const DWORD attributes = ::GetFileAttributesW(file.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
        (attributes & FILE_ATTRIBUTE_READONLY)) {
      return FromCode(ERROR_FILE_READ_ONLY);
    }
  }
  return FromCode(static_cast<int>(code));
}

SystemError SystemError::Of(Kind kind) {
  switch (kind) {
    case None:
      return {};
    case NotFound:
      return {kind, ERROR_FILE_NOT_FOUND};
    case Exists:
      return {kind, ERROR_FILE_EXISTS};
    case Denied:
      return {kind, ERROR_ACCESS_DENIED};
    case InUse:
      return {kind, ERROR_SHARING_VIOLATION};
    case TooLarge:
      return {kind, ERROR_FILE_TOO_LARGE};
    case NotRegular:
    case Link:
    case Other:
      break;
  }
  return {kind, 0};
}

std::optional<Reason> ReasonOf(int code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return Reason::NoSuchFile;
    case ERROR_ACCESS_DENIED:
      return Reason::PermissionDenied;
    case ERROR_WRITE_PROTECT:
      return Reason::ReadOnlyFileSystem;
    case ERROR_FILE_READ_ONLY:
      return Reason::ReadOnlyFile;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return Reason::DiskFull;
    case kDiskQuotaExceeded:
      return Reason::QuotaExceeded;
    case ERROR_FILE_TOO_LARGE:
      return Reason::FileTooLarge;
    case ERROR_DIRECTORY:
      return Reason::IsAFolder;
    case ERROR_BAD_DEVICE:
      return Reason::NotARegularFile;
    case ERROR_FILENAME_EXCED_RANGE:
      return Reason::NameTooLong;
    case ERROR_INVALID_NAME:
      return Reason::InvalidName;
    case ERROR_TOO_MANY_OPEN_FILES:
      return Reason::TooManyOpenFiles;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_IO_DEVICE:
      return Reason::InputOutput;
    case ERROR_NOT_READY:
      return Reason::DeviceNotReady;
    case ERROR_BUSY:
      return Reason::Busy;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return Reason::OutOfMemory;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return Reason::FileExists;
    case ERROR_NETNAME_DELETED:
    case ERROR_UNEXP_NET_ERR:
      return Reason::NetworkLost;
    default:
      return std::nullopt;
  }
}

std::string UnknownErrorText(int code) { return "Error del sistema " + std::to_string(code); }

}  // namespace tv::platform
