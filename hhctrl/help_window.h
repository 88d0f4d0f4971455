// The help window of one help file: its contents tree (and its index, when
// the file has one, and the full-text search "Buscar") beside the page view,
// under a toolbar with "Atrás", "Adelante" and "Inicio". Clicking a contents
// entry shows its page; the entry of the page shown stays selected as links
// are followed. The window deletes itself when closed.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QSplitter>
#include <QString>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "help_book.h"
#include "help_browser.h"
#include "help_search.h"
#include "topic_link.h"

namespace tv::help {

class HelpWindow : public QMainWindow {
 public:
  // The title is the file's own, else "Ayuda de TransVormosSigad".
  explicit HelpWindow(std::shared_ptr<const HelpBook> book);

  const HelpBook& book() const { return *book_; }

  void ShowTopic(const TopicLink& topic);
  // The file's default page ("Inicio").
  void ShowHome();
  void ShowContentsTab();
  // The index tab with `keyword` typed in its search field, which selects
  // the first entry that starts with it. Without an index, the contents.
  void ShowIndexTab(const QString& keyword);
  // The search tab with `words` typed in its field and the pages that hold
  // them listed, most matches first.
  void ShowSearchTab(const QString& words);
  // Shows, restores, raises and activates the window.
  void BringToFront();
  // Sizes the window to the screen and puts it beside `owner`, the window
  // that asked for help, without covering the owner's buttons where the
  // screen has room; with no owner, in the middle of the screen. The
  // contents get the width their titles need.
  void PlaceBeside(const QWidget* owner);

  HelpBrowser* browser() const { return browser_; }
  QTreeWidget* contentsTree() const { return contents_; }
  QListWidget* indexList() const { return index_; }
  QListWidget* searchResults() const { return search_results_; }

 private:
  void AddContents(QTreeWidgetItem* parent, const std::vector<SitemapEntry>& entries);
  void AddIndex(const std::vector<SitemapEntry>& entries, int depth);
  QWidget* BuildIndexPage();
  QWidget* BuildSearchPage();
  void ShowLocal(const QString& local);
  // Shows the page of an item of the index or of the search results, if any.
  void ShowItem(QListWidgetItem* item);
  void SelectIndexEntry(const QString& typed);
  // Selects the contents entry of the page shown, if it has one.
  void SyncContents(const QUrl& shown);

  std::shared_ptr<const HelpBook> book_;
  HelpBrowser* browser_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QTreeWidget* contents_ = nullptr;
  QWidget* index_page_ = nullptr;
  QLineEdit* index_search_ = nullptr;
  QListWidget* index_ = nullptr;
  QWidget* search_page_ = nullptr;
  QLineEdit* search_words_ = nullptr;
  QListWidget* search_results_ = nullptr;
  QLabel* search_count_ = nullptr;
  // Read on the first search.
  std::unique_ptr<HelpSearch> search_;
  // Contents entries by the folded path of their page, with and without
  // its anchor.
  std::map<std::string, QTreeWidgetItem*> items_by_key_;
};

}  // namespace tv::help
