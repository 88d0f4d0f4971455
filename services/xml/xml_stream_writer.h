// A new document written to its file as it is made, element by element, in
// the encoding and with the document-level nodes of a loaded document: the
// bytes XmlDocument::save would write for that document with its root
// element replaced by the one given here, without the document ever being
// held in memory.
//
// The file is written beside its final name and put in place by Commit, in
// one step; a writer destroyed before Commit (an error, a killed process)
// leaves the final name as it was.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "xml_document.h"

namespace tv {

class XmlStreamWriter {
 public:
  // An attribute of an element, its value in ANSI.
  struct Attribute {
    std::string_view name;
    std::string_view ansiValue;
  };

  // Writes the XML declaration of `model` and its document-level nodes but
  // its root element, which the elements written next take the place of,
  // after them. Throws Error naming the file when it cannot be written, or
  // "No se puede escribir en la codificación '<encoding>'".
  XmlStreamWriter(const XmlDocument& model, const std::filesystem::path& file);
  ~XmlStreamWriter();
  XmlStreamWriter(const XmlStreamWriter&) = delete;
  XmlStreamWriter& operator=(const XmlStreamWriter&) = delete;

  // Starts an element inside the one started last and not yet ended, with
  // these attributes in this order.
  void StartElement(std::string_view name, std::initializer_list<Attribute> attributes = {});
  // Ends the element started last; one without children is written empty.
  void EndElement();
  // Writes what is left and puts the file in place. Every element started
  // must have ended.
  void Commit();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tv
