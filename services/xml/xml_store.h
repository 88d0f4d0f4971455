// Inside an XmlDocument: the store of its nodes, which the loader fills,
// path selection reads and the writer writes out. Only the XmlDocument
// sources include this.
//
// Elements are numbered in the order they are made and linked by number to
// their parent, first and last child and next sibling. Names are interned:
// an element or attribute holds the number of its name. The attributes of
// an element are packed in one block of the pool:
//   [u32 name number][u32 value length][value bytes, UTF-8] ... repeated.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "xml_messages.h"

namespace tv::xml {

constexpr std::uint32_t kNone = 0xFFFFFFFF;      // no node
constexpr std::uint32_t kDocument = 0xFFFFFFFE;  // the parent of a document-level element

// The u32 of an attribute block, in the machine's byte order.
inline std::uint32_t GetU32(const char* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
inline void PutU32(char* p, std::uint32_t v) { std::memcpy(p, &v, 4); }

// Append-only byte storage in chunks that never move.
class Pool {
 public:
  char* Allocate(std::size_t n) {
    if (static_cast<std::size_t>(end_ - cursor_) < n) {
      const std::size_t size = std::max(n, kChunk);
      chunks_.emplace_back(new char[size]);
      cursor_ = chunks_.back().get();
      end_ = cursor_ + size;
    }
    char* p = cursor_;
    cursor_ += n;
    return p;
  }
  // Grows the block that ends at `blockEnd` by n bytes when it is the last
  // one allocated and its chunk has room.
  bool Extend(const char* blockEnd, std::size_t n) {
    if (blockEnd != cursor_ || static_cast<std::size_t>(end_ - cursor_) < n) return false;
    cursor_ += n;
    return true;
  }

 private:
  static constexpr std::size_t kChunk = 1 << 20;
  std::vector<std::unique_ptr<char[]>> chunks_;
  char* cursor_ = nullptr;
  char* end_ = nullptr;
};

struct Element {
  std::uint32_t name;            // its number in Store::names
  std::uint32_t parent = kNone;  // kDocument for the root, kNone when detached
  std::uint32_t firstChild = kNone;
  std::uint32_t lastChild = kNone;
  std::uint32_t nextSibling = kNone;
  std::uint32_t attrBytes = 0;  // the length of the attribute block
  char* attrs = nullptr;        // the attribute block, in the pool
  bool loaded = false;          // read from a file
};

// A node at document level, in document order.
struct TopNode {
  enum Kind { Comment, ProcessingInstruction, DocumentType, RootElement } kind;
  std::string name;     // PI target, document type name
  std::string content;  // comment text, PI data, document type internal subset
  std::string publicId, systemId;
  std::uint32_t element = kNone;
};

struct Hash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Store {
  std::deque<Element> elements;    // by number; a deque never moves them
  Pool pool;                       // the attribute blocks
  std::vector<std::string> names;  // by number
  std::unordered_map<std::string, std::uint32_t, Hash, std::equal_to<>> nameIds;
  std::vector<TopNode> top;  // the document-level nodes
  // The XML declaration of the file loaded, written back by save.
  bool hasDeclaration = false;
  std::string version = "1.0", encoding;
  int standalone = -1;  // -1 not given, 0 "no", 1 "yes"

  std::uint32_t Intern(std::string_view name) {
    const auto it = nameIds.find(name);
    if (it != nameIds.end()) return it->second;
    const auto id = static_cast<std::uint32_t>(names.size());
    names.emplace_back(name);
    nameIds.emplace(names.back(), id);
    return id;
  }
  std::uint32_t Find(std::string_view name) const {
    const auto it = nameIds.find(name);
    return it == nameIds.end() ? kNone : it->second;
  }
  std::uint32_t NewElement(std::uint32_t name) {
    if (elements.size() >= kDocument) Fail(Message::TooManyElements);
    elements.push_back(Element{name});
    return static_cast<std::uint32_t>(elements.size() - 1);
  }
  void AppendChild(std::uint32_t parent, std::uint32_t child) {
    Element& p = elements[parent];
    elements[child].parent = parent;
    if (p.lastChild == kNone) {
      p.firstChild = child;
    } else {
      elements[p.lastChild].nextSibling = child;
    }
    p.lastChild = child;
  }
  std::uint32_t Root() const {
    for (const TopNode& node : top) {
      if (node.kind == TopNode::RootElement) return node.element;
    }
    return kNone;
  }
  // The value of attribute `name` of an element, or nothing.
  std::optional<std::string_view> Attribute(std::uint32_t index, std::uint32_t name) const {
    const Element& e = elements[index];
    for (std::uint32_t at = 0; at < e.attrBytes;) {
      const std::uint32_t length = GetU32(e.attrs + at + 4);
      if (GetU32(e.attrs + at) == name) return std::string_view(e.attrs + at + 8, length);
      at += 8 + length;
    }
    return std::nullopt;
  }
  // Sets attribute `name` of an element, replacing the value of one of that
  // name.
  void SetAttribute(std::uint32_t index, std::uint32_t name, std::string_view value);
  // Writes one attribute's entry of a block at `at`.
  static void Put(char* at, std::uint32_t name, std::string_view value) {
    PutU32(at, name);
    PutU32(at + 4, static_cast<std::uint32_t>(value.size()));
    std::memcpy(at + 8, value.data(), value.size());
  }
};

}  // namespace tv::xml
