#include "qt_user_interface.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QStyle>
#include <QTextEdit>
#include <QTreeView>
#include <algorithm>

#include "window_fonts.h"
#include "window_placement.h"

namespace tv {

int CaptionTextWidth(const QString& caption) {
  // Window systems draw captions larger and bolder than dialog text.
  QFont font = QApplication::font();
  font.setPixelSize(16);
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(caption);
}

namespace {

// The details unfold one report line to a line, as wide as the longest and
// as tall as twenty lines, within most of the screen; scroll bars for more.
// Returns their width, which the box takes from the start, so that it
// stays where it is placed when they unfold.
int FitTheDetails(QTextEdit& report, const QString& details) {
  report.setLineWrapMode(QTextEdit::NoWrap);
  const QFontMetrics metrics(report.font());
  const QStringList lines = details.split(QLatin1Char('\n'));
  int widest = 0;
  for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
  const QRect screen = QApplication::primaryScreen()->availableGeometry();
  const int margins = 2 * report.frameWidth() +
                      2 * static_cast<int>(report.document()->documentMargin()) +
                      report.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int width = std::min(widest + margins, screen.width() * 4 / 5);
  report.setMinimumWidth(width);
  const auto shown = static_cast<int>(std::min<qsizetype>(lines.size(), 20));
  report.setFixedHeight(std::min(shown * metrics.lineSpacing() + margins, screen.height() / 2));
  return width;
}

}  // namespace

void ShowMessageBox(QWidget* parent, const QString& text, bool error, const QString& details) {
  QMessageBox box(
      error ? QMessageBox::Critical : QMessageBox::NoIcon,
      QString::fromUtf8(kApplicationTitle.data(), static_cast<qsizetype>(kApplicationTitle.size())),
      text, QMessageBox::NoButton, parent);
  box.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
  if (!details.isEmpty()) box.setDetailedText(details);
  box.setFont(WindowFont(design::kWindowFont));
  int detailsWidth = 0;
  if (auto* report = box.findChild<QTextEdit*>()) detailsWidth = FitTheDetails(*report, details);
  // Qt sizes the box by its text; a row as wide as the caption needs keeps
  // the window system from cutting the caption short.
  auto* grid = static_cast<QGridLayout*>(box.layout());
  grid->addItem(new QSpacerItem(
                    std::max(CaptionedWidth(CaptionTextWidth(box.windowTitle())), detailsWidth), 0),
                grid->rowCount(), 0, 1, grid->columnCount());
  box.exec();
}

void QtErrorReport::ShowError(const std::string& text) {
  ShowMessageBox(parent_, QString::fromStdString(text), true);
}

void QtUserInterface::ConfigureDialog(QFileDialog& dialog) const {
  // Qt's own dialog, the same on every desktop, in Spanish.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setWindowTitle(QStringLiteral("Archivo XML"));
  // A filter without a description is shown as written.
  dialog.setNameFilter(QStringLiteral("*.xml"));
  dialog.setDefaultSuffix(QStringLiteral("xml"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // The dialog does not insist that the file exist: the run tests that.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setViewMode(QFileDialog::Detail);
  dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Abrir"));
  dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
  if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  }
  dialog.resize(720, 440);
  if (const auto& last = folders_.LastPicked()) {
    dialog.selectFile(QString::fromStdString(last->string()));
  } else {
    const std::filesystem::path start = folders_.StartFolder(
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString(),
        QDir::homePath().toStdString());
    dialog.setDirectory(QString::fromStdString(start.string()));
  }
}

std::optional<std::string> QtUserInterface::PickXmlFile(std::string_view instruction) {
  if (!instruction.empty()) ShowMessage(instruction, {});
  QFileDialog dialog(window_);
  ConfigureDialog(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const std::string picked = dialog.selectedFiles().front().toStdString();
  folders_.Remember(picked);
  return picked;
}

void QtUserInterface::ShowMessage(std::string_view message, std::string_view details) {
  QString text = QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
  ShowMessageBox(window_, text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")), false,
                 QString::fromUtf8(details.data(), static_cast<qsizetype>(details.size())));
}

void QtUserInterface::SetWaitCursor(bool on) {
  if (on) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void QtUserInterface::CloseMainWindow() { closeWindow_(); }

}  // namespace tv
