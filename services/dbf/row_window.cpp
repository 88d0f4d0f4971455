#include "row_window.h"

#include <algorithm>

#include "dbf_messages.h"

namespace tv {
namespace {

constexpr std::size_t kWindowBytes = 256 * 1024;    // read ahead when reading on
constexpr std::size_t kJumpBytes = 4 * 1024;        // read after a jump
constexpr std::uint64_t kResidentBytes = 16 << 20;  // tables up to this size are read whole

}  // namespace

const unsigned char* RowWindow::Read(std::uint32_t row, std::uint32_t rowsInFile) {
  const std::uint64_t tableBytes = std::uint64_t{rowsInFile} * rowLength_;
  const bool whole = tableBytes <= kResidentBytes;
  const std::uint64_t bytes = whole                   ? tableBytes
                              : row == first_ + rows_ ? kWindowBytes
                                                      : kJumpBytes;
  const std::uint32_t first = whole ? 0 : row;
  const std::uint32_t capacity =
      static_cast<std::uint32_t>(std::max<std::uint64_t>(1, bytes / rowLength_));
  const std::uint32_t rows = std::min(capacity, rowsInFile - first);
  bytes_.resize(static_cast<std::size_t>(rows) * rowLength_);
  const std::uint64_t offset = headerLength_ + std::uint64_t{first} * rowLength_;
  if (file_.ReadAt(bytes_.data(), bytes_.size(), offset) != bytes_.size()) {
    rows_ = 0;
    dbf::FailDamaged(file_.path().string(), dbf::Damage::LastRowMissing);
  }
  first_ = first;
  rows_ = rows;
  return Held(row);
}

}  // namespace tv
