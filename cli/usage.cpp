#include "usage.h"

#include <string_view>

namespace tv {

void UseSpanishUsageText(CLI::App& app) {
  const auto formatter = app.get_formatter();
  for (const auto& [english, spanish] : {
           std::pair{"Usage", "Uso"},
           std::pair{"OPTIONS", "OPCIONES"},
           std::pair{"SUBCOMMAND", "ORDEN"},
           std::pair{"SUBCOMMANDS", "ÓRDENES"},
           std::pair{"Subcommands", "Órdenes"},
           std::pair{"Positionals", "Argumentos"},
           std::pair{"REQUIRED", "OBLIGATORIO"},
           std::pair{"TEXT", "TEXTO"},
       }) {
    formatter->label(english, spanish);
  }
  app.option_defaults()->group("Opciones");
  app.set_help_flag("-h,--help", "Muestra esta ayuda y termina");
}

void UseSpanishGroups(CLI::App& app) {
  for (CLI::App* command : app.get_subcommands({})) {
    command->group("Órdenes");
    command->get_help_ptr()->group("Opciones");
  }
}

std::string UsageErrorMessage(const CLI::ParseError& error) {
  const std::string_view what = error.what();
  if (dynamic_cast<const CLI::RequiredError*>(&error)) {
    if (what.rfind("A subcommand", 0) == 0)
      return "Falta la orden: exportar, importar, comprobar o dump";
    const auto end = what.find(" is required");
    if (end != std::string_view::npos) {
      return "Falta el argumento " + std::string(what.substr(0, end));
    }
    return "Falta un argumento obligatorio";
  }
  if (dynamic_cast<const CLI::ExtrasError*>(&error)) {
    const auto colon = what.find(": ");
    return "Sobran argumentos" +
           (colon == std::string_view::npos ? std::string() : std::string(what.substr(colon)));
  }
  return "Los argumentos de la orden no son válidos";
}

}  // namespace tv
