#include "table_file.h"

#include "error.h"

namespace tv {

std::string TableInUseMessage(const std::filesystem::path& file) {
  return Format("La tabla '%s' está en uso por otro programa; ciérrelo y vuelva a intentarlo",
                {file.string()});
}

TableFile::TableFile(std::filesystem::path file, bool exclusive) : path_(std::move(file)) {
  using platform::SystemError;
  const SystemError error =
      file_.Open(path_, platform::File::Mode::ReadWriteIfAllowed,
                 exclusive ? platform::Lock::Exclusive : platform::Lock::Shared);
  switch (error.kind()) {
    case SystemError::None:
      return;
    case SystemError::NotFound:
      throw Error(Format("No existe la tabla '%s'", {path_.string()}));
    case SystemError::InUse:
      throw Error(TableInUseMessage(path_));
    default:
      throw Error(Format("No se puede abrir la tabla '%s': %s", {path_.string(), error.Text()}));
  }
}

TableFile::TableFile(std::filesystem::path file, platform::File created)
    : path_(std::move(file)), file_(std::move(created)) {}

std::uint64_t TableFile::Size() const {
  std::uint64_t size = 0;
  if (const auto error = file_.Size(size)) {
    throw Error(Format("No se puede leer la tabla '%s': %s", {path_.string(), error.Text()}));
  }
  return size;
}

std::size_t TableFile::ReadAt(void* buffer, std::size_t n, std::uint64_t offset) const {
  std::size_t done = 0;
  if (const auto error = file_.ReadAt(buffer, n, offset, done)) {
    throw Error(Format("No se puede leer la tabla '%s': %s", {path_.string(), error.Text()}));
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
  throw Error(Format("No se puede escribir en la tabla '%s': %s", {path_.string(), error.Text()}));
}

}  // namespace tv
