#include "remembered_folder.h"

#include <fstream>
#include <string>
#include <system_error>

#include "file_system.h"
#include "utf8_path.h"

namespace tv {
namespace {

bool IsFolder(const std::filesystem::path& folder) {
  std::error_code error;
  return !folder.empty() && std::filesystem::is_directory(folder, error);
}

}  // namespace

// The store holds the folder's full name in UTF-8, on one line.
std::filesystem::path RememberedFolder::StartFolder(const std::filesystem::path& documents,
                                                    const std::filesystem::path& home) const {
  std::ifstream in(store_);
  std::string kept;
  std::getline(in, kept);
  if (const auto folder = platform::PathFromUtf8(kept); IsFolder(folder)) return folder;
  return IsFolder(documents) ? documents : home;
}

void RememberedFolder::Remember(const std::filesystem::path& pickedFile) {
  lastPicked_ = pickedFile;
  if (store_.empty()) return;
  std::error_code error;
  std::filesystem::create_directories(store_.parent_path(), error);
  std::ofstream out(store_, std::ios::binary | std::ios::trunc);
  out << platform::Utf8(pickedFile.parent_path()) << '\n';
}

std::filesystem::path UsualFolderStore() {
  const std::filesystem::path configuration = platform::UserConfigurationDirectory();
  if (configuration.empty()) return {};  // nowhere to keep it
  return configuration / "TransVormosSigad" / "carpeta-xml";
}

}  // namespace tv
