#include "work_folder_lock.h"

#include "run_messages.h"

namespace tv {

std::filesystem::path WorkFolderLock::LockFile(const std::filesystem::path& folder) {
  return folder / "TransVormosSigad.lck";
}

WorkFolderLock::WorkFolderLock(const std::filesystem::path& folder) : path_(LockFile(folder)) {
  using platform::SystemError;
  const SystemError error = file_.OpenOrCreate(path_, platform::Lock::Exclusive);
  if (!error) return;
  if (error.kind() == SystemError::InUse) {
    run::Fail(run::Message::FolderInUse, {folder.string()});
  }
  std::error_code ec;
  const bool missing = !std::filesystem::exists(std::filesystem::symlink_status(path_, ec));
  if (missing && (error.kind() == SystemError::NotFound || error.kind() == SystemError::Denied)) {
    return;  // a folder that is missing or cannot be written: nothing to keep out
  }
  run::Fail(run::Message::CannotLockFolder, {folder.string(), error.Text()});
}

void WorkFolderLock::CheckStillHeld() const {
  if (file_.is_open() && !file_.IsAt(path_)) {
    run::Fail(run::Message::LockFileReplaced, {path_.string()});
  }
}

}  // namespace tv
