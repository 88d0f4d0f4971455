#include "conversion_messages.h"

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

std::string StoredValueMessage(StoredValue what, std::string_view table, std::string_view field,
                               std::string_view text) {
  return Format(
      what == StoredValue::NotANumber
          ? "La tabla '%s' está dañada: el campo '%s' tiene el valor no numérico '%s'"
          : "La tabla '%s' está dañada: el campo '%s' tiene el valor '%s', fuera de rango",
      {table, field, text});
}

}  // namespace tv
