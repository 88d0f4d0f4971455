// The Windows edition's icons, kept in win32/pictures/ because Qt is not
// there to draw them when it is built, are the pictures the program draws
// now, at every size they hold: a change to the drawing that was not drawn
// again for Windows (make_icon --windows) shows here.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <cstdlib>

#include "glyphs.h"

namespace tv {
namespace {

// How far two pictures of the same size lie apart: the mean difference of
// their channels, from 0 to 255. Antialiasing may vary a little between Qt
// versions; a different drawing lies far apart.
double MeanDifference(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_ARGB32);
  const QImage y = b.convertToFormat(QImage::Format_ARGB32);
  double sum = 0;
  for (int row = 0; row < x.height(); ++row) {
    for (int column = 0; column < x.width(); ++column) {
      const QRgb p = x.pixel(column, row), q = y.pixel(column, row);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
             std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
    }
  }
  return sum / (4.0 * x.width() * x.height());
}

TEST(WindowsPicturesTest, IconsAreThePicturesTheProgramDraws) {
  const std::pair<const char*, QPixmap (*)(int)> icons[] = {
      {"transvormos-sigad.ico", [](int size) { return ApplicationIcon(size); }},
      {"aceptar.ico", CheckMarkPicture},
      {"salir.ico", DoorPicture},
  };
  for (const auto& [file, picture] : icons) {
    QImageReader reader(QStringLiteral(TRANSVORMOS_WINDOWS_PICTURES "/") + file);
    ASSERT_GE(reader.imageCount(), 1) << file;
    for (int n = 0; n < reader.imageCount(); ++n) {
      ASSERT_TRUE(reader.jumpToImage(n));
      const QImage kept = reader.read();
      ASSERT_FALSE(kept.isNull()) << file << " #" << n;
      ASSERT_EQ(kept.width(), kept.height()) << file;
      const QImage drawn = picture(kept.width()).toImage();
      EXPECT_LE(MeanDifference(kept, drawn), 4.0) << file << " at " << kept.width() << " px";
    }
  }
}

}  // namespace
}  // namespace tv
