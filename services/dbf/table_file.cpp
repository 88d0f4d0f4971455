#include "table_file.h"

#include "dbf_messages.h"

namespace tv {

using dbf::Message;

TableFile::TableFile(std::filesystem::path file, bool exclusive) : path_(std::move(file)) {
  using platform::SystemError;
  const SystemError error =
      file_.Open(path_, platform::File::Mode::ReadWriteIfAllowed,
                 exclusive ? platform::Lock::Exclusive : platform::Lock::Shared);
  switch (error.kind()) {
    case SystemError::None:
      return;
    case SystemError::NotFound:
      Fail(Message::Missing, {path_.string()});
    case SystemError::InUse:
      Fail(Message::InUse, {path_.string()});
    default:
      Fail(Message::CannotOpen, {path_.string(), error.Text()});
  }
}

TableFile::TableFile(std::filesystem::path file, platform::File created)
    : path_(std::move(file)), file_(std::move(created)) {}

std::uint64_t TableFile::Size() const {
  std::uint64_t size = 0;
  if (const auto error = file_.Size(size)) {
    Fail(Message::CannotRead, {path_.string(), error.Text()});
  }
  return size;
}

std::size_t TableFile::ReadAt(void* buffer, std::size_t n, std::uint64_t offset) const {
  std::size_t done = 0;
  if (const auto error = file_.ReadAt(buffer, n, offset, done)) {
    Fail(Message::CannotRead, {path_.string(), error.Text()});
  }
  return done;
}

platform::SystemError TableFile::WriteAt(const void* buffer, std::size_t n, std::uint64_t offset,
                                         std::size_t& done) {
  return file_.WriteAt(buffer, n, offset, done);
}

void TableFile::Truncate(std::uint64_t size) {
  if (const auto error = file_.Truncate(size)) WriteFailed(error);
}

void TableFile::WriteFailed(const platform::SystemError& error) const {
  Fail(Message::CannotWrite, {path_.string(), error.Text()});
}

}  // namespace tv
