// The help window on Qt's offscreen platform, driven through HtmlHelpA as
// the program drives it (linked in, not loaded with dlopen).
#include "help_window.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sample_help.h"
#include "test_support.h"

extern "C" void* HtmlHelpA(void* ownerWindow, const char* file, unsigned int command,
                           std::uintptr_t data);

namespace tv::help {
namespace {

HelpWindow* Call(const std::string& file, unsigned command, std::uintptr_t data) {
  return dynamic_cast<HelpWindow*>(
      static_cast<QWidget*>(HtmlHelpA(nullptr, file.c_str(), command, data)));
}

// The names of the images the page shown refers to.
QStringList ImagesOf(const QTextDocument& document) {
  QStringList names;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      if (format.isImageFormat()) names << format.toImageFormat().name();
    }
  }
  return names;
}

class ChmHelpWindow : public ::testing::Test {
 protected:
  void TearDown() override { HtmlHelpA(nullptr, nullptr, 18, 0); }
  const std::string chm_ = test::SharedSampleHelp().string();
};

TEST_F(ChmHelpWindow, ContextShowsItsPageWithImageAndContentsEntry) {
  HelpWindow* window = Call(chm_, 15, 3);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Ayuda de exportaci\u00f3n"));
  EXPECT_EQ(window->browser()->CurrentPath(), "/tablas.htm");
  const QTextDocument& page = *window->browser()->document();
  EXPECT_TRUE(page.toPlainText().contains(QString::fromUtf8("Las \u00e1reas y las aulas.")))
      << page.toPlainText().toStdString();

  const QStringList images = ImagesOf(page);
  ASSERT_EQ(images.size(), 1);
  // What the layout loaded and kept for the page's image.
  const QVariant image = page.resource(QTextDocument::ImageResource, QUrl(images[0]));
  EXPECT_EQ(image.userType() == QMetaType::QByteArray ? QImage::fromData(image.toByteArray()).size()
                                                      : qvariant_cast<QImage>(image).size(),
            QSize(4, 3));
  // The style sheet the page links (without a type) is applied.
  EXPECT_EQ(page.begin().charFormat().foreground().color(), QColor("#204080"));

  ASSERT_NE(window->contentsTree()->currentItem(), nullptr);
  EXPECT_EQ(window->contentsTree()->currentItem()->text(0),
            QString::fromUtf8("Tablas y \u00e1reas"));
  EXPECT_EQ(window->contentsTree()->topLevelItemCount(), 2);
}

TEST_F(ChmHelpWindow, OneWindowPerFileFollowingLinksAndCommands) {
  HelpWindow* window = Call(chm_, 1, 0);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->browser()->CurrentPath(), "/inicio.htm");
  EXPECT_TRUE(window->browser()->toPlainText().contains(QString::fromUtf8("Pasos b\u00e1sicos")));

  EXPECT_EQ(Call(chm_ + "::/sub/detalle.htm#final", 0, 0), window);
  EXPECT_EQ(window->browser()->CurrentPath(), "/sub/detalle.htm");
  EXPECT_TRUE(window->browser()->toPlainText().contains(QString::fromUtf8("exportaci\u00f3n")));
  EXPECT_EQ(ImagesOf(*window->browser()->document()).size(), 1);

  // A relative link as a click on it hands it over.
  emit window->browser()->anchorClicked(
      window->browser()->source().resolved(QUrl("../tablas.htm")));
  EXPECT_EQ(window->browser()->CurrentPath(), "/tablas.htm");
  window->browser()->backward();
  EXPECT_EQ(window->browser()->CurrentPath(), "/sub/detalle.htm");
  window->browser()->setSource(QUrl("ms-its:ayuda.chm::/inicio.htm"));
  EXPECT_EQ(window->browser()->CurrentPath(), "/inicio.htm");

  const std::string keyword = "DETALLE";
  EXPECT_EQ(Call(chm_, 2, reinterpret_cast<std::uintptr_t>(keyword.c_str())), window);
  EXPECT_EQ(window->browser()->CurrentPath(), "/sub/detalle.htm");
  ASSERT_NE(window->indexList()->currentItem(), nullptr);
  EXPECT_TRUE(window->indexList()->currentItem()->text().contains("Detalle de la"));

  // What the file lacks shows its default page.
  EXPECT_EQ(Call(chm_, 15, 999), window);
  EXPECT_EQ(window->browser()->CurrentPath(), "/inicio.htm");
  Call(chm_ + "::/tablas.htm", 0, 0);
  const std::string unknown = "zzz";
  EXPECT_EQ(Call(chm_, 2, reinterpret_cast<std::uintptr_t>(unknown.c_str())), window);
  EXPECT_EQ(window->browser()->CurrentPath(), "/inicio.htm");
  Call(chm_ + "::/tablas.htm", 0, 0);
  EXPECT_EQ(Call(chm_ + "::/nada.htm", 0, 0), window);
  EXPECT_EQ(window->browser()->CurrentPath(), "/inicio.htm");
}

