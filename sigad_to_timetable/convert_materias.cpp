// Subjects: "/centro/materias/dmaterias" to ASIGNOMT.
//
// The subject code COD comes from the SIGAD abbreviation, or from the
// initials of the name when there is none, without spaces, cut to 10
// characters and numbered until it is new in the run. A subject whose
// abbreviation equals its activity code is passed over. After the subjects
// comes the fixed row "LECT".
#include "conversion.h"
#include "new_table.h"
#include "sigad_attributes.h"
#include "text.h"

namespace tv {
namespace {

const std::vector<FieldDef> kFields = {
    {"COD", FieldType::Character, 10},    {"CODLARGO", FieldType::Character, 10},
    {"NOMBRE", FieldType::Character, 80}, {"DENIVEL", FieldType::Character, 5},
    {"DECURSO", FieldType::Character, 3}, {"CODTAREA", FieldType::Character, 10},
    {"ESTAREA", FieldType::Logical},      {"IDASIG", FieldType::Character, 10},
};

// The code of a subject before numbering.
std::string SubjectCode(const std::string& abbreviation, const std::string& name) {
  std::string code = abbreviation;
  if (code.empty()) code = LeftChars(name, 1) + WordInitials(name);
  return LeftChars(RemoveSpaces(code), 10);
}

// Posts the row filled, and hands on what the assignments take from it.
void PostSubject(Conversion& conversion, NewTable& table) {
  conversion.subjects.Add(table.Stored("IDASIG"), {table.Stored("COD"), table.Stored("CODTAREA")});
  table.Post();
}

void AppendFixedRow(Conversion& conversion, NewTable& table) {
  table.Append({run::Element::Subject, "LECT", "Materia Lectiva de Docencia Directa"});
  table.SetText("COD", "LECT");
  table.SetText("CODLARGO", "LECTIVA");
  table.SetText("NOMBRE", "Materia Lectiva de Docencia Directa");
  table.SetText("DENIVEL", "");
  table.SetText("DECURSO", "");
  table.SetText("CODTAREA", "LECT");
  table.SetLogical(table.Field("ESTAREA"), true);
  table.SetText("IDASIG", "LECT");
  PostSubject(conversion, table);
}

}  // namespace

void ConvertMaterias(Conversion& conversion) {
  NewTable table(conversion, "ASIGNOMT", kFields);
  const XmlNodeList subjects = conversion.document.selectNodes("/centro/materias/dmaterias");
  CodeList& codes = conversion.subjectCodes;
  for (std::int32_t i = 0; i < subjects.length(); ++i) {
    const XmlNode subject = subjects.item(i);
    const std::string abbreviation = Trimmed(subject, "abrev");
    const std::string name = Trimmed(subject, "nombre");
    if (abbreviation == Trimmed(subject, "codigo_actividad")) continue;
    const std::string id = Trimmed(subject, "codigo");
    const Source source{run::Element::Subject, id, name};
    std::string code = SubjectCode(abbreviation, name);
    if (codes.Holds(code)) {
      const std::string wanted = std::move(code);
      code = codes.Numbered(wanted, 9);
      conversion.NoteNumbered("ASIGNOMT", source, wanted, code);
    }
    codes.Add(code);

    table.Append(source);
    table.SetText("COD", code);
    table.SetText("CODLARGO", LeftChars(name, 10));
    table.SetText("NOMBRE", name);
    table.SetText("DENIVEL", Trimmed(subject, "denivel"));
    table.SetText("DECURSO", Trimmed(subject, "decurso"));
    table.SetText("CODTAREA", Trimmed(subject, "codigo_actividad"));
    table.SetLogical(table.Field("ESTAREA"), false);
    table.SetText("IDASIG", id);
    PostSubject(conversion, table);
  }
  AppendFixedRow(conversion, table);
  table.Close();
}

}  // namespace tv
