#include "text_messages.h"

#include "message_table.h"

namespace tv {
namespace {

enum class Message {
  NotWhole,
  NotDecimal,
  ForField,
  OfTable,
  NoCodePage,
  OutOfMemory,
};

std::string_view Pattern(Message message) {
  switch (message) {
    case Message::NotWhole:
      return "'%s' no es un valor entero válido";
    case Message::NotDecimal:
      return "'%s' no es un valor punto flotante válido";
    case Message::ForField:
      return " para el campo '%s'";
    case Message::OfTable:
      return " de la tabla '%s'";
    case Message::NoCodePage:
      return "La página de códigos %s no está disponible";
    case Message::OutOfMemory:
      return "No hay memoria suficiente";
  }
  return {};
}

}  // namespace

std::string NotANumberMessage(NumberKind kind, std::string_view text, std::string_view field,
                              std::string_view table) {
  std::string message =
      MessageText(kind == NumberKind::Whole ? Message::NotWhole : Message::NotDecimal, {text});
  if (!field.empty()) message += MessageText(Message::ForField, {field});
  if (!table.empty()) message += MessageText(Message::OfTable, {table});
  return message;
}

std::string NoCodePageMessage(int number) {
  return MessageText(Message::NoCodePage, {std::to_string(number)});
}

std::string OutOfMemoryMessage() { return MessageText(Message::OutOfMemory); }

}  // namespace tv
