// The conversion run: SIGAD file to the five work tables.
#include "conversion.h"
#include "run_guard.h"
#include "sigad_file.h"
#include "utf8_path.h"

namespace tv {

RunOutcome RunConversion(RunContext& context, UserInterface& ui) {
  if (auto chosen = ui.PickXmlFile()) context.xmlFilePath = std::move(*chosen);
  if (!IsExistingFile(context.xmlFilePath)) return InputMissing(context, ui, run::Message::NoFile);
  // A file that is not SIGAD stops the run before any table is touched.
  context.xmlDocument = LoadSigadFile(context.xmlFilePath, XmlDocument::Scope::Whole);
  {
    RunGuard guard(ui, context.tables, context.workDirectory);
    context.tables.Renew(context.workDirectory);
    Conversion conversion{*context.xmlDocument, context.workDirectory, context.tables};
    ConvertMaterias(conversion);
    ConvertProfesores(conversion);
    ConvertAulas(conversion);
    ConvertGrupos(conversion);
    ConvertAsignaturas(conversion);
  }
  return Completed(context, ui);
}

}  // namespace tv
