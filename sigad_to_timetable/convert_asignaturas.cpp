// Subject assignments: "/centro/asignaturas/dasignatura" to ASIGT.
//
// Each assignment names its group, subject and teacher by SIGAD id; the
// converter finds each id in the table written for it earlier in the run and
// takes over the codes found (AssignmentFinder). The hours become HORAS and
// the sessions pattern SESIONES (ReadHours). An assignment whose subject is
// not found gives no row.
//
// A region has a million assignments. Their ids are read and looked up on a
// second thread, a few thousand assignments ahead of the rows written on the
// calling thread; an error still ends the run after the rows of the
// assignments before it, as if all were done on one thread.
#include "assignment_finder.h"
#include "conversion.h"
#include "items_ahead.h"
#include "session_pattern.h"
#include "sigad_attributes.h"

namespace tv {

const std::vector<FieldDef>& AssignmentTableFields() {
  static const std::vector<FieldDef> fields = {
      {"CASIG", FieldType::Character, 10},   {"CPROF", FieldType::Character, 10},
      {"CGRUP", FieldType::Character, 10},   {"CAULA", FieldType::Character, 10},
      {"TURNO", FieldType::Character, 1},    {"NIVEL", FieldType::Character, 5},
      {"CURSO", FieldType::Character, 3},    {"GRUPO", FieldType::Character, 2},
      {"HORAS", FieldType::Float},           {"SESIONES", FieldType::Character, 20},
      {"CTAREA", FieldType::Character, 10},  {"NCONEX", FieldType::Character, 4},
      {"IDCURSO", FieldType::Character, 10}, {"IDGRUP", FieldType::Character, 10},
      {"IDASIG", FieldType::Character, 10},  {"IDPROF", FieldType::Character, 10},
  };
  return fields;
}

namespace {

// The fields of ASIGT in the order of AssignmentTableFields.
enum Field {
  CASIG,
  CPROF,
  CGRUP,
  CAULA,
  TURNO,
  NIVEL,
  CURSO,
  GRUPO,
  HORAS,
  SESIONES,
  CTAREA,
  NCONEX,
  IDCURSO,
  IDGRUP,
  IDASIG,
  IDPROF,
};

// Appends and posts the assignment's row.
void WriteRow(WorkTable& table, const FoundAssignment& f, const Hours& hours) {
  table.Append();
  table.SetText(CASIG, f.subject);
  table.SetText(CPROF, f.teacher);
  table.SetText(CGRUP, f.group);
  table.SetText(CAULA, "");
  table.SetText(TURNO, f.shift);
  table.SetText(NIVEL, f.level);
  table.SetText(CURSO, f.year);
  table.SetText(GRUPO, f.letter);
  table.SetFloat(HORAS, hours.value);
  table.SetText(SESIONES, hours.sessions);
  table.SetText(CTAREA, f.activity);
  table.SetText(NCONEX, "");
  table.SetText(IDCURSO, "");
  table.SetText(IDGRUP, f.groupId);
  table.SetText(IDASIG, f.subjectId);
  table.SetText(IDPROF, f.teacherId);
  table.Post();
}

}  // namespace

void ConvertAsignaturas(Conversion& conversion) {
  WorkTable::DeleteFiles(conversion.workDirectory, "ASIGT");
  auto table = WorkTable::Create(conversion.workDirectory, "ASIGT", AssignmentTableFields());
  table->Open();
  WorkTable& groups = conversion.tables.wwTableGrupos();
  WorkTable& subjects = conversion.tables.wwTableNomAsg();
  WorkTable& teachers = conversion.tables.wwTableProfesor();
  groups.Open();
  subjects.Open();
  teachers.Open();
  // The assignments are read and their ids looked up on a second thread,
  // ahead of the rows written here: the finder and the lookup tables belong
  // to that thread until `found` is destroyed.
  AssignmentFinder finder(conversion.document.selectNodes("/centro/asignaturas/dasignatura"),
                          groups, subjects, teachers);
  const std::size_t count = finder.Count();
  {
    ItemsAhead<FoundAssignment> found(count, std::move(finder));
    for (std::size_t i = 0; i < count; ++i) {
      const FoundAssignment& f = found.Next();
      // The hours are read, and may end the run, also for an assignment that
      // gives no row.
      const Hours hours = ReadHours(Trimmed(*f.assignment, "nhoras"));
      if (!f.subject.empty()) WriteRow(*table, f, hours);
    }
  }
  table->Close();
  groups.Close();
  subjects.Close();
  teachers.Close();
}

}  // namespace tv
