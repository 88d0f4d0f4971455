#include "main_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <clocale>
#include <functional>

#include "conversion.h"
#include "file_system.h"
#include "html_help_viewer.h"
#include "qt_user_interface.h"
#include "scripted_ui.h"
#include "shared_library.h"
#include "test_support.h"
#include "work_table.h"

namespace tv {
namespace {

// Calls `answer` on the next modal dialog or message box that opens.
void OnNextModal(std::function<void(QWidget*)> answer) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, answer] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      poll->stop();
      poll->deleteLater();
      answer(modal);
    }
  });
  poll->start(5);
}

// The text of the next message box, which is then dismissed with its one
// button "Aceptar".
std::shared_ptr<std::vector<QString>> CollectNextBox() {
  auto seen = std::make_shared<std::vector<QString>>();
  OnNextModal([seen](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    seen->push_back(box->windowTitle());
    seen->push_back(box->text());
    seen->push_back(box->icon() == QMessageBox::Critical ? "error" : "info");
    ASSERT_EQ(box->buttons().size(), 1);
    seen->push_back(box->buttons().front()->text());
    box->buttons().front()->click();
  });
  return seen;
}

// What a message box shows while it is open, its details unfolded (UTF-8,
// for failures that read as text).
struct ShownBox {
  std::string text;
  std::vector<std::string> buttons;  // every button of the box, in the order made
  std::string details;               // "" without them
  bool folded = false;               // the details hidden until their button is pressed
  bool selectable = false;           // the details read-only, and selectable with the mouse
  std::string copied;                // what Ctrl+A, Ctrl+C in the details put on the clipboard
};

// Reads the next message box into `shown` as the user sees it: presses the
// button that shows its details, if it has them, selects and copies them,
// then closes the box with "Aceptar".
void ReadNextBox(std::shared_ptr<ShownBox> shown) {
  OnNextModal([shown](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    shown->text = box->text().toStdString();
    QAbstractButton* accept = nullptr;
    QAbstractButton* unfold = nullptr;
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
      shown->buttons.push_back(button->text().toStdString());
      (box->buttonRole(button) == QMessageBox::AcceptRole ? accept : unfold) = button;
    }
    ASSERT_NE(accept, nullptr);
    if (auto* details = box->findChild<QTextEdit*>()) {
      shown->folded = !details->isVisible();
      if (unfold) unfold->click();
      shown->details = details->toPlainText().toStdString();
      shown->selectable = details->isVisible() && details->isReadOnly() &&
                          (details->textInteractionFlags() & Qt::TextSelectableByMouse);
      // The details take no focus: Ctrl+A and Ctrl+C reach the box, passed
      // on by its buttons.
      QApplication::clipboard()->clear();
      for (const QKeySequence::StandardKey keys : {QKeySequence::SelectAll, QKeySequence::Copy}) {
        const QKeyCombination combination = QKeySequence(keys)[0];
        QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
        QApplication::sendEvent(box, &press);
      }
      shown->copied = QApplication::clipboard()->text().toStdString();
    }
    accept->click();
  });
}

// A key pressed and released as the keyboard sends it: to the widget with
// the focus.
void PressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr);
  const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(target, &release);
}

// Shows the window and gives it the keyboard, as the window system does
// when it appears.
void ShowActive(QWidget& window) {
  window.show();
  window.activateWindow();
  QApplication::processEvents();
}

class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(tables_);
    ASSERT_TRUE(std::setlocale(LC_NUMERIC, "es_ES.UTF-8"));
  }
  void TearDown() override { std::setlocale(LC_NUMERIC, "C"); }
  std::unique_ptr<TMForm> Form(const std::vector<std::string>& arguments = {}) {
    return std::make_unique<TMForm>(program_, help_, arguments, tables_, ini_);
  }

  test::TempDir dir_;
  std::filesystem::path tables_ = dir_ / "VTEMP";
  std::filesystem::path ini_ = dir_ / "Vormelan.ini";
  ProgramState program_;
  ApplicationHelp help_;
};

