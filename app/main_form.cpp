#include "main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

#include "glyphs.h"
#include "main_form_design.h"
#include "qt_user_interface.h"
#include "window_fonts.h"
#include "window_placement.h"

namespace tv {
namespace {

// Before the window system has framed the window, its frame is taken to be
// a usual caption bar and border.
constexpr QMargins kUsualFrame(4, 28, 4, 4);

QRect ToQt(design::Rect r) { return QRect(r.left, r.top, r.width, r.height); }
QColor ToQt(design::Rgb c) { return QColor(c.red, c.green, c.blue); }
QString ToQt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QIcon GlyphIcon(design::Glyph glyph) {
  switch (glyph) {
    case design::Glyph::CheckMark:
      return CheckMarkGlyph();
    case design::Glyph::Door:
      return CloseGlyph();
    case design::Glyph::None:
      break;
  }
  return QIcon();
}

}  // namespace

TMForm::TMForm(ProgramState& program, ApplicationHelp& help,
               const std::vector<std::string>& arguments, std::filesystem::path workDirectory,
               std::filesystem::path resultFile)
    : logic_(program, help, std::move(workDirectory), std::move(resultFile), *this,
             std::make_unique<QtUserInterface>(this, [this] { CloseForm(); })) {
  BuildComponents();
  logic_.FormCreate(arguments);
}

void TMForm::BuildComponents() {
  setObjectName(QStringLiteral("MForm"));
  setWindowTitle(ToQt(design::kCaption));
  // A fixed dialog border with the close box only.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(design::kClientWidth, design::kClientHeight);
  // The focus frame shows from the start where Enter and Space act.
  setAttribute(Qt::WA_KeyboardFocusChange);
  setWindowIcon(QIcon(ApplicationIcon()));
  setFont(WindowFont(design::kWindowFont));
  setAutoFillBackground(true);
  QPalette background = palette();
  background.setColor(QPalette::Window, background.color(QPalette::Button));
  setPalette(background);

  Widget(design::Component::MForm) = this;
  // Built bottom first, so that each panel lies above the ones after it.
  for (auto panel = std::rbegin(design::kPanels); panel != std::rend(design::kPanels); ++panel) {
    auto* widget =
        new GradientPanel(ToQt(panel->top), ToQt(panel->middle), ToQt(panel->bottom), this);
    widget->setGeometry(ToQt(panel->place));
    Widget(panel->name) = widget;
  }
  const QColor windowText = palette().color(QPalette::WindowText);
  for (const design::LabelDesign& design : design::kLabels) {
    auto* label = new QLabel(ToQt(design.text), Widget(design.panel));
    label->setGeometry(ToQt(design.place));
    label->setFont(WindowFont(design.font));
    label->setAttribute(Qt::WA_TranslucentBackground);  // the gradient shows through
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(design.wordWrap);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, design.colour ? ToQt(*design.colour) : windowText);
    label->setPalette(palette);
    Widget(design.name) = label;
  }
  QWidget* previous = nullptr;
  for (const design::ButtonDesign& design : design::kButtons) {
    auto* button =
        new QPushButton(GlyphIcon(design.glyph), ToQt(design.text), Widget(design.panel));
    button->setGeometry(ToQt(design.place));
    // Enter presses the button that has the focus, as Space does.
    button->setAutoDefault(true);
    if (previous) QWidget::setTabOrder(previous, button);
    previous = button;
    Widget(design.name) = button;
  }
  for (std::size_t i = 0; i < components_.size(); ++i) {
    const auto component = static_cast<design::Component>(i);
    components_[i]->setObjectName(ToQt(design::NameOf(component)));
    if (design::CarriesHelpContext(component)) {
      components_[i]->setProperty("helpContext", design::kHelpContext);
    }
  }
  using design::Component;
  Draw3D1 = static_cast<GradientPanel*>(Widget(Component::Draw3D1));
  Draw3D2 = static_cast<GradientPanel*>(Widget(Component::Draw3D2));
  Draw3D3 = static_cast<GradientPanel*>(Widget(Component::Draw3D3));
  Label1 = static_cast<QLabel*>(Widget(Component::Label1));
  Label3 = static_cast<QLabel*>(Widget(Component::Label3));
  Label4 = static_cast<QLabel*>(Widget(Component::Label4));
  BExportar = static_cast<QPushButton*>(Widget(Component::BExportar));
  BImportar = static_cast<QPushButton*>(Widget(Component::BImportar));
  BClose = static_cast<QPushButton*>(Widget(Component::BClose));
  Button1 = static_cast<QPushButton*>(Widget(Component::Button1));

