// The rows a converter wrote, found by SIGAD id, as a later converter of the
// same run looks them up: the first row that holds the id gives the texts of
// some of its fields, exactly as the table keeps them. An empty id finds
// nothing, as a lookup in the table finds nothing for an empty key.
//
// A region's assignments look up a million ids among tens of thousands of
// rows (FirstByKey), each row's texts packed together with its id, no text
// wider than the 10 characters of a code.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "first_by_key.h"

namespace tv {

// A text as a field of `Width` characters keeps it: its first characters.
template <std::size_t Width>
class Kept {
 public:
  Kept() = default;
  Kept(std::string_view text)  // NOLINT: a text is kept as it is given
      : size_(static_cast<std::uint8_t>(std::min(text.size(), Width))) {
    std::memcpy(bytes_, text.data(), size_);
  }
  operator std::string_view() const { return {bytes_, size_}; }
  bool empty() const { return size_ == 0; }

 private:
  static_assert(Width <= 255);
  std::uint8_t size_ = 0;
  char bytes_[Width] = {};
};
// The texts the rows hand on: codes and the parts of a group, none wider
// than 10 characters.
using Code = Kept<10>;

template <std::size_t N>
class RowsById {
 public:
  using Texts = std::array<Code, N>;

  // Records the row's texts under its id, unless an earlier row holds it.
  void Add(std::string_view id, const std::array<std::string_view, N>& texts) {
    Texts kept;
    std::copy(texts.begin(), texts.end(), kept.begin());
    rows_.Add(id, kept);
  }
  // The texts of the first row holding the id, or null.
  const Texts* Find(std::string_view id) const { return rows_.Find(id); }

 private:
  FirstByKey<Texts> rows_;
};

}  // namespace tv
