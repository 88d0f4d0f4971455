// Timetable to SIGAD: the timetable the timetabling product computed into
// SOLUC becomes SIGAD solution records, in a new XML file beside the SIGAD
// file the timetable data came from.
#pragma once

#include <ctime>
#include <filesystem>

#include "run_report.h"

namespace tv {

// The run of "importar". Keeps the root's identity of the SIGAD file
// ("codigo_interno", "nombre", "curso", "version"), replaces its content with
// one "dsolucion" element per exported SOLUC row, and saves that as
// "ResultadoVormos" followed by the file's name, beside it, with `moment` as
// "fecha_exportacion". Returns the run's report: the rows read and exported,
// then every SOLUC row left out and why.
//
// The result file is written whole or not at all, and the picked file is
// never changed. An error ends the run and propagates; every table the run
// opened is closed on the way out. A work folder in use by another run and a
// file that is not a SIGAD file are errors before any table opens; so is a
// SOLUC or lookup table whose fields the export reads are not character or
// number fields.
RunReport RunSolutionExport(const std::filesystem::path& sigadFile,
                            const std::filesystem::path& workFolder, std::time_t moment);

// Whether the work folder holds SOLUC: anything but a folder of its name
// does, and the export's opening of the table then refuses what is not a
// table file. Throws Error "No se puede leer la carpeta de trabajo '<folder>':
// <reason>" when the folder cannot be searched.
bool HasSolutionTable(const std::filesystem::path& workFolder);

// "D:\Datos\centro.xml" gives "D:\Datos\ResultadoVormoscentro.xml".
std::filesystem::path ResultFile(const std::filesystem::path& sigadFile);

}  // namespace tv
