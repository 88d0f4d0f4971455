// The program's message boxes: modal, with the application title as
// caption and the one button "Aceptar" whatever the language of Windows;
// with an error icon for the error report.
#pragma once

#include <windows.h>

#include <string_view>

#include "error_report.h"

namespace tv {

// `owner` may be null: then the box stands alone.
void ShowMessageBox(HWND owner, std::string_view utf8Text, bool error);
// The same box, as a task dialog that offers `utf8Details` folded away below
// the message ("Ver detalles"); Ctrl+C copies the message and the details.
void ShowMessageBoxWithDetails(HWND owner, std::string_view utf8Text, std::string_view utf8Details);

// The application's error report in a message box over `owner`.
class Win32ErrorReport : public ErrorReport {
 public:
  explicit Win32ErrorReport(HWND owner) : owner_(owner) {}

 protected:
  void ShowError(const std::string& text) override { ShowMessageBox(owner_, text, true); }

 private:
  HWND owner_;
};

}  // namespace tv
