// What the program entry of every face sets up around its one main window:
// the application's help, registered before the window exists and
// withdrawn after it is gone; the program-wide values; and the places the
// program works with.
#pragma once

#include <filesystem>

#include "help_system.h"
#include "program_state.h"

namespace tv {

// The application's help file, a bare name: found beside the program.
inline constexpr char kHelpFileName[] = "SIGAD.chm";

class Application {
 public:
  // Makes "SIGAD.chm" the application's help file and registers the help
  // viewers, the compiled HTML Help one with HTML Help from `helpLibrary`.
  explicit Application(const std::filesystem::path& helpLibrary);
  // Withdraws the viewers, before the help system itself goes.
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  ApplicationHelp help;
  ProgramState program;
};

// The result file the host reads: Vormelan.ini in the folder of the
// program's executable, whatever the working directory.
std::filesystem::path ResultFile();

}  // namespace tv
