// An id looked up in a work table written earlier in the run: the texts of
// some fields of the first row that holds it, as the assignments converter
// takes them over. Each row's texts are read the first time one of its ids is
// looked up and kept, so that a million lookups over a few thousand rows read
// each row once and then cost a hash lookup.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "locate_hint.h"
#include "work_table.h"

namespace tv {

// A text as a field of `Width` characters keeps it: its first characters.
template <std::size_t Width>
class Kept {
 public:
  Kept& operator=(std::string_view text) {
    size_ = static_cast<std::uint8_t>(std::min(text.size(), Width));
    std::memcpy(bytes_, text.data(), size_);
    return *this;
  }
  operator std::string_view() const { return {bytes_, size_}; }
  bool empty() const { return size_ == 0; }

 private:
  static_assert(Width <= 255);
  std::uint8_t size_ = 0;
  char bytes_[Width] = {};
};
// The texts a row of ASIGT takes from lookups and ids, none wider than 10.
using Code = Kept<10>;

template <std::size_t N>
class IdLookup {
 public:
  using Texts = std::array<Code, N>;
  // Looks ids up in `idField` of the open table, for the texts of `fields`.
  IdLookup(WorkTable& table, std::string_view idField, std::array<std::string_view, N> fields)
      : table_(&table), idField_(table.FieldNumber(idField)) {
    for (std::size_t i = 0; i < N; ++i) fields_[i] = table.FieldNumber(fields[i]);
  }

  // The texts for the id; empty texts when no row holds it.
  const Texts& Find(std::string_view id) {
    if (!table_->Locate(idField_, id)) return none_;
    const std::uint32_t row = table_->RowNumber();
    if (row >= rows_.size()) rows_.resize(std::size_t{row} + 1);
    Row& kept = rows_[row];
    if (!kept.read) {
      for (std::size_t i = 0; i < N; ++i) kept.texts[i] = table_->Text(fields_[i]);
      kept.read = true;
    }
    return kept.texts;
  }
  // Hints that Find(id) comes soon.
  void Prefetch(std::string_view id) const { PrefetchLocate(*table_, idField_, id); }

 private:
  struct Row {
    bool read = false;
    Texts texts;
  };
  WorkTable* table_;
  int idField_;
  std::array<int, N> fields_;
  std::vector<Row> rows_;  // by row number
  Texts none_{};
};

}  // namespace tv
