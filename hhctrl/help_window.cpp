#include "help_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

#include "case_folding.h"
#include "text_decoding.h"
#include "window_placement.h"

namespace tv::help {

using tv::FitInside;
using tv::ScreenRect;
using tv::ScreenSize;

namespace {

// What the items of the contents and the index carry.
constexpr int kLocalRole = Qt::UserRole;     // the entry's page, absolute
constexpr int kNameRole = Qt::UserRole + 1;  // an index entry's name, unindented

// Contents entries are found by page, and by page and anchor.
std::string PathKey(const TopicLink& link) { return FoldUtf8Case(link.path); }
std::string AnchorKey(const TopicLink& link) {
  return FoldUtf8Case(link.path) + "#" + link.fragment;
}

std::optional<TopicLink> LinkOf(const QTreeWidgetItem* item) {
  if (!item) return std::nullopt;
  return ResolveLink("/", item->data(0, kLocalRole).toString().toStdString());
}

// A new tab page whose first widgets are a line edit under its label; the
// page's layout, for the widgets that follow.
QVBoxLayout* NewEntryPage(QWidget*& page, QLineEdit*& entry, const QString& label) {
  page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  entry = new QLineEdit;
  auto* caption = new QLabel(label);
  caption->setBuddy(entry);
  layout->addWidget(caption);
  layout->addWidget(entry);
  return layout;
}

}  // namespace

HelpWindow::HelpWindow(std::shared_ptr<const HelpBook> book) : book_(std::move(book)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(book_->title().empty() ? QStringLiteral("Ayuda de TransVormosSigad")
                                        : QString::fromStdString(book_->title()));

  browser_ = new HelpBrowser(book_);
  contents_ = new QTreeWidget;
  contents_->setHeaderHidden(true);
  contents_->setColumnCount(1);
  AddContents(contents_->invisibleRootItem(), book_->contents());
  // Help files of this size read best fully open.
  contents_->expandAll();
  connect(contents_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { ShowLocal(item->data(0, kLocalRole).toString()); });
  connect(contents_, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { ShowLocal(item->data(0, kLocalRole).toString()); });

  tabs_ = new QTabWidget;
  tabs_->addTab(contents_, QStringLiteral("Contenido"));
  if (!book_->index().empty()) tabs_->addTab(BuildIndexPage(), QStringLiteral("\u00cdndice"));
  tabs_->addTab(BuildSearchPage(), QStringLiteral("Buscar"));
  // Choosing the search tab is choosing to type the words.
  connect(tabs_, &QTabWidget::currentChanged, this, [this] {
    if (tabs_->currentWidget() == search_page_) search_words_->setFocus();
  });

  splitter_ = new QSplitter;
  splitter_->addWidget(tabs_);
  splitter_->addWidget(browser_);
  splitter_->setStretchFactor(1, 1);
  setCentralWidget(splitter_);

  QToolBar* toolbar = addToolBar(QStringLiteral("Navegaci\u00f3n"));
  toolbar->setMovable(false);
  toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  QAction* back =
      toolbar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Atr\u00e1s"));
  back->setShortcut(QKeySequence::Back);
  back->setEnabled(false);
  connect(back, &QAction::triggered, browser_, &QTextBrowser::backward);
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
  QAction* forward = toolbar->addAction(style()->standardIcon(QStyle::SP_ArrowForward),
                                        QStringLiteral("Adelante"));
  forward->setShortcut(QKeySequence::Forward);
  forward->setEnabled(false);
  connect(forward, &QAction::triggered, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
  QAction* home =
      toolbar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("Inicio"));
  connect(home, &QAction::triggered, this, [this] { ShowHome(); });

  connect(browser_, &QTextBrowser::sourceChanged, this,
          [this](const QUrl& url) { SyncContents(url); });
  PlaceBeside(nullptr);
}

void HelpWindow::PlaceBeside(const QWidget* owner) {
  const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen->availableGeometry();
  const ScreenSize preferred{std::min(920, area.width() * 3 / 4),
                             std::min(660, area.height() * 17 / 20)};
  // The frame this window will get, judged by the owner's, or a usual one.
  const QMargins frame =
      owner && owner->isWindow() && owner->frameGeometry() != owner->geometry()
          ? QMargins(owner->geometry().left() - owner->frameGeometry().left(),
                     owner->geometry().top() - owner->frameGeometry().top(),
                     owner->frameGeometry().right() - owner->geometry().right(),
                     owner->frameGeometry().bottom() - owner->geometry().bottom())
          : QMargins(4, 28, 4, 4);
  ScreenRect placed;
  const ScreenRect screenArea{area.left(), area.top(), area.width(), area.height()};
  if (owner) {
    // Embedded in another program's window, the owner's place comes from the
    // window system rather than from its own geometry.
    const QRect ownerArea =
        QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size()).marginsAdded(frame);
    QRect buttons;
    for (const QAbstractButton* button : owner->findChildren<QAbstractButton*>()) {
      if (button->isVisible()) buttons |= QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
    }
    if (buttons.isNull()) buttons = ownerArea;
    placed =
        tv::PlaceBeside({ownerArea.left(), ownerArea.top(), ownerArea.width(), ownerArea.height()},
                        {buttons.left(), buttons.top(), buttons.width(), buttons.height()},
                        screenArea, preferred, {480, 320});
  } else {
    placed = FitInside(
        {area.left() + (area.width() - preferred.width) / 2,
         area.top() + (area.height() - preferred.height) / 2, preferred.width, preferred.height},
        screenArea);
  }
  move(placed.left, placed.top);
  resize(placed.width - frame.left() - frame.right(), placed.height - frame.top() - frame.bottom());
  // The contents as wide as their longest title needs, up to half the window.
  const int titles = static_cast<QAbstractItemView*>(contents_)->sizeHintForColumn(0) +
                     2 * contents_->frameWidth() +
                     contents_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
  const int contentsWidth = std::min(std::max(titles, 220), width() / 2);
  splitter_->setSizes({contentsWidth, width() - contentsWidth});
}

