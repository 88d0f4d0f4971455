// Loading a document into its store (XmlDocument::load).
#pragma once

#include <filesystem>

#include "xml_document.h"
#include "xml_store.h"

namespace tv::xml {

// Fills the empty store with the file's elements, as much as the scope
// keeps. False when the file cannot be read, is not well-formed XML or passes
// one of the limits of XmlDocument::load; the store may then hold part of
// the file. Throws only when memory runs out.
bool Load(Store& store, const std::filesystem::path& file, XmlDocument::Scope scope);

}  // namespace tv::xml
