#include "file_system.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "file.h"

namespace tv::platform {
namespace {

std::filesystem::path HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  const passwd* user = ::getpwuid(::getuid());
  return user && user->pw_dir ? user->pw_dir : "/";
}

}  // namespace

SystemError RemoveFile(const std::filesystem::path& file) {
  if (::unlink(file.c_str()) != 0) return SystemError::Last();
  return {};
}

SystemError ReplaceFile(const std::filesystem::path& replacement,
                        const std::filesystem::path& target) {
  // The target itself, never what a link in its place points to: a link
  // is replaced as it is, and the replacement keeps the mode it was made
  // with.
  struct stat old {};
  if (::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    if (::chown(replacement.c_str(), old.st_uid, old.st_gid) != 0) {
      // Only the superuser may: the replacement stays this user's.
    }
    // The permission bits only: set-user-id, set-group-id or sticky on a
    // file written here would grant what nobody asked for.
    if (::chmod(replacement.c_str(), old.st_mode & 0777) != 0) return SystemError::Last();
  }
  if (::rename(replacement.c_str(), target.c_str()) != 0) return SystemError::Last();
  return {};
}

SystemError RenameFile(const std::filesystem::path& file, const std::filesystem::path& target) {
  if (::rename(file.c_str(), target.c_str()) != 0) return SystemError::Last();
  return {};
}

SystemError CheckReplaceable(const std::filesystem::path& target) {
  struct stat info {};
  if (::lstat(target.c_str(), &info) != 0) return {};
  if (S_ISDIR(info.st_mode)) return SystemError::FromCode(EISDIR);
  if (IsLockedByAnother(target)) return SystemError::Of(SystemError::InUse);
  return {};
}

std::filesystem::path DefaultWorkDirectory(FindEntry find) {
  std::filesystem::path prefix;
  if (const char* wine = std::getenv("WINEPREFIX"); wine && *wine) {
    prefix = wine;
  } else {
    prefix = HomeDirectory() / ".wine";
  }
  return find(find(prefix, "drive_c"), "VTEMP");
}

std::filesystem::path ProgramDirectory() {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : program.parent_path();
}

std::filesystem::path UserConfigurationDirectory() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) return config;
  return HomeDirectory() / ".config";
}

}  // namespace tv::platform