void HelpWindow::AddContents(QTreeWidgetItem* parent, const std::vector<SitemapEntry>& entries) {
  for (const SitemapEntry& entry : entries) {
    auto* item = new QTreeWidgetItem(parent);
    item->setText(0, QString::fromStdString(entry.name.empty() ? entry.local : entry.name));
    item->setData(0, kLocalRole, QString::fromStdString(entry.local));
    item->setIcon(0, style()->standardIcon(entry.children.empty() ? QStyle::SP_FileIcon
                                                                  : QStyle::SP_DirIcon));
    if (const std::optional<TopicLink> link = ResolveLink("/", entry.local)) {
      // The first entry of a page stands for it.
      items_by_key_.emplace(PathKey(*link), item);
      items_by_key_.emplace(AnchorKey(*link), item);
    }
    AddContents(item, entry.children);
  }
}

void HelpWindow::AddIndex(const std::vector<SitemapEntry>& entries, int depth) {
  for (const SitemapEntry& entry : entries) {
    // A keyword without a page of its own leads to its first sub-keyword's.
    const SitemapEntry* topic = entry.local.empty() ? FirstTopic(entry.children) : &entry;
    auto* item = new QListWidgetItem(QString(depth * 4, QLatin1Char(' ')) +
                                     QString::fromStdString(entry.name));
    item->setData(kNameRole, QString::fromStdString(entry.name));
    item->setData(kLocalRole, topic ? QString::fromStdString(topic->local) : QString());
    index_->addItem(item);
    AddIndex(entry.children, depth + 1);
  }
}

QWidget* HelpWindow::BuildIndexPage() {
  QVBoxLayout* layout =
      NewEntryPage(index_page_, index_search_, QStringLiteral("Escriba la palabra clave:"));
  index_ = new QListWidget;
  AddIndex(book_->index(), 0);
  auto* show = new QPushButton(QStringLiteral("Mostrar"));
  layout->addWidget(index_, 1);
  layout->addWidget(show, 0, Qt::AlignRight);

  auto show_current = [this] { ShowItem(index_->currentItem()); };
  connect(index_search_, &QLineEdit::textEdited, this,
          [this](const QString& typed) { SelectIndexEntry(typed); });
  connect(index_search_, &QLineEdit::returnPressed, this, show_current);
  connect(show, &QPushButton::clicked, this, show_current);
  connect(index_, &QListWidget::itemActivated, this, &HelpWindow::ShowItem);
  return index_page_;
}

