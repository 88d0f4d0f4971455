// Loading a document. libxml2's SAX2 parser reads the file. Its default
// handlers stay in place for the document type, so that internal entities
// resolve and the internal subset can be written back; our own handlers keep
// elements with their attributes, and comments and processing instructions
// at document level. Text is dropped as it is parsed: no libxml2 tree is
// ever built. The defaults that the document type gives attributes are never
// applied.
#include "xml_loader.h"

#include <libxml/SAX2.h>
#include <libxml/hash.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <algorithm>
#include <charconv>
#include <exception>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "code_page.h"
#include "xml_input.h"

namespace tv::xml {
namespace {

void IgnoreGenericError(void*, const char*, ...) {}

// The nesting limit that libxml2 puts on the trees it builds (without
// XML_PARSE_HUGE, which is never set here).
constexpr std::size_t kMaxDepth = 256;

// Entity references in attribute values expand by libxml2's amplification
// rule: beyond a first allowance, what the references of a document expand
// to may not exceed a multiple of the bytes read of its file. Each reference
// counts the length of its entity's replacement text and a fixed cost, so
// that empty or nested entities are no way round the rule either.
constexpr std::uint64_t kFreeExpansion = 1000000;
constexpr std::uint64_t kMaxAmplification = 5;
constexpr std::uint64_t kReferenceCost = 20;
constexpr int kMaxEntityNesting = 40;

// The comments and processing instructions kept at document level, outside
// the root element and the document type, and the bytes of their text. A
// SIGAD file has a declaration and perhaps a comment.
constexpr std::size_t kMaxTopNodes = 1000;
constexpr std::size_t kMaxTopText = 1 << 20;

// The character of a reference's number ("65", "x41"), or 0 when it names no
// character that XML allows.
char32_t ReferencedCharacter(std::string_view number) {
  int base = 10;
  if (!number.empty() && number[0] == 'x') {
    base = 16;
    number.remove_prefix(1);
  }
  std::uint32_t c = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), c, base);
  if (number.empty() || error != std::errc() || end != number.data() + number.size()) return 0;
  const bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                       (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
  return allowed ? c : 0;
}

struct Loader {
  Store& store;
  XmlDocument::Scope scope;
  xmlParserCtxtPtr parser;
  Input& input;
  std::vector<std::uint32_t> open;          // the element open at each depth; kNone if not kept
  bool refused = false;                     // past one of the limits of XmlDocument::load
  std::uint64_t expanded = 0;               // what entity references have cost so far
  std::size_t topNodes = 0;                 // comments and PIs kept at document level
  std::size_t topText = 0;                  // the bytes of their text
  std::optional<std::size_t> documentType;  // its place in `top`
  std::unordered_map<const xmlChar*, std::uint32_t> dictionary;  // libxml2 interns names
  std::string scratch;                                           // a qualified name being made
  std::string block;     // the attributes of the element being read
  std::string resolved;  // an attribute value being resolved
  // libxml2 is C, so no exception may cross it: the first one raised in a
  // handler stops the parse and is raised again once the parser returns.
  std::exception_ptr failure;

  void Fail() {
    if (!failure) failure = std::current_exception();
    xmlStopParser(parser);
  }
  void Refuse() {
    refused = true;
    xmlStopParser(parser);
  }
  // Counts what entity references cost; false past the allowance.
  bool Charge(std::uint64_t cost) {
    expanded += cost;
    return expanded <= kFreeExpansion || expanded / kMaxAmplification <= input.bytesRead();
  }

  // Counts a comment or processing instruction to keep at document level;
  // refuses the file past the limits.
  bool KeepTop(std::size_t textBytes) {
    topText += textBytes;
    if (++topNodes > kMaxTopNodes || topText > kMaxTopText) {
      Refuse();
      return false;
    }
    return true;
  }

