#include "system_error.h"

#include <cerrno>
#include <cstring>

#include "system_error_text.h"

namespace tv::platform {

SystemError SystemError::FromCode(int code) {
  switch (code) {
    case 0:
      return {};
    case ENOENT:
    case ENOTDIR:
      return {NotFound, code};
    case EEXIST:
      return {Exists, code};
    case EACCES:
    case EPERM:
    case EROFS:
      return {Denied, code};
    case EAGAIN:
      return {InUse, code};
    case EFBIG:
      return {TooLarge, code};
    case EISDIR:
    case ENXIO:
      return {NotRegular, code};
    default:
      return {Other, code};
  }
}

SystemError SystemError::Last() { return FromCode(errno); }

// A file's read-only mark is Windows's: here its permissions refuse it.
SystemError SystemError::LastOn(const std::filesystem::path&) { return Last(); }

SystemError SystemError::Of(Kind kind) {
  switch (kind) {
    case None:
      return {};
    case NotFound:
      return {kind, ENOENT};
    case Exists:
      return {kind, EEXIST};
    case Denied:
      return {kind, EACCES};
    case InUse:
      return {kind, EAGAIN};
    case TooLarge:
      return {kind, EFBIG};
    case NotRegular:
    case Link:
    case Other:
      break;
  }
  return {kind, 0};
}

std::optional<Reason> ReasonOf(int code) {
  switch (code) {
    case ENOENT:
      return Reason::NoSuchFile;
    case EACCES:
    case EPERM:
      return Reason::PermissionDenied;
    case EROFS:
      return Reason::ReadOnlyFileSystem;
    case ENOSPC:
      return Reason::DiskFull;
    case EDQUOT:
      return Reason::QuotaExceeded;
    case EFBIG:
      return Reason::FileTooLarge;
    case EISDIR:
      return Reason::IsAFolder;
    case ENXIO:
      return Reason::NotARegularFile;
    case ENOTDIR:
      return Reason::NotAFolder;
    case ENAMETOOLONG:
      return Reason::NameTooLong;
    case EMFILE:
    case ENFILE:
      return Reason::TooManyOpenFiles;
    case EIO:
      return Reason::InputOutput;
    case EBUSY:
      return Reason::Busy;
    case ENOMEM:
      return Reason::OutOfMemory;
    case EEXIST:
      return Reason::FileExists;
    case ELOOP:
      return Reason::TooManyLinks;
    case ENOLCK:
      return Reason::NoLocks;
    default:
      return std::nullopt;
  }
}

std::string UnknownErrorText(int code) {
  return "Error del sistema " + std::to_string(code) + " (" + std::strerror(code) + ")";
}

}  // namespace tv::platform
