#include "file_system.h"

#include <windows.h>
// Our own ReplaceFile, not the macro of Windows's own.
#undef ReplaceFile
// after windows.h, which they need
#include <knownfolders.h>
#include <shlobj.h>

#include "file.h"

namespace tv::platform {

SystemError RemoveFile(const std::filesystem::path& file) {
  if (!::DeleteFileW(file.c_str())) return SystemError::LastOn(file);
  return {};
}

SystemError ReplaceFile(const std::filesystem::path& replacement,
                        const std::filesystem::path& target) {
  // A rename, which the replacement allows while it stays open (it shares
  // deletion). ReplaceFileW would keep the target's attributes, but it opens
  // the replacement with share mode 0 and so fails on a file kept open.
  if (!::MoveFileExW(replacement.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return SystemError::LastOn(target);
  }
  return {};
}

SystemError RenameFile(const std::filesystem::path& file, const std::filesystem::path& target) {
  if (!::MoveFileExW(file.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return SystemError::LastOn(target);
  }
  return {};
}

SystemError CheckReplaceable(const std::filesystem::path& target) {
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return {};
  // MoveFileExW refuses to replace a folder or a read-only file.
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return SystemError::FromCode(ERROR_DIRECTORY);
  if (attributes & FILE_ATTRIBUTE_READONLY) return SystemError::FromCode(ERROR_FILE_READ_ONLY);
  if (IsLockedByAnother(target)) return SystemError::Of(SystemError::InUse);
  return {};
}

std::filesystem::path DefaultWorkDirectory(FindEntry) { return L"C:\\VTEMP"; }

std::filesystem::path ProgramDirectory() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    if (length < name.size()) {
      name.resize(length);
      return std::filesystem::path(name).parent_path();
    }
    name.resize(name.size() * 2);
  }
}

std::filesystem::path UserConfigurationDirectory() {
  wchar_t* folder = nullptr;
  std::filesystem::path found;
  if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder)))
    found = folder;
  ::CoTaskMemFree(folder);
  return found;
}

}  // namespace tv::platform
