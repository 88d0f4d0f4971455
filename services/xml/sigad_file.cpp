#include "sigad_file.h"

#include "error.h"
#include "utf8_path.h"

namespace tv {

std::unique_ptr<XmlDocument> LoadSigadFile(const std::string& path, XmlDocument::Scope scope) {
  auto document = std::make_unique<XmlDocument>();
  if (!document->load(platform::PathFromUtf8(path), scope)) {
    throw Error(Format("El archivo '%s' no es un documento XML válido", {path}));
  }
  if (!document->selectSingleNode("/centro")) {
    throw Error(Format(
        "El archivo '%s' no es un archivo XML de SIGAD: le falta el elemento 'centro'", {path}));
  }
  return document;
}

}  // namespace tv
