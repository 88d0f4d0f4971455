#include "text_messages.h"

#include "error.h"

namespace tv {

std::string NotANumberMessage(NumberKind kind, std::string_view text, std::string_view field,
                              std::string_view table) {
  std::string message =
      Format(kind == NumberKind::Whole ? "'%s' no es un valor entero válido"
                                       : "'%s' no es un valor punto flotante válido",
             {text});
  if (!field.empty()) message += Format(" para el campo '%s'", {field});
  if (!table.empty()) message += Format(" de la tabla '%s'", {table});
  return message;
}

std::string NoCodePageMessage(int number) {
  return Format("La página de códigos %s no está disponible", {std::to_string(number)});
}

std::string OutOfMemoryMessage() { return "No hay memoria suficiente"; }

}  // namespace tv
