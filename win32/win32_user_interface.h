// The Win32 face's way to the user for the runs: the open dialog
// OpenDialogXML (GetOpenFileNameW), message boxes, the application-wide wait
// cursor, and closing the main window.
#pragma once

#include <windows.h>

#include <functional>

#include "remembered_folder.h"
#include "user_interface.h"

namespace tv {

class Win32UserInterface : public UserInterface {
 public:
  // `owner` gives the window the dialogs belong to; `closeWindow` closes it
  // as its close box would; `folders` keeps where the dialog starts.
  Win32UserInterface(std::function<HWND()> owner, std::function<void()> closeWindow,
                     RememberedFolder folders = RememberedFolder(UsualFolderStore()))
      : owner_(std::move(owner)),
        closeWindow_(std::move(closeWindow)),
        folders_(std::move(folders)) {}

  // "Archivo XML", the one filter "*.xml", default extension "xml"; at the
  // file picked last, or before the first pick at the remembered folder.
  // The file need not exist: the run says so.
  std::optional<std::string> PickXmlFile(std::string_view instruction) override;
  void ShowMessage(std::string_view message, std::string_view details) override;
  void SetWaitCursor(bool on) override;
  void CloseMainWindow() override;

  // Whether a run holds the wait cursor, which the window then shows.
  bool waiting() const { return waiting_; }
  // The program is ending: nothing more is shown, and a dialog asked for
  // now counts as cancelled.
  void Silence() { silent_ = true; }

 private:
  std::function<HWND()> owner_;
  std::function<void()> closeWindow_;
  RememberedFolder folders_;
  bool waiting_ = false;
  bool silent_ = false;
};

}  // namespace tv
