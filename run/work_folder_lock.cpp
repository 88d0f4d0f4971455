#include "work_folder_lock.h"

#include "error.h"

namespace tv {

std::filesystem::path WorkFolderLock::LockFile(const std::filesystem::path& folder) {
  return folder / "TransVormosSigad.lck";
}

WorkFolderLock::WorkFolderLock(const std::filesystem::path& folder) {
  using platform::SystemError;
  const std::filesystem::path file = LockFile(folder);
  const SystemError error = file_.OpenOrCreate(file, platform::Lock::Exclusive);
  if (!error) return;
  if (error.kind() == SystemError::InUse) {
    throw Error(
        Format("La carpeta de trabajo '%s' está en uso por otra conversión; espere a que termine y "
               "vuelva a intentarlo",
               {folder.string()}));
  }
  std::error_code ec;
  const bool missing = !std::filesystem::exists(std::filesystem::symlink_status(file, ec));
  if (missing && (error.kind() == SystemError::NotFound || error.kind() == SystemError::Denied)) {
    return;  // a folder that is missing or cannot be written: nothing to keep out
  }
  throw Error(Format("No se puede bloquear la carpeta de trabajo '%s': %s",
                     {folder.string(), error.Text()}));
}

}  // namespace tv
