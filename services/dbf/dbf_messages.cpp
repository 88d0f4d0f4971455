#include "dbf_messages.h"

#include "error.h"

namespace tv::dbf {
namespace {

std::string_view Pattern(Damage damage) {
  switch (damage) {
    case Damage::TooShort:
      return "el archivo es demasiado corto para ser una tabla dBase";
    case Damage::HeaderLength:
      return "la longitud de la cabecera no es válida";
    case Damage::RowLength:
      return "la longitud de las filas no es válida";
    case Damage::FieldLength:
      return "el campo '%s' tiene una longitud no válida";
    case Damage::FieldsDoNotFit:
      return "los campos no caben en la longitud de las filas";
    case Damage::FewerRows:
      return "el archivo termina antes de las %s filas que anuncia su cabecera";
    case Damage::LastRowMissing:
      return "el archivo termina antes de su última fila";
    case Damage::NotANumber:
      return "el campo '%s' tiene el valor no numérico '%s'";
    case Damage::NumberOutOfRange:
      return "el campo '%s' tiene el valor '%s', fuera de rango";
  }
  return {};
}

}  // namespace

std::string_view Pattern(Message message) {
  switch (message) {
    case Message::Missing:
      return "No existe la tabla '%s'";
    case Message::InUse:
      return "La tabla '%s' está en uso por otro programa; ciérrelo y vuelva a intentarlo";
    case Message::CannotOpen:
      return "No se puede abrir la tabla '%s': %s";
    case Message::CannotCreate:
      return "No se puede crear la tabla '%s': %s";
    case Message::CannotRead:
      return "No se puede leer la tabla '%s': %s";
    case Message::CannotWrite:
      return "No se puede escribir en la tabla '%s': %s";
    case Message::Closed:
      return "La tabla '%s' está cerrada";
    case Message::Damaged:
      return "La tabla '%s' está dañada: %s";
    case Message::NoSuchField:
      return "No se encuentra el campo '%s'";
    case Message::OfComponent:
      return "%s: %s";
    case Message::NotText:
      return "No se puede asignar un texto al campo '%s'";
    case Message::NotLogical:
      return "El campo '%s' no es lógico";
    case Message::NotNumeric:
      return "El campo '%s' no es numérico";
  }
  return {};
}

void FailDamaged(std::string_view file, Damage damage,
                 std::initializer_list<std::string_view> parts) {
  Fail(Message::Damaged, {file, Format(Pattern(damage), parts)});
}

}  // namespace tv::dbf
