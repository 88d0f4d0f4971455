#include "file_lookup.h"

#include <algorithm>

#include "case_folding.h"
#include "file_system.h"
#include "utf8_path.h"

namespace tv {

std::vector<std::filesystem::path> FindCaseVariants(const std::filesystem::path& dir,
                                                    std::string_view name) {
  std::vector<std::filesystem::path> found;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (EqualIgnoringAsciiCase(platform::Utf8(it->path().filename()), name)) {
      found.push_back(it->path());
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::filesystem::path FindFile(const std::filesystem::path& dir, std::string_view name) {
  // Windows finds dir/name whatever the case, so only the folder's listing
  // tells whether the exact name is on disk.
  const std::filesystem::path exact = dir / platform::PathFromUtf8(name);
  const auto variants = FindCaseVariants(dir, name);
  if (variants.empty()) return exact;
  const auto same = std::find(variants.begin(), variants.end(), exact);
  return same != variants.end() ? *same : variants.front();
}

std::filesystem::path DefaultWorkDirectory() { return platform::DefaultWorkDirectory(FindFile); }

}  // namespace tv
