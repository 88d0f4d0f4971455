// transvormos: the converter without a window, for scripts and tests.
#include <CLI/CLI.hpp>
#include <clocale>
#include <ctime>
#include <iostream>

#include "conversion.h"
#include "dump.h"
#include "error.h"
#include "file_lookup.h"
#include "input_files.h"
#include "program.h"
#include "run_messages.h"
#include "solution_export.h"
#include "usage.h"
#include "utf8_path.h"

namespace {

// Exit codes: 0 done, 1 an error (its message on standard error) or, for
// comprobar, values that would stop exportar; 2 an input file was missing, or
// the command line was wrong (its message and the usage text on standard
// error).
constexpr int kDone = 0, kFailed = 1, kMissing = 2;

constexpr const char* kWorkdirHelp =
    "Carpeta de las tablas de trabajo (por omisión, la de Vormelan: C:\\VTEMP, o VTEMP en la "
    "unidad C: de Wine)";

// What a run prints once it completes: "Proceso finalizado", then its report.
int Finished(const tv::RunReport& report) {
  std::cout << tv::run::MessageText(tv::run::Message::Finished) << "\n" << report.Text();
  return kDone;
}

int Missing(tv::run::Message message) {
  std::cout << tv::run::MessageText(message) << "\n";
  return kMissing;
}

// comprobar: the report exportar would give, and whether it would stop.
int Check(const std::filesystem::path& file) {
  if (!tv::IsExistingFile(file)) return Missing(tv::run::Message::NoFile);
  const tv::CheckResult check = tv::CheckConversion(file);
  std::cout << check.report.Text() << "\n";
  if (check.stoppingValues == 0) {
    std::cout << tv::run::MessageText(tv::run::Message::CheckPassed) << "\n";
    return kDone;
  }
  std::cout << (check.stoppingValues == 1
                    ? tv::run::MessageText(tv::run::Message::CheckFailedOnce)
                    : tv::run::MessageText(tv::run::Message::CheckFailed,
                                           {tv::RunReport::CountText(check.stoppingValues)}))
            << "\n";
  return kFailed;
}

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
  exportar->add_option("--workdir", workDirectory, kWorkdirHelp);

  auto* importar = app.add_subcommand(
      "importar", "Vormelan a SIGAD: escribe el horario de SOLUC como XML de SIGAD");
  importar->add_option("ARCHIVO", file, "Archivo XML de SIGAD del que se tomaron los datos")
      ->required();
  importar->add_option("--workdir", workDirectory, kWorkdirHelp);

  auto* comprobar = app.add_subcommand(
      "comprobar",
      "Comprueba un XML de SIGAD: lo que diría exportar y todos los valores que lo detendrían, "
      "sin tocar ninguna tabla");
  comprobar->add_option("ARCHIVO", file, "Archivo XML de SIGAD")->required();

  auto* dump = app.add_subcommand("dump", "Muestra los campos y las filas de una tabla dBase");
  dump->add_option("TABLA", file, "Archivo de la tabla (.DBF)")->required();
  dump->add_flag("--csv", csv, "Escribe CSV en lugar de columnas alineadas");

  tv::UseSpanishGroups(app);
  try {
    app.parse(arguments.count(), arguments.values());
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return kDone;
  } catch (const CLI::ParseError& e) {
    std::cerr << tv::WithFullStop(tv::UsageErrorMessage(e)) << "\n\n" << app.help();
    return kMissing;
  }
  try {
    if (*dump) {
      tv::DumpTable(tv::platform::PathFromUtf8(file), csv, std::cout);
      return kDone;
    }
    // An empty name names no file: it stays empty, so it is found missing.
    const std::filesystem::path sigad =
        file.empty() ? std::filesystem::path()
                     : std::filesystem::absolute(tv::platform::PathFromUtf8(file));
    if (*comprobar) return Check(sigad);
    const std::filesystem::path tables = workDirectory.empty()
                                             ? tv::DefaultWorkDirectory()
                                             : tv::platform::PathFromUtf8(workDirectory);
    if (*exportar) {
      if (!tv::IsExistingFile(sigad)) return Missing(tv::run::Message::NoFile);
      return Finished(tv::RunConversion(sigad, tables));
    }
    if (!tv::IsExistingFile(sigad) || !tv::HasSolutionTable(tables)) {
      return Missing(tv::run::Message::NoFileOrSolution);
    }
    return Finished(tv::RunSolutionExport(sigad, tables, std::time(nullptr)));
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << tv::WithFullStop(tv::MessageOf(e)) << "\n";
    return kFailed;
  }
}