TEST_F(MainFormTest, WindowLayoutCaptionsAndTabOrder) {
  auto form = Form();
  EXPECT_EQ(form->windowTitle(), "Exportar e importar datos entre Vormelan y SIGAD");
  EXPECT_EQ(form->size(), QSize(632, 266));
  EXPECT_EQ(form->minimumSize(), form->maximumSize()) << "cannot be resized";
  EXPECT_FALSE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(form->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(form->pos(), QPoint(194, 167));
  EXPECT_EQ(form->windowIcon().pixmap(48, 48).size(), QSize(48, 48));

  const std::tuple<QWidget*, QWidget*, QRect> layout[] = {
      {form->Draw3D2, form.get(), QRect(0, 0, 315, 169)},
      {form->Draw3D3, form.get(), QRect(316, 0, 317, 169)},
      {form->Draw3D1, form.get(), QRect(0, 168, 633, 97)},
      {form->Label3, form->Draw3D2, QRect(24, 24, 265, 57)},
      {form->BExportar, form->Draw3D2, QRect(96, 120, 89, 25)},
      {form->Label4, form->Draw3D3, QRect(8, 24, 305, 57)},
      {form->BImportar, form->Draw3D3, QRect(96, 120, 89, 25)},
      {form->Label1, form->Draw3D1, QRect(8, 72, 225, 13)},
      {form->BClose, form->Draw3D1, QRect(256, 32, 89, 25)},
      {form->Button1, form->Draw3D1, QRect(48, 40, 75, 25)},
  };
  for (const auto& [widget, parent, geometry] : layout) {
    EXPECT_EQ(widget->parentWidget(), parent) << widget->objectName().toStdString();
    EXPECT_EQ(widget->geometry(), geometry) << widget->objectName().toStdString();
  }
  EXPECT_EQ(form->Label3->text(), "Transformar datos desde SIGAD hacia Vormelan ");
  EXPECT_EQ(form->Label4->text(), "Transformar datos desde Vormelan hacia SIGAD");
  EXPECT_EQ(form->Label1->text(), "TransVormelanSIGAD para QV31 V-1.0");
  EXPECT_EQ(form->Label1->palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_TRUE(form->Label1->font().bold());
  EXPECT_EQ(form->Label3->font().pixelSize(), 16);
  EXPECT_TRUE(form->Label3->wordWrap());
  EXPECT_EQ(form->BExportar->text(), "Aceptar");
  EXPECT_FALSE(form->BExportar->icon().isNull());
  EXPECT_EQ(form->BClose->text(), "&Salir");
  EXPECT_FALSE(form->BClose->icon().isNull());
  EXPECT_EQ(form->Button1->text(), "F1 Ayuda");
  for (QWidget* w : {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(form->Draw3D1),
                     static_cast<QWidget*>(form->Draw3D2), static_cast<QWidget*>(form->Draw3D3),
                     static_cast<QWidget*>(form->BExportar), static_cast<QWidget*>(form->BImportar),
                     static_cast<QWidget*>(form->BClose), static_cast<QWidget*>(form->Button1)}) {
    EXPECT_EQ(w->property("helpContext").toInt(), 3) << w->objectName().toStdString();
  }
  // The strip's buttons first, then the panels from left to right.
  auto nextTabStop = [](QWidget* from) {
    QWidget* next = from->nextInFocusChain();
    while (!(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
    return next;
  };
  EXPECT_EQ(nextTabStop(form->BClose), form->Button1);
  EXPECT_EQ(nextTabStop(form->Button1), form->BExportar);
  EXPECT_EQ(nextTabStop(form->BExportar), form->BImportar);
  EXPECT_EQ(nextTabStop(form->BImportar), form->BClose);
}

TEST_F(MainFormTest, KeyboardDrivesTheWindowAsOnWindows) {
  auto form = Form();
  ShowActive(*form);
  // The first control of the tab order, so that Space at start-up does not
  // launch a conversion.
  ASSERT_EQ(QApplication::focusWidget(), form->BClose);
  const QImage focused = form->BClose->grab().toImage();
  for (QWidget* next :
       {static_cast<QWidget*>(form->Button1), static_cast<QWidget*>(form->BExportar),
        static_cast<QWidget*>(form->BImportar), static_cast<QWidget*>(form->BClose),
        static_cast<QWidget*>(form->Button1)}) {
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
  }
  EXPECT_NE(form->BClose->grab().toImage(), focused) << "a focus frame shows where focus is";

  int helpClicks = 0;
  QObject::connect(form->Button1, &QPushButton::clicked, [&] { ++helpClicks; });
  for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) PressKey(key);
  EXPECT_EQ(helpClicks, 3) << "Enter and Space press the focused button";
  PressKey(Qt::Key_Backtab);
  PressKey(Qt::Key_Return);
  EXPECT_FALSE(form->isVisible()) << "Enter on Salir closes the window";
}

TEST_F(MainFormTest, HostedOnlyTheVisiblePanelTakesTheFocus) {
  const std::tuple<const char*, QPushButton * TMForm::*> modes[] = {
      {"exportar", &TMForm::BExportar}, {"importar", &TMForm::BImportar}};
  for (const auto& [mode, button] : modes) {
    ProgramState program;
    auto form = std::make_unique<TMForm>(program, help_, std::vector<std::string>{mode, "1A2B"},
                                         tables_, ini_);
    ShowActive(*form);
    QPushButton* visible = (*form).*button;
    EXPECT_EQ(QApplication::focusWidget(), visible) << mode;
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), visible) << mode << ": the only tab stop";
    PressKey(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), visible) << mode;
    for (QPushButton* covered : {form->BClose, form->Button1}) {
      EXPECT_EQ(covered->focusPolicy(), Qt::NoFocus) << covered->objectName().toStdString();
    }
    const QImage focused = visible->grab().toImage();
    visible->clearFocus();
    EXPECT_NE(visible->grab().toImage(), focused) << mode << ": a focus frame while embedded";
  }
}

