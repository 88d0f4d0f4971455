// The file as libxml2's parser reads it, through callbacks of ours: nothing
// is decompressed, a FIFO or a device is refused when opened, without
// waiting, and the parser never holds more than kMaxHeld bytes of it.
#pragma once

#include <libxml/parser.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "file.h"

namespace tv::xml {

// How much of the file the parser may hold at once. libxml2 refuses to look
// more than 10 MB ahead, but not everywhere: it keeps a run of blanks between
// markup whole, however long. Past this the file does not load.
constexpr std::ptrdiff_t kMaxHeld = 16 << 20;

// The bytes that tell whether a file starts with an XML declaration.
constexpr std::size_t kHeadSize = 16;

class Input {
 public:
  bool Open(const std::filesystem::path& file) {
    return !file_.Open(file, platform::File::Mode::Read, platform::Lock::None);
  }
  // The parser that reads, for the bytes it holds.
  void Attach(xmlParserCtxtPtr parser) { parser_ = parser; }
  // Whether every read succeeded, within the limit.
  bool whole() const { return !failed_; }
  std::uint64_t bytesRead() const { return offset_; }
  std::string_view head() const { return head_; }

  static int Read(void* context, char* buffer, int length) {
    auto* self = static_cast<Input*>(context);
    const xmlParserInputPtr held = self->parser_ ? self->parser_->input : nullptr;
    std::size_t done = 0;
    if ((held && held->end - held->base > kMaxHeld) ||
        self->file_.ReadAt(buffer, static_cast<std::size_t>(length), self->offset_, done)) {
      self->failed_ = true;
      return -1;
    }
    self->head_.append(buffer, std::min(done, kHeadSize - self->head_.size()));
    self->offset_ += done;
    return static_cast<int>(done);
  }

 private:
  platform::File file_;
  xmlParserCtxtPtr parser_ = nullptr;
  std::uint64_t offset_ = 0;
  std::string head_;
  bool failed_ = false;
};

// Whether the file starts with an XML declaration, in any of the encodings
// that a declaration can be written in without a byte order mark or after one.
bool StartsWithDeclaration(std::string_view head);

}  // namespace tv::xml