TEST_F(ChmHelpWindow, BadCallsShowNothingAndCloseAllClosesEverything) {
  const test::TempDir folder;
  test::WriteFile(folder / "texto.chm", "no es un archivo de ayuda");
  const qsizetype before = QApplication::topLevelWidgets().size();
  EXPECT_EQ(HtmlHelpA(nullptr, (folder / "falta.chm").c_str(), 15, 3), nullptr);
  EXPECT_EQ(HtmlHelpA(nullptr, (folder / "texto.chm").c_str(), 1, 0), nullptr);
  EXPECT_EQ(HtmlHelpA(nullptr, chm_.c_str(), 99, 0), nullptr);
  EXPECT_EQ(HtmlHelpA(nullptr, nullptr, 1, 0), nullptr);
  EXPECT_EQ(HtmlHelpA(nullptr, "", 15, 3), nullptr);
  EXPECT_EQ(QApplication::topLevelWidgets().size(), before);

  // The same file under another name is the same window.
  std::filesystem::create_symlink(chm_, folder / "enlace.chm");
  const QPointer<HelpWindow> first = Call(chm_, 15, 3);
  EXPECT_EQ(Call((folder / "enlace.chm").string(), 1, 0), first.data());
  const std::string copy = (folder / "copia.chm").string();
  std::filesystem::copy_file(chm_, copy);
  const QPointer<HelpWindow> second = Call(copy, 1, 0);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.data(), second.data());

  EXPECT_EQ(HtmlHelpA(nullptr, nullptr, 18, 0), nullptr);
  EXPECT_TRUE(first.isNull());
  EXPECT_TRUE(second.isNull());
}

// The help opens beside the window that asks for it, clear of its buttons,
// on the 1280x1024 screen of these tests.
TEST_F(ChmHelpWindow, OpensBesideTheAskingWindowClearOfItsButtons) {
  QWidget owner;
  owner.setFixedSize(632, 266);
  auto* accept = new QPushButton(QStringLiteral("Aceptar"), &owner);
  accept->setGeometry(96, 120, 89, 25);
  auto* quit = new QPushButton(QStringLiteral("Salir"), &owner);
  quit->setGeometry(256, 200, 89, 25);
  owner.move(194, 167);
  owner.show();
  owner.activateWindow();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), &owner);

  HelpWindow* window = Call(chm_, 15, 3);
  ASSERT_NE(window, nullptr);
  const QRect help = window->frameGeometry();
  const QRect screen = window->screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(help))
      << help.x() << "," << help.y() << " " << help.width() << "x" << help.height();
  for (const QPushButton* button : {accept, quit}) {
    EXPECT_FALSE(help.intersects(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())))
        << button->text().toStdString();
  }
  EXPECT_GE(help.width(), 480);
  EXPECT_GE(help.height(), 320);
  // The contents are as wide as their titles.
  QTreeWidget* tree = window->contentsTree();
  EXPECT_GE(tree->viewport()->width(), static_cast<QAbstractItemView*>(tree)->sizeHintForColumn(0));
}

// The program's own help, as the build compiles it.
class ProgramHelpWindow : public ::testing::Test {
 protected:
  void TearDown() override { HtmlHelpA(nullptr, nullptr, 18, 0); }
  const std::string chm_ = TRANSVORMOS_PROGRAM_HELP;
};

TEST_F(ProgramHelpWindow, PagesRenderAsTheirStyleSheetMeans) {
  HelpWindow* window = Call(chm_, 15, 3);
  ASSERT_NE(window, nullptr);
  HelpBrowser* browser = window->browser();
  ASSERT_EQ(browser->CurrentPath(), "/index.htm");
  QApplication::processEvents();
  const QImage page = browser->viewport()->grab().toImage();
  // From the top of the page to the navigation bar's links, the header's
  // and the bar's backgrounds leave no white stripe.
  const QTextCursor link = browser->document()->find(QStringLiteral("Uso desde Vormelan"));
  ASSERT_FALSE(link.isNull());
  const int barBottom = browser->cursorRect(link).bottom();
  ASSERT_GT(barBottom, 60);
  for (int y = 0; y <= barBottom; ++y) {
    EXPECT_NE(page.pixelColor(page.width() - 20, y), QColor(Qt::white)) << "row " << y;
  }
  // The links are parted by more than a space.
  EXPECT_TRUE(
      link.block().text().simplified().contains(QString::fromUtf8("Inicio \u00b7 De SIGAD")))
      << link.block().text().toStdString();
  // The window's picture takes its own height and little more.
  for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      if (!format.isImageFormat() || !format.toImageFormat().name().contains("ventana")) continue;
      const QRectF box = browser->document()->documentLayout()->blockBoundingRect(block);
      EXPECT_LE(box.height(), format.toImageFormat().height() + 24)
          << "blank space after the picture";
    }
  }
  // Every page fits the width of the view beside the contents.
  for (const char* other :
       {"index", "exportar", "importar", "tablas", "informe", "mensajes", "alojado"}) {
    Call(chm_ + "::/" + other + ".htm", 0, 0);
    QApplication::processEvents();
    EXPECT_EQ(browser->horizontalScrollBar()->maximum(), 0)
        << other << ": " << browser->document()->size().width() << " for "
        << browser->viewport()->width();
  }
}

TEST_F(ProgramHelpWindow, SearchTabFindsPagesByTheirWords) {
  HelpWindow* window = Call(chm_, 1, 0);
  ASSERT_NE(window, nullptr);
  window->ShowSearchTab(QStringLiteral("codigo"));
  QListWidget* results = window->searchResults();
  QStringList titles;
  for (int row = 0; row < results->count(); ++row) titles << results->item(row)->text();
  EXPECT_EQ(titles.value(0), "De SIGAD a Vormelan") << titles.join('|').toStdString();
  EXPECT_TRUE(titles.contains("Las tablas de trabajo")) << titles.join('|').toStdString();
  emit results->itemActivated(results->item(0));
  EXPECT_EQ(window->browser()->CurrentPath(), "/exportar.htm");

  window->ShowSearchTab(QStringLiteral("Vormelan.ini transformado"));
  ASSERT_GE(results->count(), 1);
  EXPECT_EQ(results->item(0)->text(), "Uso desde Vormelan y sin ventana");
  window->ShowSearchTab(QStringLiteral("palabrainexistente"));
  EXPECT_EQ(results->count(), 0);
}

}  // namespace
}  // namespace tv::help

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  std::setlocale(LC_ALL, "C");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