QWidget* HelpWindow::BuildSearchPage() {
  QVBoxLayout* layout = NewEntryPage(search_page_, search_words_,
                                     QStringLiteral("Escriba la palabra que desea buscar:"));
  auto* list = new QPushButton(QStringLiteral("Mostrar temas"));
  search_count_ = new QLabel;
  search_results_ = new QListWidget;
  search_count_->setBuddy(search_results_);
  auto* show = new QPushButton(QStringLiteral("Mostrar"));
  layout->addWidget(list, 0, Qt::AlignRight);
  layout->addWidget(search_count_);
  layout->addWidget(search_results_, 1);
  layout->addWidget(show, 0, Qt::AlignRight);

  auto find = [this] { ShowSearchTab(search_words_->text()); };
  connect(search_words_, &QLineEdit::returnPressed, this, find);
  connect(list, &QPushButton::clicked, this, find);
  connect(show, &QPushButton::clicked, this, [this] { ShowItem(search_results_->currentItem()); });
  connect(search_results_, &QListWidget::itemActivated, this, &HelpWindow::ShowItem);
  return search_page_;
}

void HelpWindow::ShowItem(QListWidgetItem* item) {
  if (item) ShowLocal(item->data(kLocalRole).toString());
}

void HelpWindow::ShowSearchTab(const QString& words) {
  tabs_->setCurrentWidget(search_page_);
  if (search_words_->text() != words) search_words_->setText(words);
  if (!search_) search_ = std::make_unique<HelpSearch>(*book_);
  search_results_->clear();
  const std::vector<SearchHit> hits = search_->Find(words.toStdString());
  for (const SearchHit& hit : hits) {
    auto* item = new QListWidgetItem(QString::fromStdString(hit.title), search_results_);
    item->setData(kLocalRole, QString::fromStdString(hit.path));
  }
  search_count_->setText(
      hits.empty() ? QStringLiteral("No se ha encontrado ning\u00fan tema.")
                   : QStringLiteral("Seleccione el tema que desea mostrar (%1):").arg(hits.size()));
  if (!hits.empty()) search_results_->setCurrentRow(0);
}

void HelpWindow::SelectIndexEntry(const QString& typed) {
  const QString keyword = typed.trimmed();
  if (keyword.isEmpty()) return;
  for (int row = 0; row < index_->count(); ++row) {
    QListWidgetItem* item = index_->item(row);
    if (item->data(kNameRole).toString().startsWith(keyword, Qt::CaseInsensitive)) {
      index_->setCurrentItem(item);
      index_->scrollToItem(item, QAbstractItemView::PositionAtTop);
      return;
    }
  }
}

void HelpWindow::ShowLocal(const QString& local) {
  if (local.isEmpty()) return;
  if (const std::optional<TopicLink> link = ResolveLink("/", local.toStdString())) ShowTopic(*link);
}

void HelpWindow::ShowTopic(const TopicLink& topic) {
  if (!topic.path.empty()) browser_->ShowTopic(topic);
}

void HelpWindow::ShowHome() { ShowTopic(book_->default_topic()); }

void HelpWindow::ShowContentsTab() { tabs_->setCurrentWidget(contents_); }

void HelpWindow::ShowIndexTab(const QString& keyword) {
  if (!index_page_) {
    ShowContentsTab();
    return;
  }
  tabs_->setCurrentWidget(index_page_);
  index_search_->setText(keyword);
  SelectIndexEntry(keyword);
}

void HelpWindow::BringToFront() {
  if (isMinimized()) {
    showNormal();
  } else {
    show();
  }
  raise();
  activateWindow();
}

void HelpWindow::SyncContents(const QUrl& shown) {
  const std::optional<TopicLink> link =
      ResolveLink("/", shown.toString(QUrl::FullyEncoded).toStdString());
  if (!link) return;
  // The selected entry, when it is the page shown (the one just clicked,
  // say), stays selected even if another entry has the same page.
  const std::optional<TopicLink> selected = LinkOf(contents_->currentItem());
  if (selected && AnchorKey(*selected) == AnchorKey(*link)) return;
  auto found = items_by_key_.find(AnchorKey(*link));
  if (found == items_by_key_.end()) found = items_by_key_.find(PathKey(*link));
  if (found == items_by_key_.end()) return;
  contents_->setCurrentItem(found->second);
  contents_->scrollToItem(found->second);
}

}  // namespace tv::help