  // Resolves the references that libxml2 leaves in an attribute value
  // (character references, predefined and internal entities) as its own tree
  // does, appending to `out`. False when a reference is malformed, or entities
  // nest too deep or expand past the document's allowance.
  bool Resolve(std::string_view text, std::string& out, int nesting) {
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t amp = std::min(text.find('&', at), text.size());
      out.append(text, at, amp - at);
      if (amp == text.size()) break;
      const std::size_t semicolon = text.find(';', amp);
      if (semicolon == std::string_view::npos) return false;
      const std::string_view reference = text.substr(amp + 1, semicolon - amp - 1);
      at = semicolon + 1;
      if (!reference.empty() && reference[0] == '#') {
        const char32_t c = ReferencedCharacter(reference.substr(1));
        if (c == 0) return false;
        AppendUtf8(out, c);
        continue;
      }
      scratch.assign(reference);
      const xmlEntityPtr entity = xmlGetDocEntity(parser->myDoc, BAD_CAST scratch.c_str());
      if (!entity || !entity->content) continue;  // undeclared: nothing, as in libxml2's tree
      const std::string_view replacement(reinterpret_cast<const char*>(entity->content));
      if (entity->etype == XML_INTERNAL_PREDEFINED_ENTITY) {
        out += replacement;
      } else if (entity->etype == XML_INTERNAL_GENERAL_ENTITY) {
        if (nesting >= kMaxEntityNesting || !Charge(kReferenceCost + replacement.size()) ||
            !Resolve(replacement, out, nesting + 1))
          return false;
      }
    }
    return true;
  }

  // The loader of a callback, or nothing when the callback comes from the
  // parse of an entity's replacement text, which is not kept: libxml2 2.9
  // parses it in a context of its own.
  static Loader* Of(void* context) {
    const auto parser = static_cast<xmlParserCtxtPtr>(context);
    const auto loader = static_cast<Loader*>(parser->_private);
    return loader && loader->parser == parser ? loader : nullptr;
  }
  // The loader of an element's callback, or nothing when the element is in
  // an entity's replacement text: later versions of libxml2 parse it in the
  // document's context, from an input of its own.
  static Loader* OfElement(void* context) {
    Loader* self = Of(context);
    return self && self->parser->inputNr == 1 ? self : nullptr;
  }

  std::uint32_t NameOf(const xmlChar* prefix, const xmlChar* local) {
    if (prefix) {
      scratch.assign(reinterpret_cast<const char*>(prefix));
      scratch += ':';
      scratch += reinterpret_cast<const char*>(local);
      return store.Intern(scratch);
    }
    const auto [it, added] = dictionary.try_emplace(local, 0);
    if (added) it->second = store.Intern(reinterpret_cast<const char*>(local));
    return it->second;
  }

  static void StartElement(void* context, const xmlChar* local, const xmlChar* prefix,
                           const xmlChar*, int namespaceCount, const xmlChar** namespaces,
                           int attributeCount, int defaultedCount, const xmlChar** attributes) {
    Loader* self = OfElement(context);
    if (!self) return;
    try {
      Store& store = self->store;
      const std::size_t depth = self->open.size();
      // The attributes written, namespace declarations included; libxml2
      // counts the namespaces in force, two entries each.
      if (depth >= kMaxDepth || namespaceCount + attributeCount > kMaxAttributes ||
          self->parser->nsNr > 2 * kMaxAttributes) {
        self->Refuse();
        return;
      }
      if (self->scope == XmlDocument::Scope::Envelope && depth > 0) {
        self->open.push_back(kNone);
        return;
      }
      const std::uint32_t index = store.NewElement(self->NameOf(prefix, local));
      std::string& block = self->block;
      block.clear();
      auto put = [&](std::uint32_t name, std::string_view value) {
        block.resize(block.size() + 8 + value.size());
        Store::Put(block.data() + block.size() - 8 - value.size(), name, value);
      };
      // Namespace declarations come first, as attributes named xmlns[:prefix].
      for (int i = 0; i < namespaceCount; ++i) {
        const xmlChar* nsPrefix = namespaces[2 * i];
        const char* uri = reinterpret_cast<const char*>(namespaces[2 * i + 1]);
        const std::uint32_t name =
            nsPrefix ? self->NameOf(BAD_CAST "xmlns", nsPrefix) : store.Intern("xmlns");
        put(name, uri ? uri : "");
      }
      // Values that the document type gives by default come last; like
      // libxml2's own tree, the document does not take them.
      for (int i = 0; i < attributeCount - defaultedCount; ++i) {
        const xmlChar** a = attributes + 5 * i;  // local name, prefix, URI, value, value end
        const std::string_view raw(reinterpret_cast<const char*>(a[3]),
                                   static_cast<std::size_t>(a[4] - a[3]));
        const std::uint32_t name = self->NameOf(a[1], a[0]);
        if (raw.find('&') == std::string_view::npos) {
          put(name, raw);
          continue;
        }
        self->resolved.clear();
        if (!self->Resolve(raw, self->resolved, 0)) {
          self->Refuse();
          return;
        }
        put(name, self->resolved);
      }
      Element& e = store.elements[index];
      e.loaded = true;
      if (!block.empty()) {
        e.attrs = store.pool.Allocate(block.size());
        std::memcpy(e.attrs, block.data(), block.size());
        e.attrBytes = static_cast<std::uint32_t>(block.size());
      }
      if (depth == 0) {
        e.parent = kDocument;
        store.top.push_back({.kind = TopNode::RootElement, .element = index});
      } else {
        store.AppendChild(self->open.back(), index);
      }
      self->open.push_back(index);
    } catch (...) {
      self->Fail();
    }
  }

