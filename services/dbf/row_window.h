// The rows of an open table file as a reader sees them: a window of
// consecutive rows read from the file. A small table is read whole, so that
// lookups in it cost no reads; in a large one, reading on from the window
// reads ahead, and a jump reads little.
#pragma once

#include <cstdint>
#include <vector>

#include "table_file.h"

namespace tv {

class RowWindow {
 public:
  // Rows of `rowLength` bytes from `headerLength` on in the file, which
  // outlives the window.
  RowWindow(const TableFile& file, std::uint32_t headerLength, std::uint32_t rowLength)
      : file_(file), headerLength_(headerLength), rowLength_(rowLength) {}

  // The row if the window holds it, else null; never reads.
  const unsigned char* Held(std::uint32_t row) const {
    if (row < first_ || row >= first_ + rows_) return nullptr;
    return bytes_.data() + static_cast<std::size_t>(row - first_) * rowLength_;
  }
  // Reads the window anew so that it holds the row, one of the first
  // `rowsInFile` of the file, and returns it. Throws the table's damage Error
  // when the file ends before the rows the window is to hold.
  const unsigned char* Read(std::uint32_t row, std::uint32_t rowsInFile);

 private:
  const TableFile& file_;
  std::uint32_t headerLength_, rowLength_;
  std::vector<unsigned char> bytes_;
  std::uint32_t first_ = 0, rows_ = 0;
};

}  // namespace tv
