#include "solution_export.h"

#include <array>

#include "export_timestamp.h"
#include "file_system.h"
#include "run_guard.h"
#include "sigad_attributes.h"
#include "sigad_file.h"
#include "text.h"
#include "utf8_path.h"
#include "xml_document.h"

namespace tv {
namespace {

// A lookup table of the export: a code found in one field gives the SIGAD id
// in another.
class Lookup {
 public:
  Lookup(WorkTable& table, std::string_view codeField, std::string_view idField)
      : table_(table), code_(table.FieldNumber(codeField)), id_(table.FieldNumber(idField)) {}
  // The id of the first row with the code, or nothing.
  std::optional<std::string> Find(const std::string& code) {
    if (!table_.Locate(code_, code)) return std::nullopt;
    return table_.Text(id_);
  }

 private:
  WorkTable& table_;
  int code_, id_;
};

struct SchoolIdentity {
  std::string code, name, year, version;
};

// Replaces the root with a new "centro" carrying the school's identity and
// the export's moment; returns the "solucion_horario" section.
XmlNode RebuildRoot(XmlDocument& document, const SchoolIdentity& school, std::time_t moment) {
  document.removeChild(*document.documentElement());
  XmlNode root = document.createElement("centro");
  root.setAttribute("codigo_interno", school.code);
  root.setAttribute("nombre", school.name);
  root.setAttribute("curso", school.year);
  root.setAttribute("fecha_exportacion", ExportTimestamp(moment));
  root.setAttribute("version", school.version);
  document.appendChild(root);
  root.appendChild(document.createNode(1, "solucion_horario", ""));
  return *root.selectSingleNode("/centro/solucion_horario");
}

// One "dsolucion" element for each SOLUC row with a day, a period and a
// subject that ASIGNOMT knows.
void ExportRows(RunContext& context, XmlDocument& document, XmlNode section) {
  MainFormTables& tables = context.tables;
  WorkTable& solution = tables.wwTableSoluc();
  // Field numbers once, not once per row: there may be a million rows.
  enum { DIA, HORA, SESIONES, CODGRUPO, ASIG, TAREA, PROF, AULA };
  std::array<int, 8> field{};
  const char* names[] = {"DIA", "HORA", "SESIONES", "CODGRUPO", "ASIG", "TAREA", "PROF", "AULA"};
  for (std::size_t i = 0; i < field.size(); ++i) field[i] = solution.FieldNumber(names[i]);
  Lookup groups(tables.wwTableGrupos(), "ABREV", "IDGRUPO");
  Lookup subjects(tables.wwTableNomAsg(), "COD", "IDASIG");
  Lookup teachers(tables.wwTableProfesor(), "ABREV", "IDPROF");
  Lookup rooms(tables.wwTableAulas(), "ABREV", "IDAULA");

  for (solution.First(); !solution.Eof(); solution.Next()) {
    if (solution.Integer(field[DIA]) == 0 || solution.Float(field[HORA]) == 0) continue;
    const std::int32_t day = solution.Integer(field[DIA]);
    const std::string period = solution.Text(field[HORA]);
    const std::string sessions = solution.Text(field[SESIONES]);
    const std::string group = groups.Find(solution.Text(field[CODGRUPO])).value_or("");
    const auto subject = subjects.Find(solution.Text(field[ASIG]));
    if (!subject) continue;
    const std::string activityCode = solution.Text(field[TAREA]);
    const std::string activity = subjects.Find(activityCode).value_or(activityCode);
    const std::string teacher = teachers.Find(solution.Text(field[PROF])).value_or("");
    const std::string room = rooms.Find(solution.Text(field[AULA])).value_or("");

    XmlNode record = document.createElement("dsolucion");
    record.setAttribute("casig", *subject);
    record.setAttribute("cgrupo", group);
    record.setAttribute("cprofe", teacher);
    record.setAttribute("caula", room);
    record.setAttribute("cactiv", activity);
    record.setAttribute("dia", day);
    record.setAttribute("hora", period);
    record.setAttribute("sesiones", sessions);
    record.setAttribute("idcurso", "");
    section.appendChild(record);
  }
}

// Whether SOLUC is there: anything but a folder of its name is, and the
// opening of the table then refuses what is not a table file, with its
// reason ("No es un archivo normal" for a FIFO), never waiting on it.
bool SolutionTableExists(const std::filesystem::path& workDirectory) {
  std::error_code ec;
  const auto status = std::filesystem::status(platform::FindFile(workDirectory, "SOLUC.DBF"), ec);
  return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

}  // namespace

std::filesystem::path ResultFile(const std::filesystem::path& sigadFile) {
  return sigadFile.parent_path() /
         platform::PathFromUtf8("ResultadoVormos" + platform::Utf8(sigadFile.filename()));
}

RunOutcome RunSolutionExport(RunContext& context, UserInterface& ui) {
  if (auto chosen = ui.PickXmlFile(run::MessageText(run::Message::PickSigadFile))) {
    context.xmlFilePath = std::move(*chosen);
  }
  if (!IsExistingFile(context.xmlFilePath) || !SolutionTableExists(context.workDirectory)) {
    return InputMissing(context, ui, run::Message::NoFileOrSolution);
  }
  {
    RunGuard guard(ui, context.tables, context.workDirectory);
    // A file that is not SIGAD stops the export before any table is opened.
    context.xmlDocument = LoadSigadFile(context.xmlFilePath, XmlDocument::Scope::Envelope);
    XmlDocument& document = *context.xmlDocument;
    context.tables.Renew(context.workDirectory);
    MainFormTables& tables = context.tables;
    for (WorkTable* table :
         {&tables.wwTableSoluc(), &tables.wwTableGrupos(), &tables.wwTableProfesor(),
          &tables.wwTableAulas(), &tables.wwTableNomAsg(), &tables.wwTableAsig()}) {
      table->Open();
    }
    const XmlNode root = document.selectNodes("/centro").item(0);
    const SchoolIdentity school{Trimmed(root, "codigo_interno"), Trimmed(root, "nombre"),
                                Trimmed(root, "curso"), Trimmed(root, "version")};
    ExportRows(context, document, RebuildRoot(document, school, context.clock()));
    tables.Release();
    document.save(ResultFile(platform::PathFromUtf8(context.xmlFilePath)));
  }
  return Completed(context, ui);
}

}  // namespace tv
