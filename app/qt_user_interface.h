// The user interface of the window: the open dialog OpenDialogXML, modal
// message boxes with the one button "Aceptar", the application-wide wait
// cursor, and closing the main window.
#pragma once

#include <QFileDialog>
#include <QString>
#include <QWidget>
#include <functional>

#include "error_report.h"
#include "remembered_folder.h"
#include "user_interface.h"

namespace tv {

class QtUserInterface : public UserInterface {
 public:
  // `closeWindow` closes the main window as its close box would; `folders`
  // keeps the folder the open dialog starts in from one session to the next.
  QtUserInterface(QWidget* window, std::function<void()> closeWindow,
                  RememberedFolder folders = RememberedFolder(UsualFolderStore()))
      : window_(window), closeWindow_(std::move(closeWindow)), folders_(std::move(folders)) {}

  std::optional<std::string> PickXmlFile(std::string_view instruction) override;
  void ShowMessage(std::string_view message, std::string_view details) override;
  void SetWaitCursor(bool on) override;
  void CloseMainWindow() override;

  // OpenDialogXML as it opens: title "Archivo XML", the one filter "*.xml",
  // default extension "xml", columns as wide as their contents, and the file
  // confirmed last selected; before the first one, the remembered folder.
  void ConfigureDialog(QFileDialog& dialog) const;

 private:
  QWidget* window_;
  std::function<void()> closeWindow_;
  RememberedFolder folders_;
};

// How wide a caption's text is drawn in a caption bar, as far as the program
// can tell: in a bold 16-pixel font, larger than most window systems use.
int CaptionTextWidth(const QString& caption);

// A modal message box with the application title as caption and the one
// button "Aceptar"; with an error icon for errors. In the main window's font,
// and wide enough for its caption to show in full. With `details`, Qt's own
// button shows them below the message, as text that can be selected and
// copied.
void ShowMessageBox(QWidget* parent, const QString& text, bool error,
                    const QString& details = QString());

// The application's error report in a message box over `parent`.
class QtErrorReport : public ErrorReport {
 public:
  explicit QtErrorReport(QWidget* parent) : parent_(parent) {}

 protected:
  void ShowError(const std::string& text) override;

 private:
  QWidget* parent_;
};

}  // namespace tv
