#include "run_messages.h"

#include "error.h"

namespace tv::run {
namespace {

std::string_view Pattern(Message message) {
  switch (message) {
    case Message::Finished:
      return "Proceso finalizado";
    case Message::NoFile:
      return "No existe archivo";
    case Message::NoFileOrSolution:
      return "No existe archivo XML o Solución.";
    case Message::PickSigadFile:
      return "Deberá Abrir el fichero XML de SIGAD,\r\ndesde el cual realizó la Importación a "
             "Vormelan";
    case Message::FolderInUse:
      return "La carpeta de trabajo '%s' está en uso por otra conversión; espere a que termine y "
             "vuelva a intentarlo";
    case Message::CannotLockFolder:
      return "No se puede bloquear la carpeta de trabajo '%s': %s";
    case Message::LockFileReplaced:
      return "El archivo de bloqueo '%s' se ha borrado o sustituido durante la conversión; no se "
             "ha cambiado ninguna tabla. Vuelva a intentarlo";
  }
  return {};
}

}  // namespace

std::string MessageText(Message message, std::initializer_list<std::string_view> parts) {
  return Format(Pattern(message), parts);
}

void Fail(Message message, std::initializer_list<std::string_view> parts) {
  throw Error(MessageText(message, parts));
}

}  // namespace tv::run
