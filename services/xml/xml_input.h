// The file as libxml2's parser reads it, through callbacks of ours: nothing
// is decompressed, a FIFO or a device is refused when opened, without
// waiting, and the parser is given no more of the file once it has passed
// one of the limits below or found the file not well-formed.
#pragma once

#include <libxml/parser.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "file.h"

namespace tv::xml {

// How much of the file the parser may hold at once. libxml2 refuses to look
// more than 10 MB ahead, but not everywhere: it keeps a run of blanks between
// markup whole, however long. Past this the file does not load.
constexpr std::ptrdiff_t kMaxHeld = 16 << 20;

// How many attributes an element may carry, its namespace declarations
// included, and how many namespace declarations may be in force at once.
// libxml2 2.9 compares each attribute of an element, and each namespace it
// declares, with every one before it: time in the square of their number,
// spent while the start tag is read and once it is, before any handler of
// ours is called.
constexpr int kMaxAttributes = 1000;

// How much of the file may be read within the document type's internal
// subset. libxml2 keeps every declaration, comment and processing
// instruction of it in a tree of its own, many times the bytes they take in
// the file; and it parses an entity's replacement text, elements and all,
// from memory, where the attributes of its elements are not watched.
constexpr std::uint64_t kMaxInternalSubset = 64 << 10;

// The bytes that tell whether a file starts with an XML declaration.
constexpr std::size_t kHeadSize = 16;

class Input {
 public:
  bool Open(const std::filesystem::path& file) {
    return !file_.Open(file, platform::File::Mode::Read, platform::Lock::None);
  }
  // The parser that reads, for the state it is in.
  void Attach(xmlParserCtxtPtr parser) { parser_ = parser; }
  // Whether every read succeeded, within the limits.
  bool whole() const { return !failed_; }
  std::uint64_t bytesRead() const { return offset_; }
  std::string_view head() const { return head_; }

  static int Read(void* context, char* buffer, int length) {
    auto* self = static_cast<Input*>(context);
    std::size_t done = 0;
    if (!self->MayReadOn() ||
        self->file_.ReadAt(buffer, static_cast<std::size_t>(length), self->offset_, done)) {
      self->failed_ = true;
      return -1;
    }
    self->head_.append(buffer, std::min(done, kHeadSize - self->head_.size()));
    self->offset_ += done;
    return static_cast<int>(done);
  }

 private:
  // Whether the parser may be given more of the file. libxml2 goes on
  // parsing after most errors, only without reporting what it reads; once
  // the file is known not to be well-formed, that work is held to the little
  // the parser has read ahead. The attributes of an element are watched here,
  // as the parser reads them, so that it never gets to compare many.
  bool MayReadOn();

  platform::File file_;
  xmlParserCtxtPtr parser_ = nullptr;
  std::uint64_t offset_ = 0;
  std::optional<std::uint64_t> subsetStart_;  // the bytes read when the internal subset began
  std::string head_;
  bool failed_ = false;
};

// Whether the file starts with an XML declaration, in any of the encodings
// that a declaration can be written in without a byte order mark or after one.
bool StartsWithDeclaration(std::string_view head);

}  // namespace tv::xml
