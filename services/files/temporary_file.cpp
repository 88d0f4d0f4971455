#include "temporary_file.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "file_system.h"
#include "process.h"
#include "utf8_path.h"

namespace tv {
namespace {

constexpr std::size_t Digits(std::uint64_t n) {
  std::size_t digits = 1;
  for (; n >= 10; n /= 10) ++digits;
  return digits;
}

// The longest name of one folder entry, in bytes.
constexpr std::size_t kLongestName = 255;
// ".~PID-N" at its longest: a 32-bit process number, the last attempt.
constexpr std::size_t kLongestTail = 2 + Digits(UINT32_MAX) + 1 + Digits(kTemporaryAttempts - 1);
// "~" and 16 hexadecimal digits.
constexpr std::size_t kHashLength = 1 + 16;

// FNV-1a, 64 bits, in hexadecimal: the same on every system.
std::string Hash(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char byte : bytes) {
    hash ^= byte;
    hash *= 1099511628211ull;
  }
  std::string text(16, '0');
  for (std::size_t i = text.size(); i-- > 0; hash >>= 4) text[i] = "0123456789abcdef"[hash & 15];
  return text;
}

// What every temporary name of `target` starts with, up to the process
// number (UTF-8).
std::string Prefix(const std::filesystem::path& target) {
  const std::string name = platform::Utf8(target.filename());
  if (name.size() + kLongestTail <= kLongestName) return name + ".~";
  std::size_t cut = kLongestName - kLongestTail - kHashLength;
  // Never inside a character: back over UTF-8 continuation bytes.
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return name.substr(0, cut) + "~" + Hash(name) + ".~";
}

// The process number of a name's rest after the prefix, when that rest is
// PID-N and nothing else.
std::optional<std::uint32_t> ProcessOf(const std::filesystem::path::string_type& rest) {
  std::string ascii;
  for (const auto c : rest) {
    if (static_cast<std::uint32_t>(c) > 127) return std::nullopt;
    ascii += static_cast<char>(c);
  }
  const char* const end = ascii.data() + ascii.size();
  std::uint32_t process = 0;
  const auto [dash, bad] = std::from_chars(ascii.data(), end, process);
  if (bad != std::errc() || dash == ascii.data() || dash == end || *dash != '-')
    return std::nullopt;
  unsigned attempt = 0;
  const auto [stop, badAttempt] = std::from_chars(dash + 1, end, attempt);
  if (badAttempt != std::errc() || stop == dash + 1 || stop != end) return std::nullopt;
  return process;
}

}  // namespace

std::filesystem::path TemporaryPath(const std::filesystem::path& target, unsigned attempt) {
  return target.parent_path() /
         platform::PathFromUtf8(Prefix(target) + std::to_string(platform::CurrentProcessId()) +
                                "-" + std::to_string(attempt));
}

void RemoveLeftovers(const std::filesystem::path& target) {
  // Compared in the system's own form: no name of the folder is converted.
  const auto prefix = platform::PathFromUtf8(Prefix(target)).native();
  const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const auto name = it->path().filename().native();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const auto process = ProcessOf(name.substr(prefix.size()));
    if (process && !platform::IsProcessRunning(*process)) platform::RemoveFile(it->path());
  }
}

platform::SystemError CreateTemporary(const std::filesystem::path& target, platform::Lock lock,
                                      platform::File& file, std::filesystem::path& temporary) {
  RemoveLeftovers(target);
  platform::SystemError error;
  for (unsigned attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    temporary = TemporaryPath(target, attempt);
    error = file.Create(temporary, lock);
    if (error.kind() != platform::SystemError::Exists) break;
  }
  return error;
}

}  // namespace tv