TEST_F(MainFormTest, MessageBoxesShowTheirCaptionInFullInTheWindowsFont) {
  auto form = Form();
  form->show();
  // A caption bar's font at its largest usual size, and room for the
  // window system's icon and three buttons.
  QFont captionFont = QApplication::font();
  captionFont.setPixelSize(16);
  captionFont.setBold(true);
  const int captionBar =
      QFontMetrics(captionFont).horizontalAdvance(QStringLiteral("TransVormosSigad")) + 4 * 24;
  for (const bool error : {false, true}) {
    QSize size;
    QString labelFamily, buttonFamily;
    OnNextModal([&](QWidget* modal) {
      size = modal->size();
      labelFamily =
          QFontInfo(modal->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->font()).family();
      auto* box = qobject_cast<QMessageBox*>(modal);
      buttonFamily = QFontInfo(box->buttons().front()->font()).family();
      box->buttons().front()->click();
    });
    ShowMessageBox(form.get(), QStringLiteral("Proceso finalizado"), error);
    EXPECT_GE(size.width(), captionBar) << "error " << error;
    EXPECT_EQ(labelFamily, QFontInfo(form->font()).family());
    EXPECT_EQ(buttonFamily, QFontInfo(form->font()).family());
  }
}

TEST_F(MainFormTest, PanelsAreThreeColourGradients) {
  auto form = Form();
  const QImage image = form->grab().toImage();
  auto near = [&](QPoint at, QColor expected) {
    const QColor c = image.pixelColor(at);
    return std::abs(c.red() - expected.red()) <= 3 && std::abs(c.green() - expected.green()) <= 3 &&
           std::abs(c.blue() - expected.blue()) <= 3;
  };
  const std::tuple<QPoint, QColor> samples[] = {
      {{2, 0}, QColor(255, 238, 221)},     {{2, 84}, QColor(255, 255, 255)},
      {{2, 167}, QColor(249, 211, 125)},   {{630, 0}, QColor(255, 238, 221)},
      {{630, 168}, QColor(249, 211, 125)}, {{600, 169}, QColor(204, 216, 230)},
      {{600, 216}, QColor(207, 242, 254)}, {{600, 264}, QColor(194, 205, 254)},
  };
  for (const auto& [at, colour] : samples) {
    EXPECT_TRUE(near(at, colour)) << at.x() << "," << at.y() << " is "
                                  << image.pixelColor(at).name().toStdString();
  }
}

TEST_F(MainFormTest, StandAloneStartShowsBothPanelsAndWritesNoResult) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, {"exportar"}, {"exportar", "1A2B", "tres"}}) {
    ProgramState program;
    auto form = std::make_unique<TMForm>(program, help_, arguments, tables_, ini_);
    form->show();
    EXPECT_FALSE(program.hostedMode);
    EXPECT_TRUE(form->Draw3D2->isVisible() && form->Draw3D3->isVisible() &&
                form->Draw3D1->isVisible());
    form->BClose->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(std::filesystem::exists(ini_));
  }
}

TEST_F(MainFormTest, BadHandleIsReportedAndTheStartIsStandAlone) {
  auto seen = CollectNextBox();
  auto form = Form({"importar", "0x1A2B"});
  EXPECT_EQ(*seen,
            (std::vector<QString>{"TransVormosSigad", "'$0x1A2B' no es un valor entero válido.",
                                  "error", "Aceptar"}));
  EXPECT_FALSE(program_.hostedMode);
  EXPECT_FALSE(form->Draw3D2->isHidden());
  EXPECT_FALSE(form->Draw3D3->isHidden());
}

