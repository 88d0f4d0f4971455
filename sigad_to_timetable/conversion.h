// The SIGAD-to-timetable conversion: one run over a loaded SIGAD document
// that rebuilds five work tables, one converter each, in a fixed order. The
// order carries data: the groups converter looks tutors up among the teachers
// just converted, and the assignments converter takes the codes of the
// subjects, teachers and groups of the same run.
//
// A run writes the new tables beside the old ones and puts them in place
// together once all five are complete (NewTableSet): an error leaves every
// table as it was. A check does all a run does but write tables: it reports
// every value that would stop the run instead of stopping at the first.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "code_list.h"
#include "error.h"
#include "new_table_set.h"
#include "rows_by_id.h"
#include "run_report.h"
#include "xml_document.h"

namespace tv {

// The SIGAD element a row comes from, as the report names it (ANSI texts,
// which must outlive the row): a subject, teacher, room or group by its
// "codigo" and name; an assignment by its subject, group and teacher ids.
struct Source {
  run::Element element;
  std::string_view first, second, third;
};
// The source as the report's lines begin, UTF-8.
std::string SourceText(const Source& source);

// What the converters of one run share.
struct Conversion {
  XmlDocument& document;
  // Where the new tables go; null in a check, whose rows go nowhere.
  NewTableSet* tables;
  RunReport& report;

  // The subject codes given out in the run.
  CodeList subjectCodes{CodeList::Letters::CaseSensitive};
  // What a converter hands on to later ones: the first row of each SIGAD id,
  // its texts as the table keeps them (cut to their fields).
  RowsById<2> subjects;  // IDASIG: COD, CODTAREA
  RowsById<1> teachers;  // IDPROF: ABREV
  RowsById<5> groups;    // IDGRUPO: ABREV, TURNO, NIVEL, CURSO, GRUPO

  bool checking() const { return tables == nullptr; }
  // Runs `step`, whose Error stops a run. In a check the error becomes a
  // finding naming the source and the field, and the check goes on; returns
  // whether the step succeeded.
  template <typename Step>
  bool Stoppable(const Source& source, std::string_view field, Step&& step) {
    if (!checking()) {
      step();
      return true;
    }
    try {
      step();
      return true;
    } catch (const Error& error) {
      report.Add(run::Finding::StoppingValue, "", [&] {
        return run::MessageText(run::Finding::StoppingValue,
                                {SourceText(source), field, error.what()});
      });
      return false;
    }
  }
  // Reports that the source's code became `code` because `wanted` was taken.
  void NoteNumbered(std::string_view table, const Source& source, std::string_view wanted,
                    std::string_view code);
};

// "/centro/materias/dmaterias" to ASIGNOMT, with unique subject codes and the
// fixed row "LECT".
void ConvertMaterias(Conversion& conversion);
// "/centro/profesores/profesor" to PROFT, with unique abbreviations.
void ConvertProfesores(Conversion& conversion);
// "/centro/aulas/daula" to AULAT, with abbreviations made from the names.
void ConvertAulas(Conversion& conversion);
// "/centro/grupos/dgrupo" to GRUPOST, each tutor found among the teachers.
void ConvertGrupos(Conversion& conversion);
// "/centro/asignaturas/dasignatura" to ASIGT, SIGAD ids turned into the codes
// of the subjects, teachers and groups.
void ConvertAsignaturas(Conversion& conversion);
// The fields of ASIGT as ConvertAsignaturas creates it, in file order.
const std::vector<FieldDef>& AssignmentTableFields();

// The conversion run of "exportar": loads the SIGAD file, locks the work
// folder, calls the five converters and puts their tables in place. Returns
// the run's report: the rows of each table, then what was left out or
// changed. An error ends the run and propagates; the tables are then all as
// they were. A file that is not a SIGAD file (LoadSigadFile) and a work folder
// in use by another run (WorkFolderLock) are errors before any table is
// touched.
RunReport RunConversion(const std::filesystem::path& sigadFile,
                        const std::filesystem::path& workFolder);

// What a check of a SIGAD file found.
struct CheckResult {
  RunReport report;  // as the run's, with the values that would stop it
  std::uint64_t stoppingValues = 0;
};
// "comprobar": what RunConversion would report for the file, and every value
// that would stop it, without creating, opening or locking any table. A file
// that is not a SIGAD file is the same error as for the run.
CheckResult CheckConversion(const std::filesystem::path& sigadFile);

}  // namespace tv
