#include "run_context.h"

#include "utf8_path.h"

namespace tv {

bool IsExistingFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(platform::PathFromUtf8(path), ec);
}

}  // namespace tv