  connect(BExportar, &QPushButton::clicked, this, [this] { BExportarClick(); });
  connect(BImportar, &QPushButton::clicked, this, [this] { BImportarClick(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(BClose, &QPushButton::clicked, this, [this] { CloseForm(); });
}

void TMForm::ShowError(const std::string& text) {
  ShowMessageBox(isVisible() ? this : nullptr, QString::fromStdString(text), true);
}

HostWindowState TMForm::WatchHost(std::uint32_t hostWindow) {
  hostWatch_ = std::make_unique<HostWatch>(hostWindow, *this, [this] { logic_.HostGone(); });
  const HostWindowState state = hostWatch_->state();
  if (state != HostWindowState::Present) hostWatch_.reset();
  return state;
}

// The window becomes a child of the host's window, at its top-left corner,
// without a border, keeping its size. On X11 the handle is a window id.
void TMForm::EmbedIn(std::uint32_t hostWindow) {
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  winId();  // the native window must exist before it can change parent
  windowHandle()->setParent(QWindow::fromWinId(static_cast<WId>(hostWindow)));
  move(0, 0);
}

void TMForm::ShowOnly(Startup::Panel direction) {
  Widget(design::OtherPanelOf(direction))->hide();
  QWidget* shown = Widget(design::PanelOf(direction));
  shown->setGeometry(rect());
  shown->raise();
  // The strip lies covered: its buttons take no focus.
  BClose->setFocusPolicy(Qt::NoFocus);
  Button1->setFocusPolicy(Qt::NoFocus);
}

void TMForm::PlaceOnScreen() {
  const QRect screenArea = screen()->availableGeometry();
  const QMargins frame = windowHandle() && !windowHandle()->frameMargins().isNull()
                             ? windowHandle()->frameMargins()
                             : kUsualFrame;
  const ScreenRect placed =
      FitInside({design::kStandAloneLeft, design::kStandAloneTop,
                 width() + frame.left() + frame.right(), height() + frame.top() + frame.bottom()},
                {screenArea.left(), screenArea.top(), screenArea.width(), screenArea.height()});
  move(placed.left, placed.top);
}

void TMForm::FocusFirstControl() {
  for (const design::ButtonDesign& design : design::kButtons) {
    QWidget* control = Widget(design.name);
    if ((control->focusPolicy() & Qt::TabFocus) && control->isVisibleTo(this)) {
      control->setFocus();
      return;
    }
  }
}

void TMForm::EndProgram() { QCoreApplication::exit(0); }

void TMForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_F1 || event->modifiers() != Qt::NoModifier) {
    QWidget::keyPressEvent(event);
    return;
  }
  int context = 0;
  for (QWidget* w = QApplication::focusWidget(); w && context == 0; w = w->parentWidget()) {
    context = w->property("helpContext").toInt();
  }
  if (context == 0) context = property("helpContext").toInt();
  logic_.HelpRequested(context);
}

bool TMForm::Embedded() const { return windowHandle() && !windowHandle()->isTopLevel(); }

void TMForm::CloseForm() {
  if (!Embedded()) {
    close();
    return;
  }
  // An embedded window is no top-level window of Qt's: closing it neither
  // runs the close event nor ends the event loop, so both happen here.
  logic_.FormClose();
  hide();
  QCoreApplication::exit(0);
}

void TMForm::closeEvent(QCloseEvent* event) {
  logic_.FormClose();
  event->accept();
}

}  // namespace tv