TEST_F(MainFormTest, HostedModeShowsOnlyTheRequestedPanel) {
  {
    auto form = Form({"EXPORTAR", "1A2B"});
    EXPECT_TRUE(program_.hostedMode);
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(form->Draw3D3->isHidden());
    EXPECT_EQ(form->Draw3D2->geometry(), form->rect());
    EXPECT_EQ(form->size(), QSize(632, 266)) << "the window keeps its size";
  }
  ProgramState program;
  auto form = std::make_unique<TMForm>(
      program, help_, std::vector<std::string>{"importar", "00001A2B"}, tables_, ini_);
  EXPECT_TRUE(form->Draw3D2->isHidden());
  EXPECT_EQ(form->Draw3D3->geometry(), form->rect());
  ProgramState other;
  auto both = std::make_unique<TMForm>(other, help_, std::vector<std::string>{"export", "1A2B"},
                                       tables_, ini_);
  EXPECT_TRUE(other.hostedMode);
  EXPECT_FALSE(both->Draw3D2->isHidden() || both->Draw3D3->isHidden());
}

TEST_F(MainFormTest, HostedCloseWritesTheResultCode) {
  test::WriteFile(ini_, "[Otro]\r\nA=1\r\n");
  auto form = Form({"exportar", "1A2B"});
  form->show();
  form->close();
  EXPECT_EQ(test::ReadFile(ini_), "[Otro]\r\nA=1\r\n[Transformadores]\r\nTransformado=0\r\n");

  // Unwritable: told as the window is made and, once it has closed all the
  // same, as the program ends.
  const QString unwritable = QString::fromStdString(
      "Unable to write to " + (dir_ / "no-such-folder" / "Vormelan.ini").string() + ".");
  auto atStart = CollectNextBox();
  auto blocked =
      std::make_unique<TMForm>(program_, help_, std::vector<std::string>{"importar", "1"}, tables_,
                               dir_ / "no-such-folder" / "Vormelan.ini");
  ASSERT_EQ(atStart->size(), 4u);
  EXPECT_EQ((*atStart)[1], unwritable);
  blocked->show();
  blocked->close();
  EXPECT_FALSE(blocked->isVisible()) << "the window closes";
  auto atEnd = CollectNextBox();
  EXPECT_EQ(blocked->ExitStatus(), 1);
  ASSERT_EQ(atEnd->size(), 4u);
  EXPECT_EQ((*atEnd)[1], unwritable);
}

TEST_F(MainFormTest, ButtonsRunBothDirections) {
  const auto sample = test::DataDir() / ".." / ".." / "samples";
  std::filesystem::copy_file(sample / "centro.xml", dir_ / "centro.xml");
  auto form = Form({"exportar", "1A2B"});
  auto ui = std::make_unique<test::ScriptedUi>();
  test::ScriptedUi& script = *ui;
  form->SetUserInterface(std::move(ui));
  form->show();
  script.answers = {(dir_ / "centro.xml").string()};
  form->BExportar->click();
  EXPECT_EQ(script.shown, std::vector<std::string>{"Proceso finalizado"});
  EXPECT_EQ(program_.resultCode, 1);
  EXPECT_EQ(script.closes, 1) << "hosted, a completed run closes the window";
  EXPECT_TRUE(std::filesystem::exists(tables_ / "ASIGT.DBF"));

  std::filesystem::copy_file(sample / "SOLUC.DBF", tables_ / "SOLUC.DBF");
  script.answers = {std::nullopt};  // cancelled: the file chosen before serves again
  form->BImportar->click();
  EXPECT_EQ(script.shown.back(), "Proceso finalizado");
  EXPECT_TRUE(std::filesystem::exists(dir_ / "ResultadoVormoscentro.xml"));
}

TEST_F(MainFormTest, ErrorsEndInTheErrorReportAndTheWindowStaysOpen) {
  test::WriteFile(dir_ / "horas.xml",
                  "<centro><asignaturas><dasignatura nhoras=\"x\"/></asignaturas></centro>");
  auto form = Form({"exportar", "1A2B"});
  auto ui = std::make_unique<test::ScriptedUi>();
  ui->answers = {(dir_ / "horas.xml").string()};
  form->SetUserInterface(std::move(ui));
  form->show();
  auto seen = CollectNextBox();
  form->BExportar->click();
  EXPECT_EQ(*seen,
            (std::vector<QString>{"TransVormosSigad", "'x' no es un valor punto flotante válido.",
                                  "error", "Aceptar"}));
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(program_.resultCode, 0);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the normal cursor is back";
}

