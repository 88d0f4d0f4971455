#include "atomic_file.h"

#include "error.h"
#include "file_system.h"
#include "temporary_file.h"

namespace tv {

AtomicFile::AtomicFile(std::filesystem::path target, std::string failure, platform::Lock lock)
    : target_(std::move(target)), failure_(std::move(failure)) {
  if (const auto error = CreateTemporary(target_, lock, file_, temporary_)) Fail(error);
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
