#include "xml_messages.h"

namespace tv::xml {

std::string_view Pattern(Message message) {
  switch (message) {
    case Message::TooManyElements:
      return "El documento XML tiene demasiados elementos";
    case Message::NotDocumentChild:
      return "El nodo que se quiere quitar no es hijo del documento";
    case Message::AlreadyInTree:
      return "El nodo ya forma parte del documento";
    case Message::SecondRoot:
      return "Sólo se permite un elemento de nivel superior en un documento XML";
    case Message::OwnChild:
      return "Un nodo no puede ser hijo de sí mismo";
    case Message::UnknownEncoding:
      return "No se puede escribir en la codificación '%s'";
    case Message::NotEncodable:
      return "No se puede convertir el texto a la codificación del documento";
    case Message::NotXml:
      return "El archivo '%s' no es un documento XML válido";
    case Message::NotSigad:
      return "El archivo '%s' no es un archivo XML de SIGAD: le falta el elemento 'centro'";
  }
  return {};
}

}  // namespace tv::xml
