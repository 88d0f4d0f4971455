#include "file_system.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace tv::platform {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

std::filesystem::path HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  const passwd* user = ::getpwuid(::getuid());
  return user && user->pw_dir ? user->pw_dir : "/";
}

}  // namespace

std::vector<std::filesystem::path> FindCaseVariants(const std::filesystem::path& dir,
                                                    std::string_view name) {
  std::vector<std::filesystem::path> found;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (SameIgnoringCase(it->path().filename().string(), name)) found.push_back(it->path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::filesystem::path FindFile(const std::filesystem::path& dir, std::string_view name) {
  std::filesystem::path exact = dir / std::string(name);
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(exact, ec))) return exact;
  const auto variants = FindCaseVariants(dir, name);
  return variants.empty() ? exact : variants.front();
}

SystemError RemoveFile(const std::filesystem::path& file) {
  if (::unlink(file.c_str()) != 0) return SystemError::Last();
  return {};
}

SystemError ReplaceFile(const std::filesystem::path& replacement,
                        const std::filesystem::path& target) {
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    // Owner first: changing it may clear the set-id bits that the mode
    // then restores. A process that may not give the file away keeps it.
    if (::chown(replacement.c_str(), old.st_uid, old.st_gid) != 0) {
      // Only the superuser may: the replacement stays this user's.
    }
    if (::chmod(replacement.c_str(), old.st_mode & 07777) != 0) return SystemError::Last();
  }
  if (::rename(replacement.c_str(), target.c_str()) != 0) return SystemError::Last();
  return {};
}

std::filesystem::path DefaultWorkDirectory() {
  std::filesystem::path prefix;
  if (const char* wine = std::getenv("WINEPREFIX"); wine && *wine) {
    prefix = wine;
  } else {
    prefix = HomeDirectory() / ".wine";
  }
  return FindFile(FindFile(prefix, "drive_c"), "VTEMP");
}

std::filesystem::path ProgramDirectory() {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : program.parent_path();
}

}  // namespace tv::platform
