// Groups: "/centro/grupos/dgrupo" to GRUPOST.
//
// The abbreviation joins shift, year, level and the last character of the
// name; repeats (letters compared without case) are numbered on a
// 9-character base and the result is cut to 10 characters. The tutor's SIGAD
// id becomes the abbreviation of the teacher that the teachers converter
// wrote with that id.
#include "code_page.h"
#include "conversion.h"
#include "new_table.h"
#include "sigad_attributes.h"
#include "text.h"

namespace tv {
namespace {

const std::vector<FieldDef> kFields = {
    {"ABREV", FieldType::Character, 10}, {"TURNO", FieldType::Character, 1},
    {"NIVEL", FieldType::Character, 5},  {"CURSO", FieldType::Character, 3},
    {"GRUPO", FieldType::Character, 2},  {"DESCRIP", FieldType::Character, 80},
    {"TUTOR", FieldType::Character, 10}, {"IDGRUPO", FieldType::Character, 10},
};

// The tutor's abbreviation, or the empty text when no teacher has the id;
// a tutor named but not found is a finding.
std::string TutorAbbreviation(Conversion& conversion, const Source& group,
                              const std::string& tutorId) {
  if (const auto* teacher = conversion.teachers.Find(tutorId)) {
    return std::string(std::string_view((*teacher)[0]));
  }
  if (!tutorId.empty()) {
    conversion.report.Add(run::Finding::NoTutor, "GRUPOST", [&] {
      return run::MessageText(run::Finding::NoTutor, {SourceText(group), AnsiToUtf8(tutorId)});
    });
  }
  return {};
}

}  // namespace

void ConvertGrupos(Conversion& conversion) {
  NewTable table(conversion, "GRUPOST", kFields);
  CodeList groupCodes(CodeList::Letters::CaseInsensitive);
  const XmlNodeList groups = conversion.document.selectNodes("/centro/grupos/dgrupo");
  for (std::int32_t i = 0; i < groups.length(); ++i) {
    const XmlNode group = groups.item(i);
    const std::string name = Trimmed(group, "nombre");
    const std::string level = Trimmed(group, "codigo_nivel");
    const std::string shift = Trimmed(group, "turno");
    const std::string year = Trimmed(group, "curso");
    const std::string id = Trimmed(group, "codigo");
    const Source source{run::Element::Group, id, name};
    const std::string letter = RightChars(name, 1);
    const std::string abbreviation = shift + year + level + letter;
    const std::string tutor = TutorAbbreviation(conversion, source, Trimmed(group, "codigo_tutor"));
    std::string code = ShortenedCode(abbreviation);
    if (groupCodes.Holds(code)) {
      const std::string wanted = std::move(code);
      code = groupCodes.Numbered(abbreviation, 9);
      conversion.NoteNumbered("GRUPOST", source, wanted, code);
    }
    groupCodes.Add(code);

    table.Append(source);
    table.SetText("ABREV", code);
    table.SetText("TURNO", shift);
    table.SetText("NIVEL", level);
    table.SetText("CURSO", year);
    table.SetText("GRUPO", letter);
    table.SetText("DESCRIP", name);
    table.SetText("TUTOR", tutor);
    table.SetText("IDGRUPO", id);
    conversion.groups.Add(table.Stored("IDGRUPO"),
                          {table.Stored("ABREV"), table.Stored("TURNO"), table.Stored("NIVEL"),
                           table.Stored("CURSO"), table.Stored("GRUPO")});
    table.Post();
  }
  table.Close();
}

}  // namespace tv
