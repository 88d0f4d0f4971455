// A file written beside its final name and put in place in one step, so that
// a failure or a killed process never leaves a half-written file under that
// name.
//
// The file is written under a temporary name beside the target
// (temporary_file.h). Such files of processes that no longer run (killed
// while saving) are removed when the next one is made for the same target.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "file.h"

namespace tv {

class AtomicFile {
 public:
  // Creates an empty temporary file in the target's folder, with `lock`.
  // Failures throw Error with `failure`, whose two "%s" become the target and
  // the reason.
  explicit AtomicFile(std::filesystem::path target,
                      std::string failure = "No se puede escribir el archivo '%s': %s",
                      platform::Lock lock = platform::Lock::None);
  // Removes the temporary file unless Commit succeeded.
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  void Write(std::string_view bytes);
  // Flushes the file to disk and puts it in the place of the target, whose
  // permissions it takes (as platform::ReplaceFile says). Returns it still
  // open, with its lock, for a writer that goes on with it. Throws Error as
  // the constructor.
  platform::File Commit();

 private:
  [[noreturn]] void Fail(const platform::SystemError& error) const;

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  std::string failure_;
  platform::File file_;
  std::uint64_t size_ = 0;
  bool committed_ = false;
};

}  // namespace tv
