// Saving a document from its store (XmlDocument::save).
#pragma once

#include <filesystem>

#include "xml_store.h"

namespace tv::xml {

// Writes the store to the file, replacing it in one step, in the encoding
// that its XML declaration names. Throws Error naming the file when it
// cannot be written.
void Save(const Store& store, const std::filesystem::path& file);

}  // namespace tv::xml
