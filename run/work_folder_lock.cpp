#include "work_folder_lock.h"

#include "run_messages.h"

namespace tv {

std::filesystem::path WorkFolderLock::LockFile(const std::filesystem::path& folder) {
  return folder / "TransVormosSigad.lck";
}

WorkFolderLock::WorkFolderLock(const std::filesystem::path& folder) : path_(LockFile(folder)) {
  using platform::SystemError;
  const std::filesystem::path& file = path_;
  const SystemError error = file_.OpenOrCreate(file, platform::Lock::Exclusive);
  if (!error) return;
  if (error.kind() == SystemError::InUse) {
    run::Fail(run::Message::FolderInUse, {folder.string()});
  }
  std::error_code ec;
  const bool missing = !std::filesystem::exists(std::filesystem::symlink_status(file, ec));
  if (missing && (error.kind() == SystemError::NotFound || error.kind() == SystemError::Denied)) {
    return;  // a folder that is missing or cannot be written: nothing to keep out
  }
  run::Fail(run::Message::CannotLockFolder, {folder.string(), error.Text()});
}

void WorkFolderLock::Verify() const {
  // TODO: the comparison of the file at the path with the one locked.
}

}  // namespace tv
