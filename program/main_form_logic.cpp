#include "main_form_logic.h"

#include "application.h"
#include "conversion.h"
#include "ini_file.h"
#include "input_files.h"
#include "solution_export.h"
#include "utf8_path.h"

namespace tv {
namespace {

// The wait cursor goes back on every way out of the run.
class WaitCursor {
 public:
  explicit WaitCursor(UserInterface& ui) : ui_(ui) { ui_.SetWaitCursor(true); }
  ~WaitCursor() { ui_.SetWaitCursor(false); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  UserInterface& ui_;
};

}  // namespace

MainFormLogic::MainFormLogic(ProgramState& program, ApplicationHelp& help,
                             std::filesystem::path workDirectory, std::filesystem::path resultFile,
                             MainFormFace& face, std::unique_ptr<UserInterface> ui)
    : program_(program),
      help_(help),
      workDirectory_(std::move(workDirectory)),
      resultFile_(std::move(resultFile)),
      face_(face),
      ui_(std::move(ui)) {}

void MainFormLogic::FormCreate(const std::vector<std::string>& arguments) {
  program_.resultCode = 0;
  if (HasHostedArguments(arguments)) Guarded([this] { WriteResult(); });
  Startup startup = ReadCommandLine(arguments);
  if (startup.hosted) startup = CheckHostWindow(startup, face_.WatchHost(startup.hostWindow));
  if (!startup.error.empty()) {
    face_.Report(startup.error);
  } else if (startup.hosted) {
    face_.EmbedIn(startup.hostWindow);
    program_.hostedMode = true;
    if (startup.panel != Startup::Panel::Both) face_.ShowOnly(startup.panel);
  }
  if (!program_.hostedMode) face_.PlaceOnScreen();
  face_.FocusFirstControl();
}

template <typename Handler>
void MainFormLogic::Guarded(Handler handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    face_.Report(MessageOf(error));
  }
}

std::filesystem::path MainFormLogic::PickXmlFile(std::string_view instruction) {
  if (auto chosen = ui_->PickXmlFile(instruction)) xmlFilePath_ = std::move(*chosen);
  return platform::PathFromUtf8(xmlFilePath_);
}

void MainFormLogic::InputMissing(run::Message message) {
  if (program_.hostedMode) program_.resultCode = -1;
  ui_->ShowMessage(run::MessageText(message));
  if (program_.hostedMode) ui_->CloseMainWindow();
}

template <typename Run>
void MainFormLogic::Completed(Run run) {
  RunReport report = [&] {
    const WaitCursor wait(*ui_);
    return run();
  }();
  program_.resultCode = 1;
  ui_->ShowMessage(run::MessageText(run::Message::Finished),
                   report.HasFindings() ? report.Text() : std::string());
  if (program_.hostedMode) ui_->CloseMainWindow();
}

void MainFormLogic::BExportarClick() {
  Guarded([this] {
    const std::filesystem::path file = PickXmlFile();
    if (!IsExistingFile(file)) return InputMissing(run::Message::NoFile);
    Completed([&] { return RunConversion(file, workDirectory_); });
  });
}

void MainFormLogic::BImportarClick() {
  Guarded([this] {
    const std::filesystem::path file = PickXmlFile(run::MessageText(run::Message::PickSigadFile));
    if (!IsExistingFile(file) || !HasSolutionTable(workDirectory_)) {
      return InputMissing(run::Message::NoFileOrSolution);
    }
    Completed([&] { return RunSolutionExport(file, workDirectory_, clock_()); });
  });
}

void MainFormLogic::Button1Click() {
  Guarded([this] {
    help_.helpFile = kHelpFileName;
    help_.system.ShowTableOfContents(help_.helpFile);
  });
}

void MainFormLogic::HelpRequested(int context) {
  Guarded([this, context] { help_.system.ShowHelpContext(context, help_.helpFile); });
}

void MainFormLogic::WriteResult() {
  WriteIniValue(resultFile_, "Transformadores", "Transformado",
                std::to_string(program_.resultCode));
}

void MainFormLogic::FormClose() {
  // Once the host has gone the result is written: a run that a dialog kept
  // going to its end does not change it.
  if (!program_.hostedMode || hostGone_) return;
  try {
    WriteResult();
    unwrittenResult_.clear();
  } catch (const std::exception& error) {
    unwrittenResult_ = MessageOf(error);
  }
}

void MainFormLogic::HostGone() {
  if (hostGone_) return;
  FormClose();
  hostGone_ = true;
  face_.EndProgram();
}

int MainFormLogic::ExitStatus() {
  if (unwrittenResult_.empty()) return 0;
  face_.Report(std::exchange(unwrittenResult_, {}));
  return 1;
}

}  // namespace tv
