#include "atomic_file.h"

#include <charconv>

#include "error.h"
#include "file_system.h"
#include "process.h"

namespace tv {

void RemoveLeftovers(const std::filesystem::path& target) {
  const std::string prefix = target.filename().string() + ".~";
  std::error_code ec;
  for (std::filesystem::directory_iterator
           it(target.parent_path().empty() ? "." : target.parent_path(), ec),
       end;
       !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    std::uint32_t process = 0;
    const char* digits = name.data() + prefix.size();
    const auto [stop, error] = std::from_chars(digits, name.data() + name.size(), process);
    if (error != std::errc() || stop == digits || *stop != '-') continue;
    if (!platform::IsProcessRunning(process)) platform::RemoveFile(it->path());
  }
}

std::filesystem::path TemporaryPath(const std::filesystem::path& target, unsigned attempt) {
  std::filesystem::path temporary = target;
  temporary += ".~" + std::to_string(platform::CurrentProcessId()) + "-" + std::to_string(attempt);
  return temporary;
}

AtomicFile::AtomicFile(std::filesystem::path target, std::string failure, platform::Lock lock)
    : target_(std::move(target)), failure_(std::move(failure)) {
  RemoveLeftovers(target_);
  platform::SystemError error;
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    temporary_ = TemporaryPath(target_, attempt);
    error = file_.Create(temporary_, lock);
    if (error.kind() != platform::SystemError::Exists) break;
  }
  if (error) Fail(error);
}

AtomicFile::~AtomicFile() {
  if (!committed_) {
    file_.Close();
    platform::RemoveFile(temporary_);
  }
}

void AtomicFile::Write(std::string_view bytes) {
  std::size_t done = 0;
  if (const auto error = file_.WriteAt(bytes.data(), bytes.size(), size_, done)) Fail(error);
  size_ += bytes.size();
}

platform::File AtomicFile::Commit() {
  platform::SystemError error = file_.Sync();
  if (!error) error = platform::ReplaceFile(temporary_, target_);
  if (error) Fail(error);
  committed_ = true;
  return std::move(file_);
}

void AtomicFile::Fail(const platform::SystemError& error) const {
  throw Error(Format(failure_, {target_.string(), error.Text()}));
}

}  // namespace tv
