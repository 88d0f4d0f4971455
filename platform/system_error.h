// The outcome of a system call, for the layers above to put in their own
// messages ("No se puede abrir la tabla '%s': <the system's reason>").
#pragma once

#include <filesystem>
#include <string>

namespace tv::platform {

class SystemError {
 public:
  // What the layers above tell apart.
  enum Kind {
    None,        // success
    NotFound,    // no file or folder of that name (also: a part of the path is a file)
    Exists,      // a new file's name is taken
    Denied,      // no permission, or a file system that cannot be written
    InUse,       // another open holds a lock or a share mode that keeps this one out
    NotRegular,  // a folder, a FIFO, a device or a socket where a file was expected
    Link,        // a symbolic link where a file is created or locked: never followed
    TooLarge,    // past the largest file the system or the process may write
    Other,
  };

  SystemError() = default;
  // The error of the system's own number (errno here, GetLastError() on
  // Windows).
  static SystemError FromCode(int code);
  // The error of the last failed system call of this thread.
  static SystemError Last();
  // The error of the last failed system call of this thread on `file`. On
  // Windows a refusal ("access denied") of a file marked read-only says so:
  // Windows neither writes, replaces nor removes such a file.
  static SystemError LastOn(const std::filesystem::path& file);
  static SystemError Of(Kind kind);

  explicit operator bool() const { return kind_ != None; }
  Kind kind() const { return kind_; }
  int code() const { return code_; }
  // The system's reason in Spanish ("No queda espacio en el disco").
  std::string Text() const;

 private:
  SystemError(Kind kind, int code) : kind_(kind), code_(code) {}
  Kind kind_ = None;
  int code_ = 0;
};

}  // namespace tv::platform
