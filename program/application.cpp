#include "application.h"

#include "file_system.h"
#include "html_help_viewer.h"

namespace tv {

Application::Application(const std::filesystem::path& helpLibrary) {
  help.helpFile = kHelpFileName;
  RegisterHelpViewers(help.system, helpLibrary, [this] { return help.helpFile; });
}

Application::~Application() { WithdrawHelpViewers(help.system); }

std::filesystem::path ResultFile() { return platform::ProgramDirectory() / "Vormelan.ini"; }

}  // namespace tv
