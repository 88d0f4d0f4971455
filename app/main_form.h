// The Qt face of the program's one window, MForm of class TMForm: the two
// directions of conversion side by side, each on a gradient panel with its
// "Aceptar" button, above a strip with the help and quit buttons. Hosted, it
// sits in a window of the timetabling product and shows only the direction
// asked for. It draws the widgets of the shared design; what they do is
// decided by the shared MainFormLogic.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gradient_panel.h"
#include "help_system.h"
#include "host_watch.h"
#include "main_form_design.h"
#include "main_form_logic.h"
#include "program_state.h"
#include "user_interface.h"

namespace tv {

class TMForm : public QWidget, private MainFormFace {
 public:
  // Builds the window and runs FormCreate with the command line's arguments
  // (without the program's path). `resultFile` is Vormelan.ini beside the
  // executable; `workDirectory` holds the work tables.
  TMForm(ProgramState& program, ApplicationHelp& help, const std::vector<std::string>& arguments,
         std::filesystem::path workDirectory, std::filesystem::path resultFile);

  // The click handlers of the two "Aceptar" buttons and of "F1 Ayuda". An
  // error that leaves a handler ends in the application's error report; the
  // window stays open.
  void BExportarClick() { logic_.BExportarClick(); }
  void BImportarClick() { logic_.BImportarClick(); }
  void Button1Click() { logic_.Button1Click(); }
  // Once the event loop has ended: MainFormLogic::ExitStatus.
  int ExitStatus() { return logic_.ExitStatus(); }
  // Closes the window as its close box does, also when it is embedded in the
  // host's window, where the window system has no close box to offer.
  void CloseForm();

  // The runs talk to the user through this; tests put their own in.
  void SetUserInterface(std::unique_ptr<UserInterface> ui) {
    logic_.SetUserInterface(std::move(ui));
  }

  // Components, under the names the program has always used.
  GradientPanel* Draw3D1;  // the bottom strip: help, quit, version
  GradientPanel* Draw3D2;  // SIGAD to timetable
  GradientPanel* Draw3D3;  // timetable to SIGAD
  QLabel* Label1;
  QLabel* Label3;
  QLabel* Label4;
  QPushButton* BExportar;
  QPushButton* BImportar;
  QPushButton* BClose;
  QPushButton* Button1;

 protected:
  // FormClose: hosted, the result code goes to the result file; the window
  // closes whether or not it could be written (see ExitStatus).
  void closeEvent(QCloseEvent* event) override;
  // F1 anywhere in the window asks for the help context of the control that
  // has the focus: 3 on every control.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildComponents();
  QWidget*& Widget(design::Component component) {
    return components_[static_cast<std::size_t>(component)];
  }
  bool Embedded() const;

  // MainFormFace.
  void ShowError(const std::string& text) override;
  HostWindowState WatchHost(std::uint32_t hostWindow) override;
  void EmbedIn(std::uint32_t hostWindow) override;
  void ShowOnly(Startup::Panel direction) override;
  void PlaceOnScreen() override;
  void FocusFirstControl() override;
  void EndProgram() override;

  // Every component, by its place in design::Component.
  std::array<QWidget*, static_cast<std::size_t>(design::Component::Button1) + 1> components_{};
  MainFormLogic logic_;
  std::unique_ptr<HostWatch> hostWatch_;
};

}  // namespace tv
