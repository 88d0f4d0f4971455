#include "sigad_file.h"

#include "utf8_path.h"
#include "xml_messages.h"

namespace tv {

std::unique_ptr<XmlDocument> LoadSigadFile(const std::string& path, XmlDocument::Scope scope) {
  auto document = std::make_unique<XmlDocument>();
  if (!document->load(platform::PathFromUtf8(path), scope)) {
    xml::Fail(xml::Message::NotXml, {path});
  }
  if (!document->selectSingleNode("/centro")) {
    xml::Fail(xml::Message::NotSigad, {path});
  }
  return document;
}

}  // namespace tv
