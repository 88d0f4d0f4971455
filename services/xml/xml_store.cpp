#include "xml_store.h"

namespace tv::xml {

void Store::SetAttribute(std::uint32_t index, std::uint32_t name, std::string_view value) {
  Element& e = elements[index];
  const std::size_t entry = 8 + value.size();
  if (!Attribute(index, name) && pool.Extend(e.attrs + e.attrBytes, entry)) {
    Put(e.attrs + e.attrBytes, name, value);
    e.attrBytes += static_cast<std::uint32_t>(entry);
    return;
  }
  // Rewrite the block, the attribute in its place or at the end.
  std::string block, entryBytes(entry, '\0');
  Put(entryBytes.data(), name, value);
  bool replaced = false;
  for (std::uint32_t at = 0; at < e.attrBytes;) {
    const std::uint32_t length = GetU32(e.attrs + at + 4);
    const bool same = GetU32(e.attrs + at) == name;
    block.append(same ? std::string_view(entryBytes) : std::string_view(e.attrs + at, 8 + length));
    replaced = replaced || same;
    at += 8 + length;
  }
  if (!replaced) block += entryBytes;
  e.attrs = pool.Allocate(block.size());
  std::memcpy(e.attrs, block.data(), block.size());
  e.attrBytes = static_cast<std::uint32_t>(block.size());
}

}  // namespace tv::xml
