// What the window's handlers need from the face that draws it to talk to the
// user: the open dialog, message boxes, the wait cursor and closing the main
// window. The Qt and Win32 faces each give their own; the tests give theirs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tv {

class UserInterface {
 public:
  virtual ~UserInterface() = default;
  // Asks for the SIGAD file: shows `instruction`, when there is one, in a
  // message box like ShowMessage's, then the open dialog ("Archivo XML",
  // filter *.xml, default extension xml). The chosen file's full path
  // (UTF-8), or nothing when the user cancels.
  virtual std::optional<std::string> PickXmlFile(std::string_view instruction = {}) = 0;
  // A modal message box with the one button "Aceptar" and the application
  // title as caption; the texts are UTF-8. With `details`, the box offers
  // them too, folded away until the user asks for them, as text that can be
  // copied; without, it is the plain box.
  virtual void ShowMessage(std::string_view message, std::string_view details = {}) = 0;
  // The application-wide wait cursor, on or off.
  virtual void SetWaitCursor(bool on) = 0;
  // Closes the main window, which ends the program and, hosted, writes the
  // result file.
  virtual void CloseMainWindow() = 0;
};

}  // namespace tv
