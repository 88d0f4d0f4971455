// Draws the program's pictures into files at build time, from the same
// drawing the window uses:
//   make_icon ICON.png          the application icon, for the desktop entry
//   make_icon --windows FOLDER  the Windows edition's icons (.ico): the
//                               application icon and the buttons' glyphs
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cstring>
#include <vector>

#include "glyphs.h"

namespace {

// An icon file holding `images`, each as 32-bit BGRA with its transparency
// mask, the form every Windows reads:
//   ICONDIR       6 bytes   reserved 0, type 1 (icon), image count
//   ICONDIRENTRY  16 bytes  each: width, height (0 for 256), colours 0,
//                           reserved 0, planes 1, bits 32, size, offset
//   image data    each: BITMAPINFOHEADER (40 bytes, height doubled for the
//                 mask), the pixels bottom row first, then the 1-bit mask
//                 (rows padded to 32 bits), set where a pixel is transparent.
// All numbers little-endian.
QByteArray IconFile(const std::vector<QImage>& images) {
  QByteArray file;
  auto put = [&file](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) file.append(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  put(0, 2);
  put(1, 2);
  put(static_cast<std::uint32_t>(images.size()), 2);
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
  std::vector<std::uint32_t> sizes;
  for (const QImage& image : images) {
    const auto maskRow = static_cast<std::uint32_t>((image.width() + 31) / 32 * 4);
    sizes.push_back(40 + static_cast<std::uint32_t>(image.width() * image.height() * 4) +
                    maskRow * static_cast<std::uint32_t>(image.height()));
    put(image.width() == 256 ? 0 : static_cast<std::uint32_t>(image.width()), 1);
    put(image.height() == 256 ? 0 : static_cast<std::uint32_t>(image.height()), 1);
    put(0, 1);
    put(0, 1);
    put(1, 2);
    put(32, 2);
    put(sizes.back(), 4);
    put(offset, 4);
    offset += sizes.back();
  }
  for (std::size_t n = 0; n < images.size(); ++n) {
    const QImage image = images[n].convertToFormat(QImage::Format_ARGB32);
    const int width = image.width(), height = image.height();
    put(40, 4);
    put(static_cast<std::uint32_t>(width), 4);
    put(static_cast<std::uint32_t>(2 * height), 4);
    put(1, 2);
    put(32, 2);
    put(0, 4);  // no compression
    put(sizes[n] - 40, 4);
    for (int i = 0; i < 4; ++i) put(0, 4);  // resolution and palette: none
    for (int y = height - 1; y >= 0; --y) {
      for (int x = 0; x < width; ++x) put(image.pixel(x, y), 4);  // 0xAARRGGBB: B G R A
    }
    const int maskRow = (width + 31) / 32 * 4;
    for (int y = height - 1; y >= 0; --y) {
      QByteArray row(maskRow, '\0');
      for (int x = 0; x < width; ++x) {
        if (qAlpha(image.pixel(x, y)) == 0)
          row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
      }
      file.append(row);
    }
  }
  return file;
}

bool WriteIcon(const QString& file, QPixmap (*picture)(int), std::initializer_list<int> sizes) {
  std::vector<QImage> images;
  for (const int size : sizes) images.push_back(picture(size).toImage());
  QFile out(file);
  return out.open(QIODevice::WriteOnly) && out.write(IconFile(images)) >= 0 && out.flush();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  if (argc == 3 && std::strcmp(argv[1], "--windows") == 0) {
    const QString folder = QString::fromLocal8Bit(argv[2]) + "/";
    const bool written =
        WriteIcon(folder + "transvormos-sigad.ico",
                  [](int size) { return tv::ApplicationIcon(size); },
                  {16, 20, 24, 32, 40, 48, 64, 96, 128}) &&
        WriteIcon(folder + "aceptar.ico", tv::CheckMarkPicture, {16, 20, 24, 28, 32, 40, 48}) &&
        WriteIcon(folder + "salir.ico", tv::DoorPicture, {16, 20, 24, 28, 32, 40, 48});
    return written ? 0 : 1;
  }
  return argc == 2 && tv::ApplicationIcon().save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
