// Rows added at the end of a table file, in batches.
//
// Rows are filled in place in a batch of about 64 KB and written together,
// with one system call for the batch and two small ones after it, so that
// writing a table costs little more than writing its bytes.
//
// Whenever the process stops, the file is a valid table holding a prefix of
// the rows posted, with no part of a row. A batch goes in three steps:
//   1. its bytes without the first, then the new end-of-file marker, while
//      the old marker still ends the table where the batch begins;
//   2. the first byte, which makes the batch part of the table for readers
//      that go by the marker;
//   3. the row count (and, at the first batch, the date) in the header, for
//      readers that go by the count.
// Readers of the two kinds differ only between steps 2 and 3, by whole rows.
// Only between steps 1 and 2 does the file hold bytes after the marker that
// ends the table (the batch, whole or in part); no space is ever reserved
// beyond the rows.
#pragma once

#include <cstdint>
#include <vector>

#include "table_file.h"

namespace tv {

class TableAppender {
 public:
  // Rows of `rowLength` bytes (flag byte included) after the `rowCount`
  // rows that start at `headerLength`.
  TableAppender(TableFile& file, std::uint32_t headerLength, std::uint32_t rowLength,
                std::uint32_t rowCount);

  // The next row of the batch, to be filled; it joins the batch with Add.
  // Valid until the next call of Add or Write.
  unsigned char* NextRow();
  // Adds the row filled at NextRow(); writes the batch when it is full.
  void Add();
  // Writes the rows not yet in the file. On a failure, every row before the
  // one that did not fit is written, the table ends after it, and Error
  // gives the system's reason.
  void Write();

  // A row added but not yet written, or null.
  const unsigned char* PendingRow(std::uint32_t row) const {
    if (row < rowsInFile_ || row - rowsInFile_ >= pending_) return nullptr;
    return batch_.data() + std::size_t{row - rowsInFile_} * rowLength_;
  }
  std::uint32_t rowsInFile() const { return rowsInFile_; }
  std::uint32_t rowCount() const { return rowsInFile_ + pending_; }

 private:
  // Writes `rows` rows of the batch from `first` in the three steps; false,
  // with the error, when a step fails.
  platform::SystemError WriteRows(std::uint32_t first, std::uint32_t rows);

  TableFile& file_;
  std::uint32_t headerLength_, rowLength_;
  std::uint32_t rowsInFile_;
  std::uint32_t pending_ = 0;  // rows of the batch not yet written
  std::uint32_t capacity_;     // rows a batch holds
  bool dated_ = false;         // the header carries today's date
  std::vector<unsigned char> batch_;
};

}  // namespace tv
