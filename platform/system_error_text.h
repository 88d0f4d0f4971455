// Inside the platform layer: the Spanish texts of the system's errors, one
// table for every system, so that the program says the same thing for the
// same failure on each. Each system's system_error.cpp names the reason of
// its own error numbers.
#pragma once

#include <optional>
#include <string>

namespace tv::platform {

enum class Reason {
  NoSuchFile,
  PermissionDenied,
  ReadOnlyFileSystem,
  ReadOnlyFile,
  DiskFull,
  QuotaExceeded,
  FileTooLarge,
  IsAFolder,
  NotARegularFile,
  SymbolicLink,
  NotAFolder,
  NameTooLong,
  InvalidName,
  TooManyOpenFiles,
  InputOutput,
  DeviceNotReady,
  Busy,
  OutOfMemory,
  FileExists,
  TooManyLinks,
  NoLocks,
  NetworkLost,
  InUse,
};

// The reason of one of this system's error numbers, if it has one of ours.
std::optional<Reason> ReasonOf(int code);
// This system's own words for an error number without a reason of ours.
std::string UnknownErrorText(int code);

}  // namespace tv::platform
