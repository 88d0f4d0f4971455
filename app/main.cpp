// TransVormosSigad: the desktop program. Stand-alone without arguments;
// hosted by the timetabling product with a mode word and the handle of one of
// its windows.
#include <QApplication>
#include <clocale>

#include "application.h"
#include "file_lookup.h"
#include "file_system.h"
#include "main_form.h"
#include "qt_user_interface.h"
#include "spanish_texts.h"

namespace {

// Every error that leaves an event handler ends in the error report; the
// program goes on.
class QtApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
      tv::QtErrorReport(activeWindow()).Report(tv::MessageOf(error));
    }
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  QtApplication application(argc, argv);
  // The regional settings decide the decimal separator.
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "");
  // Qt's own texts (the open dialog's buttons and labels) in Spanish too.
  tv::InstallSpanishTexts(application);
  application.setApplicationName(QString::fromUtf8(
      tv::kApplicationTitle.data(), static_cast<qsizetype>(tv::kApplicationTitle.size())));

  // Help registers before the window exists and withdraws after it is gone;
  // HTML Help here is the stand-in viewer library beside the program.
  tv::Application program(tv::platform::ProgramDirectory() / "libtransvormos-hhctrl.so");
  std::vector<std::string> arguments(argv + 1, argv + argc);
  // A message box closed while the window is made, before it shows, is no
  // last window whose closing ends the program.
  application.setQuitOnLastWindowClosed(false);
  tv::TMForm form(program.program, program.help, arguments, tv::DefaultWorkDirectory(),
                  tv::ResultFile());
  form.show();
  application.setQuitOnLastWindowClosed(true);
  const int loopStatus = application.exec();
  const int status = form.ExitStatus();
  return loopStatus != 0 ? loopStatus : status;
}
