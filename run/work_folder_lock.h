// One run at a time in a work folder.
//
// A run holds the lock from before it deletes or opens its first table
// until its last table is closed. The lock is the system's lock on the open
// of the file "TransVormosSigad.lck" in the work folder: it ends with the
// open, so a killed run leaves nothing held, and the file's mere existence
// means nothing. The file is created empty when missing and never removed
// (removing it would let two runs lock two different files of one name); a
// symbolic link in its place is refused, never followed.
//
// A folder that is missing or cannot be written is not locked: a run can
// change nothing there, and the tables' own locks keep its reading whole.
#pragma once

#include <filesystem>

#include "file.h"

namespace tv {

class WorkFolderLock {
 public:
  // Takes the lock at once, never waiting. Throws Error "La carpeta de
  // trabajo '<folder>' está en uso por otra conversión; …" when another run,
  // in this process or another, holds it.
  explicit WorkFolderLock(const std::filesystem::path& folder);
  WorkFolderLock(const WorkFolderLock&) = delete;
  WorkFolderLock& operator=(const WorkFolderLock&) = delete;

  // The lock file of a work folder.
  static std::filesystem::path LockFile(const std::filesystem::path& folder);

 private:
  platform::File file_;
};

}  // namespace tv