  // Every entity that the parser looks up, for a reference anywhere or for
  // libxml2's own check of an entity's expansion, costs the fixed cost of a
  // reference: so libxml2 2.9, whose check of nested empty entities has no
  // limit, never walks more than the allowance either.
  static xmlEntityPtr GetEntity(void* context, const xmlChar* name) {
    const auto parser = static_cast<xmlParserCtxtPtr>(context);
    auto* self = static_cast<Loader*>(parser->_private);  // in an entity's parse too
    if (self && !self->Charge(kReferenceCost)) {
      self->Refuse();
      xmlStopParser(parser);
      return nullptr;
    }
    return xmlSAX2GetEntity(context, name);
  }

  static void EndElement(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    if (Loader* self = OfElement(context); self && !self->open.empty()) self->open.pop_back();
  }

  static std::string Text(const xmlChar* s) {
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
  }

  static void Comment(void* context, const xmlChar* value) {
    Loader* self = Of(context);
    if (!self) return;
    try {
      if (self->parser->inSubset) {
        xmlSAX2Comment(context, value);
      } else if (self->open.empty()) {
        std::string text = Text(value);
        if (!self->KeepTop(text.size())) return;
        self->store.top.push_back({.kind = TopNode::Comment, .content = std::move(text)});
      }
    } catch (...) {
      self->Fail();
    }
  }

  static void ProcessingInstruction(void* context, const xmlChar* target, const xmlChar* data) {
    Loader* self = Of(context);
    if (!self) return;
    try {
      if (self->parser->inSubset) {
        xmlSAX2ProcessingInstruction(context, target, data);
      } else if (self->open.empty()) {
        TopNode node{
            .kind = TopNode::ProcessingInstruction, .name = Text(target), .content = Text(data)};
        if (!self->KeepTop(node.name.size() + node.content.size())) return;
        self->store.top.push_back(std::move(node));
      }
    } catch (...) {
      self->Fail();
    }
  }

  static void InternalSubset(void* context, const xmlChar* name, const xmlChar* publicId,
                             const xmlChar* systemId) {
    xmlSAX2InternalSubset(context, name, publicId, systemId);
    Loader* self = Of(context);
    if (!self) return;
    try {
      self->documentType = self->store.top.size();
      self->store.top.push_back({.kind = TopNode::DocumentType,
                                 .name = Text(name),
                                 .publicId = Text(publicId),
                                 .systemId = Text(systemId)});
    } catch (...) {
      self->Fail();
    }
  }

