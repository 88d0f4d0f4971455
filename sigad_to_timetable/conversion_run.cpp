// The conversion run and the check: SIGAD file to the five work tables.
#include "code_page.h"
#include "conversion.h"
#include "sigad_file.h"
#include "utf8_path.h"
#include "work_folder_lock.h"

namespace tv {
namespace {

void ConvertAll(Conversion& conversion) {
  ConvertMaterias(conversion);
  ConvertProfesores(conversion);
  ConvertAulas(conversion);
  ConvertGrupos(conversion);
  ConvertAsignaturas(conversion);
}

}  // namespace

std::string SourceText(const Source& source) {
  return run::ElementText(source.element, AnsiToUtf8(source.first), AnsiToUtf8(source.second),
                          AnsiToUtf8(source.third));
}

void Conversion::NoteNumbered(std::string_view table, const Source& source, std::string_view wanted,
                              std::string_view code) {
  report.Add(run::Finding::CodeNumbered, table, [&] {
    return run::MessageText(run::Finding::CodeNumbered,
                            {SourceText(source), AnsiToUtf8(code), AnsiToUtf8(wanted)});
  });
}

RunReport RunConversion(const std::filesystem::path& sigadFile,
                        const std::filesystem::path& workFolder) {
  // A file that is not SIGAD stops the run before any table is touched.
  const auto document = LoadSigadFile(platform::Utf8(sigadFile), XmlDocument::Scope::Whole);
  const WorkFolderLock lock(workFolder);
  FinishReplacement(workFolder);
  NewTableSet tables(workFolder, lock);
  RunReport report;
  Conversion conversion{*document, &tables, report};
  ConvertAll(conversion);
  tables.Commit();
  return report;
}

CheckResult CheckConversion(const std::filesystem::path& sigadFile) {
  const auto document = LoadSigadFile(platform::Utf8(sigadFile), XmlDocument::Scope::Whole);
  CheckResult result;
  Conversion conversion{*document, nullptr, result.report};
  ConvertAll(conversion);
  result.stoppingValues = result.report.Count(run::Finding::StoppingValue);
  return result;
}

}  // namespace tv
