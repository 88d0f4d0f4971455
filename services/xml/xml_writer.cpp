// Saving a document: its declaration, its document-level nodes and its
// elements, written in the document's encoding through libxml2's encoders
// into a file put in place whole.
#include "xml_writer.h"

#include <libxml/xmlIO.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>

#include "atomic_file.h"

namespace tv::xml {
namespace {

// Writes UTF-8 text to a file in a named encoding through libxml2's output
// buffer, whose encoders are libxml2's own (with or without iconv); a
// character the encoding lacks is written as a character reference.
class EncodedOutput {
 public:
  EncodedOutput(AtomicFile& file, const std::string& encoding) : file_(file) {
    xmlCharEncodingHandlerPtr encoder = nullptr;
    if (!encoding.empty() && !SameName(encoding, "UTF-8")) {
      encoder = xmlFindCharEncodingHandler(encoding.c_str());
      if (!encoder) Fail(Message::UnknownEncoding, {encoding});
    }
    // The buffer owns the encoder from here on.
    buffer_ = xmlOutputBufferCreateIO(Deliver, nullptr, this, encoder);
    if (!buffer_) throw std::bad_alloc();
  }
  ~EncodedOutput() { xmlOutputBufferClose(buffer_); }
  EncodedOutput(const EncodedOutput&) = delete;
  EncodedOutput& operator=(const EncodedOutput&) = delete;

  EncodedOutput& operator<<(std::string_view utf8) {
    for (std::size_t at = 0; at < utf8.size(); at += kChunk) {
      const std::size_t n = std::min(kChunk, utf8.size() - at);
      Check(xmlOutputBufferWrite(buffer_, static_cast<int>(n), utf8.data() + at));
    }
    return *this;
  }
  void Flush() { Check(xmlOutputBufferFlush(buffer_)); }

 private:
  static constexpr std::size_t kChunk = 1 << 20;  // what libxml2 takes in one call
  static bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::toupper(static_cast<unsigned char>(x)) ==
                    std::toupper(static_cast<unsigned char>(y));
           });
  }
  // The buffer's write callback: no exception may cross libxml2, so a
  // failure to write is kept and raised once the buffer returns.
  static int Deliver(void* context, const char* bytes, int length) {
    auto* self = static_cast<EncodedOutput*>(context);
    try {
      self->file_.Write(std::string_view(bytes, static_cast<std::size_t>(length)));
      return length;
    } catch (...) {
      self->failure_ = std::current_exception();
      return -1;
    }
  }
  void Check(int result) const {
    if (failure_) std::rethrow_exception(failure_);
    if (result < 0) Fail(Message::NotEncodable);
  }

  AtomicFile& file_;
  xmlOutputBufferPtr buffer_ = nullptr;
  std::exception_ptr failure_;
};

// An attribute value between double quotes. XML forbids the other control
// characters even as references, so they become '?', as a character the
// encoding lacks would.
std::string Escaped(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (const char c : value) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\n':
        out += "&#10;";
        break;
      case '\r':
        out += "&#13;";
        break;
      case '\t':
        out += "&#9;";
        break;
      default:
        out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    }
  }
  return out;
}

// Writes an element with its attributes and its children.
void WriteElement(EncodedOutput& out, const Store& store, std::uint32_t index) {
  const auto& elements = store.elements;
  const auto& names = store.names;
  const Element& e = elements[index];
  if (e.loaded) throw std::logic_error("elements read from a file cannot be saved");
  out << "<" << names[e.name];
  for (std::uint32_t at = 0; at < e.attrBytes;) {
    const std::uint32_t length = GetU32(e.attrs + at + 4);
    out << " " << names[GetU32(e.attrs + at)] << "=\""
        << Escaped(std::string_view(e.attrs + at + 8, length)) << "\"";
    at += 8 + length;
  }
  if (e.firstChild == kNone) {
    out << "/>";
    return;
  }
  out << ">";
  for (std::uint32_t c = e.firstChild; c != kNone; c = elements[c].nextSibling) {
    WriteElement(out, store, c);
  }
  out << "</" << names[e.name] << ">";
}

}  // namespace

void Save(const Store& s, const std::filesystem::path& file) {
  AtomicFile target(file);
  {
    EncodedOutput out(target, s.hasDeclaration ? s.encoding : std::string());
    if (s.hasDeclaration) {
      out << "<?xml version=\"" << s.version << "\"";
      if (!s.encoding.empty()) out << " encoding=\"" << s.encoding << "\"";
      if (s.standalone == 0 || s.standalone == 1)
        out << " standalone=\"" << (s.standalone ? "yes" : "no") << "\"";
      out << "?>\n";
    }
    for (const TopNode& node : s.top) {
      switch (node.kind) {
        case TopNode::Comment:
          out << "<!--" << node.content << "-->";
          break;
        case TopNode::ProcessingInstruction:
          out << "<?" << node.name << (node.content.empty() ? "" : " ") << node.content << "?>";
          break;
        case TopNode::DocumentType:
          out << "<!DOCTYPE " << node.name;
          if (!node.publicId.empty()) {
            out << " PUBLIC \"" << node.publicId << "\" \"" << node.systemId << "\"";
          } else if (!node.systemId.empty()) {
            out << " SYSTEM \"" << node.systemId << "\"";
          }
          if (!node.content.empty()) out << " [\n" << node.content << "]";
          out << ">";
          break;
        case TopNode::RootElement:
          WriteElement(out, s, node.element);
          break;
      }
      out << "\n";
    }
    out.Flush();
  }
  target.Commit();
}
}  // namespace tv::xml