  // libxml2 records the default value of an attribute's declaration once the
  // declaration has been reported, and gives it to every element of that type
  // it reads afterwards, comparing each element's attributes in time in the
  // square of their number. The document takes no defaults, like libxml2's
  // own tree, so each declaration forgets those recorded before it, and the
  // end of the internal subset the last: as libxml2 does on a reset.
  static void ForgetDefaults(void* context) {
    const auto parser = static_cast<xmlParserCtxtPtr>(context);
    if (parser->attsDefault) {
      xmlHashFree(parser->attsDefault, xmlHashDefaultDeallocator);
      parser->attsDefault = nullptr;
    }
  }
  static void AttributeDecl(void* context, const xmlChar* element, const xmlChar* name, int type,
                            int def, const xmlChar* defaultValue, xmlEnumerationPtr values) {
    ForgetDefaults(context);
    xmlSAX2AttributeDecl(context, element, name, type, def, defaultValue, values);
  }
  static void ExternalSubset(void* context, const xmlChar* name, const xmlChar* publicId,
                             const xmlChar* systemId) {
    xmlSAX2ExternalSubset(context, name, publicId, systemId);
    ForgetDefaults(context);
  }

  // The declarations of the internal subset, one a line, once it is whole.
  void KeepInternalSubset() {
    const xmlDocPtr doc = parser->myDoc;
    if (!documentType || !doc || !doc->intSubset) return;
    xmlBufferPtr buffer = xmlBufferCreate();
    for (xmlNodePtr child = doc->intSubset->children; child; child = child->next) {
      xmlNodeDump(buffer, doc, child, 0, 0);
      xmlBufferCCat(buffer, "\n");
    }
    store.top[*documentType].content = Text(xmlBufferContent(buffer));
    xmlBufferFree(buffer);
  }
};

}  // namespace

bool Load(Store& store, const std::filesystem::path& file, XmlDocument::Scope scope) {
  static const bool quiet = (xmlSetGenericErrorFunc(nullptr, IgnoreGenericError), true);
  (void)quiet;
  struct FreeParser {
    void operator()(xmlParserCtxtPtr p) const {
      if (p->myDoc) xmlFreeDoc(p->myDoc);
      xmlFreeParserCtxt(p);
    }
  };
  Input input;
  if (!input.Open(file)) return false;
  const std::unique_ptr<xmlParserCtxt, FreeParser> parser(xmlCreateIOParserCtxt(
      nullptr, nullptr, Input::Read, nullptr, &input, XML_CHAR_ENCODING_NONE));
  if (!parser) return false;
  input.Attach(parser.get());
  xmlCtxtUseOptions(parser.get(), XML_PARSE_NONET);
  xmlSAXHandler handler;
  xmlSAXVersion(&handler, 2);
  handler.startElementNs = Loader::StartElement;
  handler.endElementNs = Loader::EndElement;
  handler.characters = nullptr;
  handler.ignorableWhitespace = nullptr;
  handler.cdataBlock = nullptr;
  handler.reference = nullptr;
  handler.comment = Loader::Comment;
  handler.processingInstruction = Loader::ProcessingInstruction;
  handler.internalSubset = Loader::InternalSubset;
  handler.attributeDecl = Loader::AttributeDecl;
  handler.externalSubset = Loader::ExternalSubset;
  handler.getEntity = Loader::GetEntity;
  // Whatever the error type of this libxml2's callback (const or not).
  handler.serror = [](void*, auto) {};
  *parser->sax = handler;
  Loader loader{.store = store, .scope = scope, .parser = parser.get(), .input = input};
  parser->_private = &loader;
  const int rc = xmlParseDocument(parser.get());
  if (loader.failure) std::rethrow_exception(loader.failure);
  if (rc != 0 || !parser->wellFormed || loader.refused || !input.whole() || !parser->myDoc)
    return false;
  loader.KeepInternalSubset();
  store.hasDeclaration = StartsWithDeclaration(input.head());
  const xmlDocPtr doc = parser->myDoc;
  if (doc->version) store.version = Loader::Text(doc->version);
  store.encoding = Loader::Text(doc->encoding);
  store.standalone = doc->standalone;
  return true;
}

}  // namespace tv::xml
