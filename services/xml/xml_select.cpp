// Selecting elements by path, and reading them: node lists, attribute maps
// and attribute texts.
#include <algorithm>
#include <stdexcept>

#include "code_page.h"
#include "xml_document.h"
#include "xml_store.h"

namespace tv {
namespace {

// The elements that an absolute path of child names selects, in document
// order.
std::vector<std::uint32_t> Select(const xml::Store& store, std::string_view path) {
  using xml::kNone;
  const auto& elements = store.elements;
  if (path.empty() || path[0] != '/')
    throw std::invalid_argument("only absolute paths are supported");
  std::vector<std::uint32_t> steps;
  for (std::size_t at = 1; at <= path.size();) {
    const std::size_t slash = std::min(path.find('/', at), path.size());
    const std::uint32_t id = store.Find(path.substr(at, slash - at));
    if (id == kNone) return {};
    steps.push_back(id);
    at = slash + 1;
  }
  std::vector<std::uint32_t> current;
  const std::uint32_t root = store.Root();
  if (root != kNone && elements[root].name == steps[0]) current.push_back(root);
  for (std::size_t s = 1; s < steps.size() && !current.empty(); ++s) {
    std::vector<std::uint32_t> next;
    for (const std::uint32_t parent : current) {
      for (std::uint32_t c = elements[parent].firstChild; c != kNone; c = elements[c].nextSibling) {
        if (elements[c].name == steps[s]) next.push_back(c);
      }
    }
    current = std::move(next);
  }
  return current;
}

}  // namespace

XmlNodeList XmlDocument::selectNodes(std::string_view path) {
  return {this, Select(*store_, path)};
}

std::optional<XmlNode> XmlDocument::selectSingleNode(std::string_view path) {
  const auto found = Select(*store_, path);
  if (found.empty()) return std::nullopt;
  return XmlNode(this, found.front());
}

std::optional<XmlNode> XmlDocument::documentElement() {
  const std::uint32_t root = store_->Root();
  if (root == xml::kNone) return std::nullopt;
  return XmlNode(this, root);
}

XmlNodeList XmlNode::selectNodes(std::string_view path) const {
  return document_->selectNodes(path);
}
std::optional<XmlNode> XmlNode::selectSingleNode(std::string_view path) const {
  return document_->selectSingleNode(path);
}
XmlAttributeMap XmlNode::attributes() const { return XmlAttributeMap(*this); }

XmlNode XmlNodeList::item(std::int32_t index) const {
  if (index < 0 || index >= length()) throw std::out_of_range("node list index");
  return XmlNode(document_, indexes_[static_cast<std::size_t>(index)]);
}

std::optional<XmlAttribute> XmlAttributeMap::getNamedItem(std::string_view name) const {
  const auto& store = *node_.document_->store_;
  const std::uint32_t id = store.Find(name);
  if (id == xml::kNone) return std::nullopt;
  const auto value = store.Attribute(node_.index_, id);
  if (!value) return std::nullopt;
  return XmlAttribute(*value);
}

std::string XmlAttribute::text() const { return Utf8ToAnsi(utf8_); }

std::string AttributeText(XmlNode node, std::string_view name) {
  const auto attribute = node.attributes().getNamedItem(name);
  return attribute ? attribute->text() : std::string();
}

}  // namespace tv