// Exportar from the window through Qt's own dialogs: `school` typed in the
// open dialog, then what the box that ends the run shows.
ShownBox ExportFromTheWindow(TMForm& form, const std::filesystem::path& school,
                             const std::filesystem::path& config) {
  form.SetUserInterface(std::make_unique<QtUserInterface>(
      &form, [] {}, RememberedFolder(config / "carpeta-xml")));
  form.show();
  auto shown = std::make_shared<ShownBox>();
  OnNextModal([school, shown](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(QString::fromStdString(school.string()));
    static_cast<QDialog*>(dialog)->accept();  // as the Open button does
    ReadNextBox(shown);
  });
  form.BExportar->click();
  return *shown;
}

TEST_F(MainFormTest, FinishedBoxHoldsTheReportAsDetailsThatCanBeCopied) {
  const auto school = test::DataDir() / ".." / ".." / "samples" / "centro.xml";
  std::filesystem::create_directory(dir_ / "otra");
  const std::string report = RunConversion(school, dir_ / "otra").Text();
  ASSERT_EQ(test::FirstLine(report), "ASIGNOMT: 42 filas");

  auto form = Form();
  const ShownBox shown = ExportFromTheWindow(*form, school, dir_ / "config");
  EXPECT_EQ(shown.text, "Proceso finalizado");
  ASSERT_EQ(shown.buttons.size(), 2u);
  EXPECT_EQ(shown.buttons[0], "Aceptar");
  EXPECT_NE(shown.buttons[1], "Show Details...") << "Qt's Spanish catalogue names it";
  EXPECT_NE(shown.buttons[1].find("detalles"), std::string::npos) << shown.buttons[1];
  EXPECT_TRUE(shown.folded);
  EXPECT_EQ(shown.details, report);
  EXPECT_TRUE(shown.selectable);
  EXPECT_EQ(shown.copied, report);
  EXPECT_TRUE(std::filesystem::exists(tables_ / "ASIGT.DBF"));
}

TEST_F(MainFormTest, FinishedBoxOfACleanSchoolIsThePlainBox) {
  test::WriteFile(dir_ / "limpio.xml", "<centro/>");
  auto form = Form();
  const ShownBox shown = ExportFromTheWindow(*form, dir_ / "limpio.xml", dir_ / "config");
  EXPECT_EQ(shown.text, "Proceso finalizado");
  EXPECT_EQ(shown.buttons, std::vector<std::string>{"Aceptar"});
  EXPECT_EQ(shown.details, "");
}

TEST_F(MainFormTest, OpenDialogAddsTheDefaultExtensionAndRemembersTheFile) {
  test::WriteFile(dir_ / "datos.xml", "<centro/>");
  QWidget window;
  RememberedFolder folders(dir_ / "config" / "carpeta-xml");
  QtUserInterface ui(
      &window, [] {}, folders);
  auto typeName = [&](const QString& name) {
    OnNextModal([name](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->windowTitle(), "Archivo XML");
      EXPECT_EQ(dialog->nameFilters(), QStringList{"*.xml"});
      EXPECT_EQ(dialog->defaultSuffix(), "xml");
      auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(edit, nullptr);
      if (!name.isEmpty()) edit->setText(name);
      static_cast<QDialog*>(dialog)->accept();  // as the Open button does
    });
  };
  typeName(QString::fromStdString((dir_ / "datos").string()));
  EXPECT_EQ(ui.PickXmlFile({}), (dir_ / "datos.xml").string());
  QFileDialog again;
  ui.ConfigureDialog(again);
  EXPECT_EQ(again.selectedFiles().value(0), QString::fromStdString((dir_ / "datos.xml").string()));

  // A later session starts in the folder of that file, and picks nothing.
  QtUserInterface later(
      &window, [] {}, folders);
  QFileDialog first;
  later.ConfigureDialog(first);
  EXPECT_EQ(first.directory().absolutePath(), QString::fromStdString(dir_.path().string()));
  EXPECT_EQ(first.selectedFiles().value(0), QString::fromStdString(dir_.path().string()));
}

// Texts of Qt's that its Spanish catalogue has been seen to leave in
// English, as whole words.
constexpr const char* kEnglishWords[] = {
    "Folder", "Drive",     "File", "document", "Look in", "File name", "Files of type",
    "Open",   "Cancel",    "Back", "Forward",  "Parent",  "Directory", "Create New Folder",
    "View",   "Name",      "Size", "Type",     "Date",    "Modified",  "Computer",
    "Recent", "Documents", "Home", "Places",   "Choose",
};

