#include "run_messages.h"

#include "error.h"

namespace tv::run {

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
    case Message::CannotReadFolder:
      return "No se puede leer la carpeta de trabajo '%s': %s";
    case Message::CannotReadJournal:
      return "No se puede leer el archivo '%s': %s";
    case Message::CannotRemoveIndex:
      return "No se puede borrar el índice '%s': %s";
    case Message::NotTextOrNumber:
      return "El campo '%s' de la tabla '%s' no es de caracteres ni numérico";
    case Message::TableRows:
      return "%s: %s filas";
    case Message::TableRow:
      return "%s: 1 fila";
    case Message::RowsExported:
      return "SOLUC: %s filas leídas, %s exportadas a '%s'";
    case Message::MoreOfTheKind:
      return "… y %s más del mismo tipo";
    case Message::CheckPassed:
      return "exportar terminaría sin errores";
    case Message::CheckFailed:
      return "exportar se detendría: %s valores no válidos";
    case Message::CheckFailedOnce:
      return "exportar se detendría: 1 valor no válido";
  }
  return {};
}

std::string_view Pattern(Finding finding) {
  switch (finding) {
    case Finding::CodeNumbered:
      return "%s recibe el código '%s' porque '%s' ya estaba dado";
    case Finding::ValueCut:
      return "%s: el campo %s de %s guarda sólo sus %s primeros caracteres, '%s'";
    case Finding::NoSubject:
      return "%s no pasa a ASIGT: la materia no está en el archivo";
    case Finding::EmptySubjectCode:
      return "%s no pasa a ASIGT: la materia tiene el código vacío";
    case Finding::NoTeacher:
      return "%s queda sin profesor (CPROF vacío): el profesor no está en el archivo";
    case Finding::NoGroup:
      return "%s queda sin grupo (CGRUP vacío): el grupo no está en el archivo";
    case Finding::NoTutor:
      return "%s queda sin tutor: el profesor '%s' no está en el archivo";
    case Finding::StoppingValue:
      return "%s, campo %s: %s";
    case Finding::SolutionNoSubject:
      return "La fila %s de SOLUC no se exporta: la materia '%s' de ASIG no está en ASIGNOMT";
    case Finding::SolutionUnplaced:
      return "La fila %s de SOLUC no se exporta: su %s es 0";
    case Finding::SolutionOutOfRange:
      return "La fila %s de SOLUC no se exporta: su %s, '%s', no está entre %s y %s";
  }
  return {};
}

namespace {

std::string_view Pattern(Element element) {
  switch (element) {
    case Element::Subject:
      return "La materia '%s'";
    case Element::Teacher:
      return "El profesor '%s'";
    case Element::Room:
      return "El aula '%s'";
    case Element::Group:
      return "El grupo '%s'";
    case Element::Assignment:
      return "La asignación de la materia '%s' al grupo '%s' con el profesor '%s'";
  }
  return {};
}

}  // namespace

std::string ElementText(Element element, std::string_view first, std::string_view second,
                        std::string_view third) {
  if (element == Element::Assignment) return Format(Pattern(element), {first, second, third});
  std::string text = Format(Pattern(element), {first});
  if (!second.empty()) text += Format(" (%s)", {second});
  return text;
}

}  // namespace tv::run
