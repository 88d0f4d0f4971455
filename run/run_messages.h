// The messages of the runs, all in this one table (run_messages.cpp), each
// spelled once: what the faces tell the user of a run, the errors of the
// work folder, and the lines of a run's report.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "message_table.h"

namespace tv::run {

enum class Message {
  Finished,           // "Proceso finalizado"
  NoFile,             // "No existe archivo"
  NoFileOrSolution,   // "No existe archivo XML o Solución."
  PickSigadFile,      // "Deberá Abrir el fichero XML de SIGAD,\r\ndesde el cual
                      // realizó la Importación a Vormelan"
  FolderInUse,        // "La carpeta de trabajo '<folder>' está en uso por otra
                      // conversión; espere a que termine y vuelva a intentarlo"
  CannotLockFolder,   // "No se puede bloquear la carpeta de trabajo '<folder>':
                      // <reason>"
  LockFileReplaced,   // "El archivo de bloqueo '<file>' se ha borrado o
                      // sustituido durante la conversión; no se ha cambiado
                      // ninguna tabla. Vuelva a intentarlo"
  CannotReadFolder,   // "No se puede leer la carpeta de trabajo '<folder>':
                      // <reason>"
  CannotReadJournal,  // "No se puede leer el archivo '<file>': <reason>"
  CannotRemoveIndex,  // "No se puede borrar el índice '<file>': <reason>"
  NotTextOrNumber,    // "El campo '<field>' de la tabla '<file>' no es de
                      // caracteres ni numérico"
  // The report's summary.
  TableRows,        // "<table>: <count> filas"
  TableRow,         // "<table>: 1 fila"
  RowsExported,     // "SOLUC: <read> filas leídas, <exported> exportadas a
                    // '<file>'"
  MoreOfTheKind,    // "… y <count> más del mismo tipo"
  CheckPassed,      // "exportar terminaría sin errores"
  CheckFailed,      // "exportar se detendría: <count> valores no válidos"
  CheckFailedOnce,  // "exportar se detendría: 1 valor no válido"
};

// What a run found to tell: one kind of finding, one line each.
enum class Finding {
  // exportar, each line starting with the SIGAD element it concerns (see
  // Element)
  CodeNumbered,      // "<element> recibe el código '<code>' porque '<wanted>'
                     // ya estaba dado"
  ValueCut,          // "<element>: el campo <field> de <table> guarda sólo
                     // sus <width> primeros caracteres, '<stored>'"
  NoSubject,         // "<element> no pasa a ASIGT: la materia no está en
                     // el archivo"
  EmptySubjectCode,  // "<element> no pasa a ASIGT: la materia tiene el
                     // código vacío"
  NoTeacher,         // "<element> queda sin profesor (CPROF vacío): el
                     // profesor no está en el archivo"
  NoGroup,           // "<element> queda sin grupo (CGRUP vacío): el grupo
                     // no está en el archivo"
  NoTutor,           // "<element> queda sin tutor: el profesor '<id>' no
                     // está en el archivo"
  // comprobar
  StoppingValue,  // "<element>, campo <field>: <error>"
  // importar
  SolutionNoSubject,   // "La fila <n> de SOLUC no se exporta: la materia
                       // '<code>' de ASIG no está en ASIGNOMT"
  SolutionUnplaced,    // "La fila <n> de SOLUC no se exporta: su <field> es 0"
  SolutionOutOfRange,  // "La fila <n> de SOLUC no se exporta: su <field>,
                       // '<value>', no está entre <min> y <max>"
};

// The SIGAD elements the findings of exportar name.
enum class Element {
  Subject,     // "La materia '<id>' (<name>)"
  Teacher,     // "El profesor '<id>' (<name>)"
  Room,        // "El aula '<id>' (<name>)"
  Group,       // "El grupo '<id>' (<name>)"
  Assignment,  // "La asignación de la materia '<subject>' al grupo '<group>'
               // con el profesor '<teacher>'"
};

// The pattern of a message or a finding: its text with a "%s" for each part
// in <>.
std::string_view Pattern(Message message);
std::string_view Pattern(Finding finding);

// MessageText gives the text of either; Fail throws a message
// (message_table.h).
using tv::Fail;
using tv::MessageText;

// How a finding names an element: its parts (UTF-8) in the order of the <>.
// Without a name, the parenthesis is left out.
std::string ElementText(Element element, std::string_view first, std::string_view second,
                        std::string_view third = {});

}  // namespace tv::run
