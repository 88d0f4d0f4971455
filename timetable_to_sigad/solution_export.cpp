#include "solution_export.h"

#include <array>
#include <cmath>
#include <optional>

#include "code_page.h"
#include "export_timestamp.h"
#include "file_lookup.h"
#include "first_by_key.h"
#include "new_table_set.h"
#include "sigad_attributes.h"
#include "sigad_file.h"
#include "text.h"
#include "utf8_path.h"
#include "work_folder_lock.h"
#include "work_table.h"
#include "xml_document.h"
#include "xml_stream_writer.h"

namespace tv {
namespace {

// Days and periods beyond any school's week never reach SIGAD.
constexpr std::int32_t kLastDay = 7;
constexpr std::int32_t kLastPeriod = 99;

// The tables of the export, as the main window names them in its messages.
struct Tables {
  explicit Tables(const std::filesystem::path& folder)
      : soluc(folder, "SOLUC", Access::Exclusive, "wwTableSoluc"),
        grupos(folder, "GRUPOST", Access::Exclusive, "wwTableGrupos"),
        profesor(folder, "PROFT", Access::Exclusive, "wwTableProfesor"),
        aulas(folder, "AULAT", Access::Exclusive, "wwTableAulas"),
        nomAsg(folder, "ASIGNOMT", Access::Exclusive, "wwTableNomAsg"),
        asig(folder, "ASIGT", Access::Exclusive, "wwTableAsig") {
    for (WorkTable* table : {&soluc, &grupos, &profesor, &aulas, &nomAsg, &asig}) table->Open();
  }
  WorkTable soluc, grupos, profesor, aulas, nomAsg, asig;
};

// The field of the table, which must hold texts or numbers: a memo, date or
// logical field would give what it holds elsewhere.
int KeyField(const WorkTable& table, std::string_view name) {
  const int field = table.FieldNumber(name);
  switch (table.Fields()[static_cast<std::size_t>(field)].storage) {
    case dbf::Storage::Logical:
    case dbf::Storage::Date:
    case dbf::Storage::DateTimeFox:
    case dbf::Storage::DateTimeDbase7:
    case dbf::Storage::Memo:
      run::Fail(run::Message::NotTextOrNumber, {name, table.FilePath().string()});
    default:
      return field;
  }
}

// A lookup table of the export: a code found in one field gives the SIGAD id
// in another, that of the first row holding the code, as a Locate of the
// code in the table gives it. Every row is read once, here: a region's
// export looks a million codes up.
class Lookup {
 public:
  Lookup(WorkTable& table, std::string_view codeField, std::string_view idField) {
    const int code = KeyField(table, codeField), id = KeyField(table, idField);
    for (table.First(); !table.Eof(); table.Next()) ids_.Add(table.Text(code), table.Text(id));
  }
  // The id of the first row with the code, or null.
  const std::string* Find(const std::string& code) const { return ids_.Find(code); }
  // The id of the first row with the code, or `otherwise`.
  std::string_view Find(const std::string& code, std::string_view otherwise) const {
    const std::string* id = Find(code);
    return id ? std::string_view(*id) : otherwise;
  }

 private:
  FirstByKey<std::string> ids_;
};

// The rows of SOLUC and what the export makes of them.
class SolutionRows {
 public:
  SolutionRows(Tables& tables, RunReport& report)
      : solution_(tables.soluc),
        report_(report),
        groups_(tables.grupos, "ABREV", "IDGRUPO"),
        subjects_(tables.nomAsg, "COD", "IDASIG"),
        teachers_(tables.profesor, "ABREV", "IDPROF"),
        rooms_(tables.aulas, "ABREV", "IDAULA") {
    // Field numbers once, not once per row: there may be millions of rows.
    const char* names[] = {"DIA", "HORA", "SESIONES", "CODGRUPO", "ASIG", "TAREA", "PROF", "AULA"};
    for (std::size_t i = 0; i < field_.size(); ++i) field_[i] = KeyField(solution_, names[i]);
  }

  // One "dsolucion" element for each row with a day, a period and a subject
  // that ASIGNOMT knows, written as it is made; every other row is a
  // finding.
  void Export(XmlStreamWriter& out) {
    for (solution_.First(); !solution_.Eof(); solution_.Next()) {
      ++read_;
      const std::int32_t day = solution_.Integer(field_[DIA]);
      if (!Placed(day)) continue;
      const std::string period = solution_.Text(field_[HORA]);
      const std::string sessions = solution_.Text(field_[SESIONES]);
      const std::string_view group = groups_.Find(solution_.Text(field_[CODGRUPO]), "");
      const std::string subjectCode = solution_.Text(field_[ASIG]);
      const std::string* subject = subjects_.Find(subjectCode);
      if (!subject) {
        NoSubject(subjectCode);
        continue;
      }
      const std::string activityCode = solution_.Text(field_[TAREA]);
      const std::string_view activity = subjects_.Find(activityCode, activityCode);
      const std::string_view teacher = teachers_.Find(solution_.Text(field_[PROF]), "");
      const std::string_view room = rooms_.Find(solution_.Text(field_[AULA]), "");

      out.StartElement("dsolucion", {{"casig", *subject},
                                     {"cgrupo", group},
                                     {"cprofe", teacher},
                                     {"caula", room},
                                     {"cactiv", activity},
                                     {"dia", std::to_string(day)},
                                     {"hora", period},
                                     {"sesiones", sessions},
                                     {"idcurso", ""}});
      out.EndElement();
      ++exported_;
    }
  }
  std::uint64_t read() const { return read_; }
  std::uint64_t exported() const { return exported_; }

