// The rows a converter wrote, found by SIGAD id, as a later converter of the
// same run looks them up: the first row that holds the id gives the texts of
// some of its fields, exactly as the table keeps them. An empty id finds
// nothing, as a lookup in the table finds nothing for an empty key.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tv {

template <std::size_t N>
class RowsById {
 public:
  using Texts = std::array<std::string, N>;

  // Records the row's texts under its id, unless an earlier row holds it.
  void Add(std::string id, Texts texts) {
    if (!id.empty()) rows_.try_emplace(std::move(id), std::move(texts));
  }
  // The texts of the first row holding the id, or null.
  const Texts* Find(std::string_view id) const {
    const auto found = rows_.find(id);
    return found == rows_.end() ? nullptr : &found->second;
  }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  std::unordered_map<std::string, Texts, Hash, std::equal_to<>> rows_;
};

}  // namespace tv
