#include "table_appender.h"

#include <algorithm>
#include <utility>

#include "dbf_format.h"
#include "regional.h"

namespace tv {
namespace {

constexpr std::size_t kBatchBytes = 64 * 1024;

}  // namespace

TableAppender::TableAppender(TableFile& file, std::uint32_t headerLength, std::uint32_t rowLength,
                             std::uint32_t rowCount)
    : file_(file),
      headerLength_(headerLength),
      rowLength_(rowLength),
      rowsInFile_(rowCount),
      capacity_(static_cast<std::uint32_t>(std::max<std::size_t>(1, kBatchBytes / rowLength))) {}

unsigned char* TableAppender::NextRow() {
  // One byte more than the rows, for the end-of-file marker.
  if (batch_.empty()) batch_.resize(std::size_t{capacity_} * rowLength_ + 1);
  return batch_.data() + std::size_t{pending_} * rowLength_;
}

void TableAppender::Add() {
  ++pending_;
  if (pending_ == capacity_) Write();
}

platform::SystemError TableAppender::WriteRows(std::uint32_t first, std::uint32_t rows) {
  const std::uint64_t offset = headerLength_ + std::uint64_t{rowsInFile_} * rowLength_;
  unsigned char* bytes = batch_.data() + std::size_t{first} * rowLength_;
  const std::size_t length = std::size_t{rows} * rowLength_;
  // The marker after the rows overwrites the byte after them, which the next
  // write of this batch rewrites.
  const unsigned char kept = bytes[length];
  bytes[length] = dbf::kEndOfFile;
  std::size_t done = 0;
  platform::SystemError error = file_.WriteAt(bytes + 1, length, offset + 1, done);
  bytes[length] = kept;
  if (!error) error = file_.WriteAt(bytes, 1, offset, done);
  if (error) return error;
  // The date of the last change and the row count, which follows it.
  static_assert(dbf::kRowCountAt == dbf::kDateAt + 3);
  unsigned char header[7] = {};  // from kDateAt
  if (!dated_) {
    const platform::LocalTime today = platform::ToLocalTime(std::time(nullptr));
    header[0] = static_cast<unsigned char>(today.year - 1900);
    header[1] = static_cast<unsigned char>(today.month);
    header[2] = static_cast<unsigned char>(today.day);
  }
  dbf::Put32(header + 3, rowsInFile_ + rows);
  const std::size_t from = dated_ ? dbf::kRowCountAt - dbf::kDateAt : 0;
  error = file_.WriteAt(header + from, sizeof header - from, dbf::kDateAt + from, done);
  if (error) return error;
  dated_ = true;
  rowsInFile_ += rows;
  return {};
}

void TableAppender::Write() {
  if (pending_ == 0) return;
  const std::uint32_t rows = std::exchange(pending_, 0);
  if (!WriteRows(0, rows)) return;
  // Something did not fit: the rows one by one, up to the one that fails.
  // The file may hold bytes of the batch after the marker, which the table
  // is then cut to.
  for (std::uint32_t row = 0; row < rows; ++row) {
    if (const auto error = WriteRows(row, 1)) {
      std::size_t done = 0;
      const std::uint64_t end = headerLength_ + std::uint64_t{rowsInFile_} * rowLength_;
      const unsigned char marker = dbf::kEndOfFile;
      if (!file_.WriteAt(&marker, 1, end, done)) file_.Truncate(end + 1);
      file_.WriteFailed(error);
    }
  }
}

}  // namespace tv
