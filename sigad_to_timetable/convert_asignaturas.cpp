// Subject assignments: "/centro/asignaturas/dasignatura" to ASIGT.
//
// Each assignment names its group, subject and teacher by SIGAD id; the
// converter takes over the codes the earlier converters of the run gave them
// (Conversion::groups, subjects, teachers). The hours become HORAS and the
// sessions pattern SESIONES (ReadHours). An assignment whose subject is not
// found gives no row; one whose group or teacher is not found gives a row
// without them. Both are findings of the report.
//
// A region has a million assignments. They are read and their ids found on a
// second thread, a few thousand ahead of the rows written on the calling
// thread (ItemsAhead); what an assignment says and costs still comes in the
// file's order, as if all were done on one thread.
#include <unordered_map>
#include <variant>

#include "conversion.h"
#include "items_ahead.h"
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

// The hours of an assignment, or the message of the Error that reading its
// hours raises.
using ReadOrFailed = std::variant<Hours, std::string>;

// ReadHours, reading each different text once: a region's million
// assignments have a few dozen different hours. Bounded all the same.
class HoursOfTexts {
 public:
  const ReadOrFailed& Of(const std::string& text) {
    if (const auto known = known_.find(text); known != known_.end()) return known->second;
    ReadOrFailed read;
    try {
      read = ReadHours(text);
    } catch (const Error& error) {
      read = std::string(error.what());
    }
    if (known_.size() == kRemembered) {
      last_ = std::move(read);
      return last_;
    }
    return known_.emplace(text, std::move(read)).first->second;
  }

 private:
  static constexpr std::size_t kRemembered = 1024;
  std::unordered_map<std::string, ReadOrFailed> known_;
  ReadOrFailed last_;
};

// An assignment as its row needs it: its SIGAD ids and hours, and the rows
// its ids found.
struct Assignment {
  std::string groupId, subjectId, teacherId;
  ReadOrFailed hours;
  const RowsById<5>::Texts* group = nullptr;
  const RowsById<2>::Texts* subject = nullptr;
  const RowsById<1>::Texts* teacher = nullptr;
};

// Tells what the assignment lost; false when it gives no row.
bool NoteWhatIsMissing(Conversion& conversion, const Source& source, const Assignment& a) {
  auto note = [&](run::Finding finding) {
    conversion.report.Add(finding, "ASIGT",
                          [&] { return run::MessageText(finding, {SourceText(source)}); });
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
  auto group = [&](std::size_t i) { return a.group ? std::string_view((*a.group)[i]) : ""; };
  table.Append(source);
  table.SetText(CASIG, (*a.subject)[0]);
  table.SetText(CPROF, a.teacher ? std::string_view((*a.teacher)[0]) : "");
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
  const auto count = static_cast<std::size_t>(assignments.length());
  // The second thread reads the document and the rows handed on, which
  // nothing changes until `found` is gone, and owns `hours`; everything else
  // stays here.
  HoursOfTexts hours;
  ItemsAhead<Assignment> found(count, [&](std::size_t i, Assignment& a) {
    const XmlNode element = assignments.item(static_cast<std::int32_t>(i));
    a.groupId = Trimmed(element, "cgrupo");
    a.subjectId = Trimmed(element, "casig");
    a.teacherId = Trimmed(element, "cprofe");
    a.hours = hours.Of(Trimmed(element, "nhoras"));
    a.group = conversion.groups.Find(a.groupId);
    a.subject = conversion.subjects.Find(a.subjectId);
    a.teacher = conversion.teachers.Find(a.teacherId);
  });
  for (std::size_t i = 0; i < count; ++i) {
    const Assignment& a = found.Next();
    const Source source{run::Element::Assignment, a.subjectId, a.groupId, a.teacherId};
    // Hours that are no number end the run, also for an assignment that
    // gives no row.
    const bool read = conversion.Stoppable(source, "HORAS", [&] {
      if (const auto* failed = std::get_if<std::string>(&a.hours)) throw Error(*failed);
    });
    if (NoteWhatIsMissing(conversion, source, a) && read) {
      WriteRow(table, source, a, std::get<Hours>(a.hours));
    }
  }
  table.Close();
}

}  // namespace tv
