// The messages of the runs, all in this one table (run_messages.cpp), each
// spelled once: what a run tells the user through the UserInterface, and the
// errors of the work folder's lock.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace tv::run {

enum class Message {
  Finished,          // "Proceso finalizado"
  NoFile,            // "No existe archivo"
  NoFileOrSolution,  // "No existe archivo XML o Solución."
  PickSigadFile,     // "Deberá Abrir el fichero XML de SIGAD,\r\ndesde el cual
                     // realizó la Importación a Vormelan"
  FolderInUse,       // "La carpeta de trabajo '<folder>' está en uso por otra
                     // conversión; espere a que termine y vuelva a intentarlo"
  CannotLockFolder,  // "No se puede bloquear la carpeta de trabajo '<folder>':
                     // <reason>"
  LockFileReplaced,  // "El archivo de bloqueo '<file>' se ha borrado o
                     // sustituido durante la conversión; no se ha cambiado
                     // ninguna tabla. Vuelva a intentarlo"
};

// The message, its parts (UTF-8) in the order of the <>.
std::string MessageText(Message message, std::initializer_list<std::string_view> parts = {});
// Throws Error with the message.
[[noreturn]] void Fail(Message message, std::initializer_list<std::string_view> parts = {});

}  // namespace tv::run
