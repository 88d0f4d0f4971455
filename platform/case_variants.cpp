// Case variants of a name, by reading the folder: the same on every system,
// as a folder of a case-sensitive file system (Wine's on Linux among them) may
// hold several.
#include <algorithm>

#include "file_system.h"
#include "utf8_path.h"

namespace tv::platform {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

std::vector<std::filesystem::path> FindCaseVariants(const std::filesystem::path& dir,
                                                    std::string_view name) {
  std::vector<std::filesystem::path> found;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (SameIgnoringCase(Utf8(it->path().filename()), name)) found.push_back(it->path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace tv::platform
