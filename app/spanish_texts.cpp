#include "spanish_texts.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <map>
#include <utility>

namespace tv {
namespace {

// The texts Qt's Spanish catalogue leaves in English, by context and text.
class MissingTexts : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                    int /*n*/) const override {
    static const std::map<std::pair<QString, QString>, QString> kTexts = {
        {{"QAbstractFileIconProvider", "Folder"}, "Carpeta"},
        {{"QAbstractFileIconProvider", "Drive"}, "Unidad"},
    };
    const auto found = kTexts.find({QString::fromLatin1(context), QString::fromUtf8(source)});
    return found == kTexts.end() ? QString() : found->second;
  }
};

}  // namespace

void InstallSpanishTexts(QCoreApplication& application) {
  const QLocale spanish(QLocale::Spanish, QLocale::Spain);
  QLocale::setDefault(spanish);
  auto* catalogue = new QTranslator(&application);
  if (catalogue->load(spanish, QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(catalogue);
  }
  // Installed last, so asked first.
  QCoreApplication::installTranslator(new MissingTexts(&application));
}

}  // namespace tv
