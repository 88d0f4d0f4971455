// Subject assignments: "/centro/asignaturas/dasignatura" to ASIGT.
//
// Each assignment names its group, subject and teacher by SIGAD id; the
// converter takes over the codes the earlier converters of the run gave them
// (Conversion::groups, subjects, teachers). The hours become HORAS and the
// sessions pattern SESIONES (ReadHours). An assignment whose subject is not
// found gives no row; one whose group or teacher is not found gives a row
// without them. Both are findings of the report.
#include "conversion.h"
#include "new_table.h"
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

// An assignment as its row needs it: its SIGAD ids, and the codes they found.
struct Assignment {
  std::string groupId, subjectId, teacherId;
  const RowsById<5>::Texts* group;
  const RowsById<2>::Texts* subject;
  const RowsById<1>::Texts* teacher;
};

// Tells what the assignment lost; false when it gives no row.
bool NoteWhatIsMissing(Conversion& conversion, const Source& source, const Assignment& a) {
  auto note = [&](run::Finding finding) {
    conversion.report.Add(finding, "ASIGT",
                          [&] { return run::FindingText(finding, {SourceText(source)}); });
  };
  if (!a.subject || (*a.subject)[0].empty()) {
    note(a.subject ? run::Finding::EmptySubjectCode : run::Finding::NoSubject);
    return false;
  }
  if (!a.group && !a.groupId.empty()) note(run::Finding::NoGroup);
  if (!a.teacher && !a.teacherId.empty()) note(run::Finding::NoTeacher);
  return true;
}

// Appends and posts the assignment's row.
void WriteRow(NewTable& table, const Source& source, const Assignment& a, const Hours& hours) {
  static const std::string kNone;
  auto group = [&](std::size_t i) -> const std::string& { return a.group ? (*a.group)[i] : kNone; };
  table.Append(source);
  table.SetText(CASIG, (*a.subject)[0]);
  table.SetText(CPROF, a.teacher ? (*a.teacher)[0] : kNone);
  table.SetText(CGRUP, group(0));
  table.SetText(CAULA, "");
  table.SetText(TURNO, group(1));
  table.SetText(NIVEL, group(2));
  table.SetText(CURSO, group(3));
  table.SetText(GRUPO, group(4));
  table.SetFloat(HORAS, hours.value);
  table.SetText(SESIONES, hours.sessions);
  table.SetText(CTAREA, (*a.subject)[1]);
  table.SetText(NCONEX, "");
  table.SetText(IDCURSO, "");
  table.SetText(IDGRUP, a.groupId);
  table.SetText(IDASIG, a.subjectId);
  table.SetText(IDPROF, a.teacherId);
  table.Post();
}

}  // namespace

void ConvertAsignaturas(Conversion& conversion) {
  NewTable table(conversion, "ASIGT", AssignmentTableFields());
  const XmlNodeList assignments =
      conversion.document.selectNodes("/centro/asignaturas/dasignatura");
  for (std::int32_t i = 0; i < assignments.length(); ++i) {
    const XmlNode element = assignments.item(i);
    Assignment a{Trimmed(element, "cgrupo"),
                 Trimmed(element, "casig"),
                 Trimmed(element, "cprofe"),
                 nullptr,
                 nullptr,
                 nullptr};
    a.group = conversion.groups.Find(a.groupId);
    a.subject = conversion.subjects.Find(a.subjectId);
    a.teacher = conversion.teachers.Find(a.teacherId);
    const Source source{run::Element::Assignment, a.subjectId, a.groupId, a.teacherId};
    // The hours are read, and may end the run, also for an assignment that
    // gives no row.
    Hours hours;
    const bool read = conversion.Stoppable(source, "HORAS",
                                           [&] { hours = ReadHours(Trimmed(element, "nhoras")); });
    if (NoteWhatIsMissing(conversion, source, a) && read) WriteRow(table, source, a, hours);
  }
  table.Close();
}

}  // namespace tv
