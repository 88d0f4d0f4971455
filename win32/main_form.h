// The Win32 face of the program's one window, MForm of window class
// "TMForm": the widgets of the shared design, laid out for the DPI of the
// monitor it is on (and again when that changes), over the shared
// MainFormLogic. Hosted, it becomes a borderless child window of the host's
// window at its top-left corner and watches that window, ending the program
// as a closed window does when it goes.
#pragma once

#include <windows.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host_watch.h"
#include "main_form_design.h"
#include "main_form_logic.h"
#include "win32_user_interface.h"

namespace tv {

class TMForm : private MainFormFace {
 public:
  // Creates the window, hidden, with its components, and runs FormCreate
  // with the command line's arguments (without the program's path).
  // `resultFile` is Vormelan.ini beside the executable; `workDirectory`
  // holds the work tables.
  TMForm(HINSTANCE instance, ProgramState& program, ApplicationHelp& help,
         const std::vector<std::string>& arguments, std::filesystem::path workDirectory,
         std::filesystem::path resultFile);
  ~TMForm() override;
  TMForm(const TMForm&) = delete;
  TMForm& operator=(const TMForm&) = delete;

  // Shows the window and gives its first control the focus.
  void Show();
  // The keys the window handles itself before a message is dispatched: Tab
  // and Shift+Tab through the tab order, Enter on a button, F1, and Alt with
  // a button's access key. True when `message` was one of them.
  bool PreTranslate(const MSG& message);
  // Once the event loop has ended: MainFormLogic::ExitStatus.
  int ExitStatus() { return logic_.ExitStatus(); }

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void BuildComponents();
  // Places every component and gives it its font for `dpi`.
  void Layout(int dpi);
  HFONT FontFor(const design::Font& font);
  HWND& Component(design::Component component) {
    return components_[static_cast<std::size_t>(component)];
  }
  void Clicked(int controlId);
  void MoveFocus(bool backwards);
  int HelpContextOf(HWND window) const;

  // MainFormFace.
  void ShowError(const std::string& text) override;
  HostWindowState WatchHost(std::uint32_t hostWindow) override;
  void EmbedIn(std::uint32_t hostWindow) override;
  void ShowOnly(Startup::Panel direction) override;
  void PlaceOnScreen() override;
  void FocusFirstControl() override;
  void EndProgram() override;

  HINSTANCE instance_;
  HWND window_ = nullptr;
  // Every component, by its place in design::Component.
  std::array<HWND, static_cast<std::size_t>(design::Component::Button1) + 1> components_{};
  int dpi_ = 96;
  std::vector<std::pair<design::Font, HFONT>> fonts_;  // for dpi_
  std::array<HICON, 2> glyphs_{};                      // check mark, door; for dpi_
  HWND host_ = nullptr;
  std::unique_ptr<HostWatch> hostWatch_;
  // Hosted with a known mode word: the panel that fills the window.
  design::Component filling_ = design::Component::MForm;
  // The control that takes the focus when the window gets it: the first of
  // the tab order, then the one that had it when the window last lost it.
  HWND focus_ = nullptr;
  bool destroying_ = false;  // the window is on its way out
  bool ending_ = false;      // the program is on its way out
  Win32UserInterface* ui_;   // the logic's
  MainFormLogic logic_;
};

}  // namespace tv
