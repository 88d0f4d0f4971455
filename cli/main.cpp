// transvormos: the converter without a window, for scripts and tests.
#include <CLI/CLI.hpp>
#include <clocale>
#include <iostream>

#include "console_ui.h"
#include "conversion.h"
#include "dump.h"
#include "error.h"
#include "file_system.h"
#include "program.h"
#include "run_context.h"
#include "solution_export.h"
#include "usage.h"
#include "utf8_path.h"

namespace {

// Exit codes: 0 done, 1 an error (its message on standard error), 2 an input
// file was missing, or the command line was wrong (its message and the usage
// text on standard error).
constexpr const char* kWorkdirHelp =
    "Carpeta de las tablas de trabajo (por omisión, la de Vormelan: C:\\VTEMP, o VTEMP en la "
    "unidad C: de Wine)";

int Exit(tv::RunOutcome outcome) { return outcome == tv::RunOutcome::Completed ? 0 : 2; }

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  tv::platform::UseUtf8Console();
  tv::platform::ProgramArguments arguments(argc, argv);

  CLI::App app{"TransVormosSigad sin ventana: convierte entre SIGAD y las tablas de Vormelan",
               "transvormos"};
  tv::UseSpanishUsageText(app);
  app.require_subcommand(1);
  app.allow_windows_style_options(false);  // the same options on every system

  std::string file, workDirectory;
  bool csv = false;
  auto* exportar = app.add_subcommand(
      "exportar", "SIGAD a Vormelan: reconstruye las tablas de trabajo desde un XML de SIGAD");
  exportar->add_option("ARCHIVO", file, "Archivo XML de SIGAD")->required();
  exportar->add_option(
      "--workdir", workDirectory,
      kWorkdirHelp);

  auto* importar = app.add_subcommand(
      "importar", "Vormelan a SIGAD: escribe el horario de SOLUC como XML de SIGAD");
  importar->add_option("ARCHIVO", file, "Archivo XML de SIGAD del que se tomaron los datos")
      ->required();
  importar->add_option(
      "--workdir", workDirectory,
      kWorkdirHelp);

  auto* dump = app.add_subcommand("dump", "Muestra los campos y las filas de una tabla dBase");
  dump->add_option("TABLA", file, "Archivo de la tabla (.DBF)")->required();
  dump->add_flag("--csv", csv, "Escribe CSV en lugar de columnas alineadas");

  tv::UseSpanishGroups(app);
  try {
    app.parse(arguments.count(), arguments.values());
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << tv::WithFullStop(tv::UsageErrorMessage(e)) << "\n\n" << app.help();
    return 2;
  }
  try {
    if (*dump) {
      tv::DumpTable(tv::platform::PathFromUtf8(file), csv, std::cout);
      return 0;
    }
    tv::ProgramState program;
    tv::RunContext context(program, workDirectory.empty()
                                        ? tv::platform::DefaultWorkDirectory()
                                        : tv::platform::PathFromUtf8(workDirectory));
    tv::ConsoleUserInterface ui(tv::platform::PathFromUtf8(file), std::cout);
    return Exit(*exportar ? tv::RunConversion(context, ui) : tv::RunSolutionExport(context, ui));
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << tv::WithFullStop(tv::MessageOf(e)) << "\n";
    return 1;
  }
}