// Every text the dialog shows: captions, labels, buttons and their tips,
// list entries, column titles, and every cell of its file list.
QStringList DialogTexts(QFileDialog& dialog) {
  QStringList texts{dialog.windowTitle()};
  for (QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
  for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
    texts << button->text() << button->toolTip();
  }
  for (QComboBox* combo : dialog.findChildren<QComboBox*>()) {
    for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
  }
  for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>()) {
    QAbstractItemModel* model = view->model();
    if (!model) continue;
    for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
      texts << model->headerData(column, Qt::Horizontal).toString();
      for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        const QModelIndex cell = model->index(row, column, view->rootIndex());
        texts << cell.data().toString() << cell.data(Qt::ToolTipRole).toString();
      }
    }
  }
  return texts;
}

// Shows the dialog once its file list holds the folder it opens at: the
// list is read on a thread of Qt's, which tells when it has read a folder.
void ShowListed(QFileDialog& dialog) {
  auto* files = dialog.findChild<QFileSystemModel*>();
  ASSERT_NE(files, nullptr);
  const QDir folder = dialog.directory();
  QEventLoop listing;
  bool listed = false;
  // Connected before any event is handled, so the notice cannot come first.
  QObject::connect(files, &QFileSystemModel::directoryLoaded, &listing, [&](const QString& path) {
    if (QDir(path) != folder) return;  // another folder of the dialog's
    listed = true;
    listing.quit();
  });
  dialog.show();
  if (!listed) listing.exec();
  QApplication::processEvents();  // the list sorted and its columns sized
}

TEST_F(MainFormTest, OpenDialogIsInSpanishWithColumnsThatFit) {
  std::filesystem::create_directory(dir_ / "horarios");
  test::WriteFile(dir_ / "centro.xml", "<centro/>");
  RememberedFolder folders(dir_ / "config" / "carpeta-xml");
  folders.Remember(dir_ / "centro.xml");
  QWidget window;
  QtUserInterface ui(
      &window, [] {}, folders);
  QFileDialog dialog;
  ui.ConfigureDialog(dialog);
  ShowListed(dialog);

  auto* filter = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  ASSERT_NE(filter, nullptr);
  ASSERT_EQ(filter->count(), 1);
  EXPECT_EQ(filter->itemText(0), "*.xml");
  const QStringList texts = DialogTexts(dialog);
  EXPECT_TRUE(texts.contains(QStringLiteral("centro.xml")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Carpeta"))) << texts.join('|').toStdString();
  for (const char* word : kEnglishWords) {
    const QRegularExpression english(QStringLiteral("\\b%1\\b").arg(QString::fromLatin1(word)));
    for (const QString& text : texts) {
      EXPECT_FALSE(english.match(text).hasMatch()) << word << " in '" << text.toStdString() << "'";
    }
  }

  auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  ASSERT_NE(view, nullptr);
  for (int column = 0; column < view->header()->count(); ++column) {
    if (view->header()->isSectionHidden(column)) continue;
    EXPECT_GE(view->header()->sectionSize(column),
              static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column))
        << "column " << column;
    EXPECT_GE(view->header()->sectionSize(column), view->header()->sectionSizeHint(column))
        << "column " << column;
  }
  dialog.close();
}

TEST_F(MainFormTest, F1AndTheHelpButtonAskForHelp) {
  RegisterHelpViewers(help_.system, TRANSVORMOS_RECORDING_HHCTRL,
                      [this] { return help_.helpFile; });
  help_.helpFile = "SIGAD.chm";
  auto calls = [] {
    const platform::SharedLibrary library(TRANSVORMOS_RECORDING_HHCTRL);
    return std::string(library.Entry<const char*()>("RecordedHelpCalls")());
  };
  calls();
  auto form = Form();
  form->show();
  for (QWidget* control :
       {static_cast<QWidget*>(form->BExportar), static_cast<QWidget*>(form->Draw3D1)}) {
    control->setFocus();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(control, &f1);
  }
  form->Button1->click();
  const std::string file = (platform::ProgramDirectory() / "SIGAD.chm").string();
  EXPECT_EQ(calls(), "0|" + file + "|15|3\n0|" + file + "|15|3\n0|" + file + "|1|0\n");
  WithdrawHelpViewers(help_.system);
}

}  // namespace
}  // namespace tv
