#include "remembered_folder.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace tv {
namespace {

bool IsFolder(const std::filesystem::path& folder) {
  std::error_code error;
  return !folder.empty() && std::filesystem::is_directory(folder, error);
}

}  // namespace

std::filesystem::path RememberedFolder::StartFolder(const std::filesystem::path& documents,
                                                    const std::filesystem::path& home) const {
  std::ifstream in(store_);
  std::string kept;
  std::getline(in, kept);
  if (IsFolder(kept)) return kept;
  return IsFolder(documents) ? documents : home;
}

void RememberedFolder::Remember(const std::filesystem::path& pickedFile) const {
  if (store_.empty()) return;
  std::error_code error;
  std::filesystem::create_directories(store_.parent_path(), error);
  std::ofstream out(store_, std::ios::trunc);
  out << pickedFile.parent_path().string() << '\n';
}

std::filesystem::path UsualFolderStore() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  std::filesystem::path base;
  if (config && *config) {
    base = config;
  } else if (home && *home) {
    base = std::filesystem::path(home) / ".config";
  } else {
    return {};  // nowhere to keep it
  }
  return base / "TransVormosSigad" / "carpeta-xml";
}

}  // namespace tv
