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

  // Throws Error "El archivo de bloqueo '<file>' se ha borrado o sustituido
  // durante la conversión; no se ha cambiado ninguna tabla. …" when the lock
  // file is no longer the file this lock holds (removed, or another file or
  // a link put in its place): another run may then have locked a new file
  // of that name, so no table may be changed. Called before the first
  // change; does nothing when the folder was not locked. On Windows no
  // Windows program can remove or rename the held file (its open shares no
  // deletion), but under Wine the system's own programs can.
  void CheckStillHeld() const;

  // The lock file of a work folder.
  static std::filesystem::path LockFile(const std::filesystem::path& folder);

 private:
  std::filesystem::path path_;  // of the lock file
  platform::File file_;
};

}  // namespace tv
