#include "window_fonts.h"

#include <QStringList>

namespace tv {

QFont WindowFont(const design::Font& design) {
  QFont font;
  if (design.typeface == design::Typeface::Arial) {
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
  } else {
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
  }
  font.setPixelSize(design.pixels);
  font.setBold(design.bold);
  return font;
}

}  // namespace tv