 private:
  enum { DIA, HORA, SESIONES, CODGRUPO, ASIG, TAREA, PROF, AULA };

  // Whether the row has a day and a period of a school's week: 0 is a
  // session the timetable did not place; a value beyond the week, or no
  // number at all, is left out too.
  bool Placed(std::int32_t day) {
    if (day == 0) return Unplaced("DIA");
    if (day < 0 || day > kLastDay)
      return OutOfRange("DIA", std::to_string(day), "1", std::to_string(kLastDay));
    const double period = solution_.Float(field_[HORA]);
    if (period == 0) return Unplaced("HORA");
    if (!(period > 0 && period <= kLastPeriod)) {
      return OutOfRange("HORA", AnsiToUtf8(solution_.Text(field_[HORA])), "0",
                        std::to_string(kLastPeriod));
    }
    return true;
  }
  // The findings of a row left out; false.
  bool Unplaced(std::string_view field) {
    report_.Add(run::Finding::SolutionUnplaced, "SOLUC", [&] {
      return run::MessageText(run::Finding::SolutionUnplaced, {Row(), field});
    });
    return false;
  }
  bool OutOfRange(std::string_view field, const std::string& value, std::string_view low,
                  std::string_view high) {
    report_.Add(run::Finding::SolutionOutOfRange, "SOLUC", [&] {
      return run::MessageText(run::Finding::SolutionOutOfRange, {Row(), field, value, low, high});
    });
    return false;
  }
  void NoSubject(const std::string& code) {
    report_.Add(run::Finding::SolutionNoSubject, "SOLUC", [&] {
      return run::MessageText(run::Finding::SolutionNoSubject, {Row(), AnsiToUtf8(code)});
    });
  }
  // The current row's number, from 1.
  std::string Row() const { return std::to_string(solution_.RowNumber() + 1); }

  WorkTable& solution_;
  RunReport& report_;
  std::array<int, 8> field_{};
  Lookup groups_, subjects_, teachers_, rooms_;
  std::uint64_t read_ = 0, exported_ = 0;
};

}  // namespace

bool HasSolutionTable(const std::filesystem::path& workFolder) {
  // A folder that cannot be listed, or whose files cannot be reached, hides
  // SOLUC whether it is there or not.
  std::error_code listing, reaching;
  std::filesystem::directory_iterator(workFolder, listing);
  const auto status = std::filesystem::status(FindFile(workFolder, "SOLUC.DBF"), reaching);
  if (listing == std::errc::permission_denied || reaching == std::errc::permission_denied) {
    run::Fail(
        run::Message::CannotReadFolder,
        {workFolder.string(), platform::SystemError::Of(platform::SystemError::Denied).Text()});
  }
  return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

std::filesystem::path ResultFile(const std::filesystem::path& sigadFile) {
  return sigadFile.parent_path() /
         platform::PathFromUtf8("ResultadoVormos" + platform::Utf8(sigadFile.filename()));
}

RunReport RunSolutionExport(const std::filesystem::path& sigadFile,
                            const std::filesystem::path& workFolder, std::time_t moment) {
  const WorkFolderLock lock(workFolder);
  FinishReplacement(workFolder);
  // A file that is not SIGAD stops the export before any table is opened.
  const auto document = LoadSigadFile(platform::Utf8(sigadFile), XmlDocument::Scope::Envelope);
  const XmlNode root = document->selectNodes("/centro").item(0);
  RunReport report;
  const std::filesystem::path result = ResultFile(sigadFile);
  std::optional<Tables> tables(std::in_place, workFolder);
  SolutionRows rows(*tables, report);
  // The school's identity and the moment on a new root, then the records as
  // they are made, in place of the file's sections.
  XmlStreamWriter out(*document, result);
  out.StartElement("centro", {{"codigo_interno", Trimmed(root, "codigo_interno")},
                              {"nombre", Trimmed(root, "nombre")},
                              {"curso", Trimmed(root, "curso")},
                              {"fecha_exportacion", ExportTimestamp(moment)},
                              {"version", Trimmed(root, "version")}});
  out.StartElement("solucion_horario");
  rows.Export(out);
  out.EndElement();
  out.EndElement();
  tables.reset();
  out.Commit();
  report.AddSummary(
      run::MessageText(run::Message::RowsExported,
                       {RunReport::CountText(rows.read()), RunReport::CountText(rows.exported()),
                        platform::Utf8(result.filename())}));
  return report;
}

}  // namespace tv
