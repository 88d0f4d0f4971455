// Saving a document: its declaration, its document-level nodes and its
// elements, written in the document's encoding through libxml2's encoders
// into a file put in place whole.
#include "xml_writer.h"

#include <libxml/xmlIO.h>

#include <algorithm>
#include <array>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "atomic_file.h"
#include "case_folding.h"
#include "code_page.h"
#include "xml_stream_writer.h"

namespace tv::xml {
namespace {

// Writes UTF-8 text to a file in a named encoding through libxml2's output
// buffer, whose encoders are libxml2's own (with or without iconv); a
// character the encoding lacks is written as a character reference.
class EncodedOutput {
 public:
  EncodedOutput(AtomicFile& file, const std::string& encoding) : file_(file) {
    xmlCharEncodingHandlerPtr encoder = nullptr;
    if (!encoding.empty() && !EqualIgnoringAsciiCase(encoding, "UTF-8")) {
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

// Appends an attribute value (UTF-8) as it stands between double quotes.
// XML forbids the other control characters even as references, so they
// become '?', as a character the encoding lacks would.
void AppendEscaped(std::string& out, std::string_view utf8) {
  for (const char c : utf8) {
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
}

// Appends an ANSI attribute value as AppendEscaped appends it in UTF-8: in
// one pass, each byte through a table of what it becomes, runs of plain
// ASCII copied whole. Values are written a million times in an export.
void AppendEscapedAnsi(std::string& out, std::string_view ansi) {
  static const std::array<std::string, 256> kWritten = [] {
    std::array<std::string, 256> written;
    for (int byte = 0; byte < 256; ++byte) {
      std::string utf8;
      AppendUtf8(utf8, CodePage::Ansi().ToUnicode(static_cast<unsigned char>(byte)));
      AppendEscaped(written[static_cast<std::size_t>(byte)], utf8);
    }
    return written;
  }();
  for (std::size_t i = 0; i < ansi.size();) {
    const std::size_t plain = i;
    while (i < ansi.size()) {
      const auto byte = static_cast<unsigned char>(ansi[i]);
      if (byte < 0x20 || byte >= 0x80 || byte == '&' || byte == '<' || byte == '>' || byte == '"')
        break;
      ++i;
    }
    out.append(ansi.data() + plain, i - plain);
    if (i < ansi.size()) out += kWritten[static_cast<unsigned char>(ansi[i++])];
  }
}

// The XML declaration of the document loaded, if it had one.
void WriteDeclaration(EncodedOutput& out, const Store& s) {
  if (!s.hasDeclaration) return;
  out << "<?xml version=\"" << s.version << "\"";
  if (!s.encoding.empty()) out << " encoding=\"" << s.encoding << "\"";
  if (s.standalone == 0 || s.standalone == 1)
    out << " standalone=\"" << (s.standalone ? "yes" : "no") << "\"";
  out << "?>\n";
}

// A document-level node other than the root element.
void WriteTopNode(EncodedOutput& out, const TopNode& node) {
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
      break;
  }
}

// The encoding the document is written in: the one its declaration names.
std::string EncodingOf(const Store& s) { return s.hasDeclaration ? s.encoding : std::string(); }

// Writes an element with its attributes and its children.
void WriteElement(EncodedOutput& out, const Store& store, std::uint32_t index) {
  const auto& elements = store.elements;
  const auto& names = store.names;
  const Element& e = elements[index];
  if (e.loaded) throw std::logic_error("elements read from a file cannot be saved");
  std::string start = "<" + names[e.name];
  for (std::uint32_t at = 0; at < e.attrBytes;) {
    const std::uint32_t length = GetU32(e.attrs + at + 4);
    start += " " + names[GetU32(e.attrs + at)] + "=\"";
    AppendEscaped(start, std::string_view(e.attrs + at + 8, length));
    start += "\"";
    at += 8 + length;
  }
  out << start;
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
    EncodedOutput out(target, EncodingOf(s));
    WriteDeclaration(out, s);
    for (const TopNode& node : s.top) {
      if (node.kind == TopNode::RootElement) {
        WriteElement(out, s, node.element);
      } else {
        WriteTopNode(out, node);
      }
      out << "\n";
    }
    out.Flush();
  }
  target.Commit();
}

}  // namespace tv::xml

namespace tv {

struct XmlStreamWriter::Impl {
  Impl(const xml::Store& model, const std::filesystem::path& target)
      : file(target), out(file, xml::EncodingOf(model)) {}
  AtomicFile file;
  xml::EncodedOutput out;
  std::vector<std::string> open;  // the elements started and not ended
  bool empty = false;             // the last one started has no child yet
  // What is written next, handed to the output in large pieces: there is
  // an element for every row of a table.
  std::string text;
  void Hand() {
    out << text;
    text.clear();
  }
  void HandWhenLarge() {
    if (text.size() >= 64 * 1024) Hand();
  }
};

XmlStreamWriter::XmlStreamWriter(const XmlDocument& model, const std::filesystem::path& file) {
  const xml::Store& store = *model.store_;
  impl_ = std::make_unique<Impl>(store, file);
  xml::WriteDeclaration(impl_->out, store);
  for (const xml::TopNode& node : store.top) {
    if (node.kind == xml::TopNode::RootElement) continue;
    xml::WriteTopNode(impl_->out, node);
    impl_->out << "\n";
  }
}

XmlStreamWriter::~XmlStreamWriter() = default;

void XmlStreamWriter::StartElement(std::string_view name,
                                   std::initializer_list<Attribute> attributes) {
  Impl& w = *impl_;
  if (w.empty) w.text += '>';
  w.text += '<';
  w.text += name;
  for (const Attribute& attribute : attributes) {
    w.text += ' ';
    w.text += attribute.name;
    w.text += "=\"";
    xml::AppendEscapedAnsi(w.text, attribute.ansiValue);
    w.text += '"';
  }
  w.open.emplace_back(name);
  w.empty = true;
  w.HandWhenLarge();
}

void XmlStreamWriter::EndElement() {
  Impl& w = *impl_;
  if (w.open.empty()) throw std::logic_error("no element to end");
  if (w.empty) {
    w.text += "/>";
  } else {
    w.text += "</" + w.open.back() + ">";
  }
  w.open.pop_back();
  w.empty = false;
  if (w.open.empty()) w.text += "\n";
  w.HandWhenLarge();
}

void XmlStreamWriter::Commit() {
  Impl& w = *impl_;
  if (!w.open.empty()) throw std::logic_error("an element was not ended");
  w.Hand();
  w.out.Flush();
  w.file.Commit();
}

}  // namespace tv
