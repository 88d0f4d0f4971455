#include "startup.h"

#include "case_folding.h"
#include "error.h"
#include "number_rules.h"
#include "text_messages.h"

namespace tv {

Startup ReadCommandLine(const std::vector<std::string>& arguments) {
  Startup startup;
  if (!HasHostedArguments(arguments)) return startup;
  // "$" marks a hexadecimal number for the whole-number rule, so a sign, a
  // prefix or a space in the argument makes it fail.
  const std::string handle = "$" + arguments[1];
  startup.handleArgument = arguments[1];
  const auto value = ParseWholeNumber(handle);
  if (!value) {
    startup.error = NotANumberMessage(NumberKind::Whole, handle);
    return startup;
  }
  startup.hosted = true;
  startup.hostWindow = static_cast<std::uint32_t>(*value);
  const std::string mode = LowerAscii(arguments[0]);
  if (mode == "importar") startup.panel = Startup::Panel::TimetableToSigad;
  if (mode == "exportar") startup.panel = Startup::Panel::SigadToTimetable;
  return startup;
}

Startup CheckHostWindow(Startup startup, HostWindowState state) {
  if (!startup.hosted || state == HostWindowState::Present) return startup;
  Startup standAlone;
  standAlone.handleArgument = startup.handleArgument;
  standAlone.error =
      Format("'%s' no es un identificador de ventana válido", {"$" + startup.handleArgument});
  return standAlone;
}

}  // namespace tv
