// What the main window decides, whichever toolkit draws it: FormCreate from
// the command line, the handlers of its buttons and of F1, and FormClose,
// whether the user closes the window, a hosted run closes it, or the host's
// window goes away under it. A face draws the widgets, carries out what is
// decided here through MainFormFace, and gives the runs its UserInterface.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "error_report.h"
#include "help_system.h"
#include "program_state.h"
#include "run_messages.h"
#include "run_report.h"
#include "startup.h"
#include "user_interface.h"

namespace tv {

// What the logic asks of the window that draws it. Its error report shows
// the errors that leave the handlers.
class MainFormFace : public ErrorReport {
 public:
  // Tells whether the host window can take the main window and, when it
  // can, watches it from now on, calling MainFormLogic::HostGone once, from
  // the event loop, when it goes away.
  virtual HostWindowState WatchHost(std::uint32_t hostWindow) = 0;
  // Makes the window a child of the host window, at the top-left corner of
  // its client area, without a border; the window keeps its size.
  virtual void EmbedIn(std::uint32_t hostWindow) = 0;
  // Hides the other direction's panel and lets the panel of `direction`
  // fill the window, above the strip, whose covered buttons then take no
  // focus.
  virtual void ShowOnly(Startup::Panel direction) = 0;
  // Stand-alone: the window at its designed place, moved as little as it
  // takes to keep it wholly on the screen.
  virtual void PlaceOnScreen() = 0;
  // The focus on the first control of the tab order that can take it.
  virtual void FocusFirstControl() = 0;
  // Ends the event loop, and with it the program; the window goes, and
  // nothing more is shown while it is there.
  virtual void EndProgram() = 0;
};

class MainFormLogic {
 public:
  // `workDirectory` holds the work tables; `resultFile` is Vormelan.ini
  // beside the executable; `ui` is the face's way to the user for the runs.
  MainFormLogic(ProgramState& program, ApplicationHelp& help, std::filesystem::path workDirectory,
                std::filesystem::path resultFile, MainFormFace& face,
                std::unique_ptr<UserInterface> ui);

  // FormCreate, while the window is created and before it is first shown:
  // the result code becomes 0; with the two arguments of a hosted start,
  // before anything else, so does Transformado in the result file, so that
  // no earlier start's value is read as this one's (a file that cannot be
  // written is reported); with a mode word and a host window that is
  // there, the window is embedded and shows only that direction, hosted;
  // with a handle that does not convert or names no window, the error is
  // reported and the start is stand-alone, as with any other command line.
  void FormCreate(const std::vector<std::string>& arguments);

  // The "Aceptar" buttons: the conversion run and the solution export. Each
  // asks for the SIGAD file (the export after its instruction); a missing
  // file is told ("No existe archivo", "No existe archivo XML o Solución.")
  // and, hosted, gives the result code -1 and closes the window. Otherwise the
  // run goes under the wait cursor; once it completes the result code becomes
  // 1 and "Proceso finalizado" is shown, with the run's report as its details
  // when the report has findings; hosted, the window then closes. An error
  // ends in the error report, the result code and the window as they were.
  void BExportarClick();
  void BImportarClick();
  // "F1 Ayuda": the help file's table of contents (help command 3 of the
  // WinHelp set, not help context 3).
  void Button1Click();
  // F1 on a control: the help context it carries.
  void HelpRequested(int context);

  // FormClose, as the window closes, which it always may. Hosted, the
  // result code goes to the result file; when it cannot be written, the
  // error waits for ExitStatus: the host may be closing its window, and a
  // message box now would block its call, and a window kept open hosted
  // could never be closed. Once the host has gone, nothing more is written.
  void FormClose();
  // The host's window has gone, and with it the main window: the program
  // ends as closing the window does.
  void HostGone();
  // Once the window is gone and its event loop has ended, when no call of
  // the host's waits on the program: reports the result that could not be
  // written, if any ("Unable to write to <file>."), and gives the program's
  // exit status, 1 then, else 0.
  int ExitStatus();

  // The runs talk to the user through this; tests put their own in.
  void SetUserInterface(std::unique_ptr<UserInterface> ui) { ui_ = std::move(ui); }
  // The present moment, which the solution export records; tests fix it.
  void SetClock(std::function<std::time_t()> clock) { clock_ = std::move(clock); }

 private:
  // Runs a handler; an error that leaves it goes to the error report.
  template <typename Handler>
  void Guarded(Handler handler);
  // The SIGAD file: the one picked, or, when the dialog is cancelled, the
  // one picked last in either direction.
  std::filesystem::path PickXmlFile(std::string_view instruction = {});
  // Sets Transformado in the result file to the result code.
  void WriteResult();
  // The end of a run whose input is missing.
  void InputMissing(run::Message message);
  // Runs `run` under the wait cursor; then the end of a completed run.
  template <typename Run>
  void Completed(Run run);

  ProgramState& program_;
  ApplicationHelp& help_;
  std::filesystem::path workDirectory_;
  // The SIGAD file chosen last in the open dialog, in either direction (UTF-8);
  // empty until one is chosen.
  std::string xmlFilePath_;
  std::function<std::time_t()> clock_ = [] { return std::time(nullptr); };
  std::filesystem::path resultFile_;
  MainFormFace& face_;
  std::unique_ptr<UserInterface> ui_;
  bool hostGone_ = false;
  // The error of a result file that could not be written, until reported.
  std::string unwrittenResult_;
};

}  // namespace tv
