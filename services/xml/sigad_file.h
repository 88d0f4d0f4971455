// The SIGAD file a run picks: loaded, or refused as a whole when it is not a
// SIGAD file, before the run touches anything else.
#pragma once

#include <memory>
#include <string>

#include "xml_document.h"

namespace tv {

// Loads the file with the given scope. Throws Error naming the file when it
// does not load as well-formed XML ("El archivo '<path>' no es un documento
// XML válido": not well-formed, empty, unknown encoding, invalid UTF-8...)
// or its root element is not "centro" ("El archivo '<path>' no es un archivo
// XML de SIGAD: le falta el elemento 'centro'"). A "centro" without any
// section is a SIGAD file.
std::unique_ptr<XmlDocument> LoadSigadFile(const std::string& path, XmlDocument::Scope scope);

}  // namespace tv
