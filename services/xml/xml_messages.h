// The messages of the XML documents and SIGAD files, all in this one table
// (xml_messages.cpp), each spelled once.
#pragma once

#include <string_view>

#include "message_table.h"

namespace tv::xml {

enum class Message {
  TooManyElements,   // "El documento XML tiene demasiados elementos"
  NotDocumentChild,  // "El nodo que se quiere quitar no es hijo del documento"
  AlreadyInTree,     // "El nodo ya forma parte del documento"
  SecondRoot,        // "Sólo se permite un elemento de nivel superior en un
                     // documento XML"
  OwnChild,          // "Un nodo no puede ser hijo de sí mismo"
  UnknownEncoding,   // "No se puede escribir en la codificación '<encoding>'"
  NotEncodable,      // "No se puede convertir el texto a la codificación del
                     // documento"
  NotXml,            // "El archivo '<file>' no es un documento XML válido"
  NotSigad,          // "El archivo '<file>' no es un archivo XML de SIGAD: le
                     // falta el elemento 'centro'"
};

// The pattern of a message: its text with a "%s" for each part in <>.
std::string_view Pattern(Message message);

// Fail throws a message (message_table.h).
using tv::Fail;

}  // namespace tv::xml
