// Timetable to SIGAD: the timetable the timetabling product computed into
// SOLUC becomes SIGAD solution records, in a new XML file beside the SIGAD
// file the user picks.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>

#include "run_context.h"
#include "user_interface.h"

namespace tv {

// The run of the "Aceptar" button of timetable to SIGAD. Asks for the SIGAD
// file the timetable data came from; keeps its root's identity ("codigo_interno",
// "nombre", "curso", "version"), replaces its content with one "dsolucion"
// element per exported SOLUC row, and saves that as "ResultadoVormos" followed
// by the file's name, beside it. Says "Proceso finalizado" and records the
// outcome in the result code; hosted, it then closes the main window.
//
// The result file is written whole or not at all, and the picked file is
// never changed. An error ends the run and propagates; every table object
// the run opened is closed on the way out. A file that is not a SIGAD file
// and a work folder in use by another run are errors before any table opens.
RunOutcome RunSolutionExport(RunContext& context, UserInterface& ui);

// "D:\Datos\centro.xml" gives "D:\Datos\ResultadoVormoscentro.xml".
std::filesystem::path ResultFile(const std::filesystem::path& sigadFile);

}  // namespace tv
