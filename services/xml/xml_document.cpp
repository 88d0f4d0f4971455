// A document's life, loading and saving, and building elements.
#include "xml_document.h"

#include <libxml/tree.h>

#include <stdexcept>

#include "code_page.h"
#include "xml_encodings.h"
#include "xml_loader.h"
#include "xml_messages.h"
#include "xml_store.h"
#include "xml_writer.h"

namespace tv {

XmlDocument::XmlDocument() : store_(std::make_unique<xml::Store>()) { RegisterXmlEncodings(); }
XmlDocument::~XmlDocument() = default;

bool XmlDocument::load(const std::filesystem::path& file, Scope scope) {
  store_ = std::make_unique<xml::Store>();
  auto loaded = std::make_unique<xml::Store>();
  if (!xml::Load(*loaded, file, scope)) return false;
  store_ = std::move(loaded);
  return true;
}

void XmlDocument::save(const std::filesystem::path& file) const { xml::Save(*store_, file); }

XmlNode XmlDocument::createElement(std::string_view tagName) {
  return XmlNode(this, store_->NewElement(store_->Intern(tagName)));
}

XmlNode XmlDocument::createNode(int type, std::string_view name, std::string_view namespaceUri) {
  if (type != XML_ELEMENT_NODE || !namespaceUri.empty()) {
    throw std::invalid_argument("only elements without a namespace can be created");
  }
  return createElement(name);
}

void XmlDocument::removeChild(XmlNode node) {
  auto& top = store_->top;
  for (auto it = top.begin(); it != top.end(); ++it) {
    if (it->kind == xml::TopNode::RootElement && it->element == node.index_ &&
        node.document_ == this) {
      store_->elements[node.index_].parent = xml::kNone;
      top.erase(it);
      return;
    }
  }
  xml::Fail(xml::Message::NotDocumentChild);
}

namespace {
void RequireDetached(const xml::Element& e) {
  if (e.parent != xml::kNone) xml::Fail(xml::Message::AlreadyInTree);
}
}  // namespace

void XmlDocument::appendChild(XmlNode node) {
  if (store_->Root() != xml::kNone) xml::Fail(xml::Message::SecondRoot);
  xml::Element& e = store_->elements[node.index_];
  RequireDetached(e);
  e.parent = xml::kDocument;
  store_->top.push_back({.kind = xml::TopNode::RootElement, .element = node.index_});
}

void XmlNode::appendChild(XmlNode child) {
  auto& store = *document_->store_;
  RequireDetached(store.elements[child.index_]);
  if (child.index_ == index_) xml::Fail(xml::Message::OwnChild);
  store.AppendChild(index_, child.index_);
}

void XmlNode::setAttribute(std::string_view name, std::string_view ansiValue) {
  auto& store = *document_->store_;
  store.SetAttribute(index_, store.Intern(name), AnsiToUtf8(ansiValue));
}

void XmlNode::setAttribute(std::string_view name, std::int32_t value) {
  setAttribute(name, std::to_string(value));
}

}  // namespace tv
