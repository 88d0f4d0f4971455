// What the first of many rows holds, by a key: the shape of every lookup in
// the work tables (the first row holding an id, the first holding a code).
// The first value added under a key stays; an empty key is never added and
// finds nothing, as no table value matches an empty key.
//
// Open addressing over an array of 8-byte slots, small enough to stay in the
// cache, each pointing to an entry that holds its key and its value
// together: a lookup of a short key (one the string keeps in its own
// storage) costs a probe and one cache line more.
#pragma once

#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

template <typename Value>
class FirstByKey {
 public:
  // Adds the value under the key, unless a value is there already; returns
  // whether it was added.
  bool Add(std::string_view key, Value value) {
    if (key.empty()) return false;
    if ((entries_.size() + 1) * 2 > slots_.size()) Grow();
    const std::uint32_t hash = Hash(key);
    Slot& slot = Probe(key, hash);
    if (slot.entry != kEmpty) return false;
    if (entries_.size() >= kEmpty) throw std::bad_alloc();
    slot = {hash, static_cast<std::uint32_t>(entries_.size())};
    entries_.push_back({std::string(key), std::move(value)});
    return true;
  }
  // The value of the key, or null.
  const Value* Find(std::string_view key) const {
    if (key.empty() || slots_.empty()) return nullptr;
    const std::uint32_t hash = Hash(key);
    const Slot& slot = const_cast<FirstByKey*>(this)->Probe(key, hash);
    return slot.entry == kEmpty ? nullptr : &entries_[slot.entry].value;
  }

 private:
  struct alignas(64) Entry {
    std::string key;
    Value value;
  };
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t entry = kEmpty;
  };
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;

  static std::uint32_t Hash(std::string_view key) {
    const std::uint64_t h = std::hash<std::string_view>{}(key);
    return static_cast<std::uint32_t>(h ^ (h >> 32));
  }
  // The slot holding the key, or the empty slot where it would go.
  Slot& Probe(std::string_view key, std::uint32_t hash) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (slot.entry == kEmpty) return slot;
      if (slot.hash == hash && entries_[slot.entry].key == key) return slot;
    }
  }
  void Grow() {
    slots_.assign(slots_.empty() ? 16 : slots_.size() * 2, Slot{});
    const std::size_t mask = slots_.size() - 1;
    for (std::uint32_t e = 0; e < entries_.size(); ++e) {
      const std::uint32_t hash = Hash(entries_[e].key);
      std::size_t i = hash & mask;
      while (slots_[i].entry != kEmpty) i = (i + 1) & mask;
      slots_[i] = {hash, e};
    }
  }

  std::vector<Entry> entries_;  // in the order they were added
  std::vector<Slot> slots_;     // a power of two, at most half full
};

}  // namespace tv
