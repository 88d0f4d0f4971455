// Paths to and from the UTF-8 text of the program. A path is held in the
// system's own form (UTF-16 on Windows); a narrow string given to
// std::filesystem::path as such is read in the C library's locale, which on
// Windows is an ANSI code page, so names with ñ or € are converted here, never
// through path(std::string) or path::string().
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tv::platform {

inline std::filesystem::path PathFromUtf8(std::string_view utf8) {
  return std::filesystem::path(
      std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

inline std::string Utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

}  // namespace tv::platform
