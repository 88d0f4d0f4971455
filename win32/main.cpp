// TransVormosSigad.exe: the desktop program for Windows. Stand-alone without
// arguments; hosted by the timetabling product with a mode word and the
// handle of one of its windows.
#include <windows.h>
// after windows.h, which they need
#include <commctrl.h>
#include <objbase.h>

#include <clocale>

#include "application.h"
#include "file_lookup.h"
#include "main_form.h"
#include "message_box.h"
#include "program.h"

namespace {

// The component system for the main thread, in the single-threaded
// apartment, for the program's life: the shell's dialogs need it.
struct ComponentSystem {
  ComponentSystem() { ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  ~ComponentSystem() { ::CoUninitialize(); }
};

int RunEventLoop(tv::TMForm& form) {
  MSG message;
  BOOL got;
  while ((got = ::GetMessageW(&message, nullptr, 0, 0)) > 0) {
    if (form.PreTranslate(message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return got == 0 ? static_cast<int>(message.wParam) : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // The regional settings decide the decimal separator.
  std::setlocale(LC_ALL, "");
  tv::platform::ProgramArguments command(argc, argv);
  const std::vector<std::string> arguments(command.values() + 1,
                                           command.values() + command.count());
  const ComponentSystem components;
  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&controls);

  // Help registers before the window exists and withdraws after it is gone;
  // HTML Help is the system's, loaded at run time.
  tv::Application application("hhctrl.ocx");
  try {
    tv::TMForm form(::GetModuleHandleW(nullptr), application.program, application.help, arguments,
                    tv::DefaultWorkDirectory(), tv::ResultFile());
    form.Show();
    const int loopStatus = RunEventLoop(form);
    const int status = form.ExitStatus();
    return loopStatus != 0 ? loopStatus : status;
  } catch (const std::exception& error) {
    tv::Win32ErrorReport(nullptr).Report(tv::MessageOf(error));
    return 1;
  }
}
