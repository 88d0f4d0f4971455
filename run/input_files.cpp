#include "input_files.h"

namespace tv {

bool IsExistingFile(const std::filesystem::path& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace tv
