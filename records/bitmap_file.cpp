#include "records/bitmap_file.h"

#include <QBuffer>
#include <stdexcept>

#include "records/whole_file.h"

namespace morvane {
namespace {

constexpr int kDotsPerMetre = 2834;  // 72 dots per inch

}  // namespace

QByteArray EncodeBitmap24(const QImage& image) {
  // Qt writes a 32-bit picture as a 24-bit bitmap, with the picture's own
  // dots per metre in the header.
  QImage picture = image.convertToFormat(QImage::Format_RGB32);
  picture.setDotsPerMeterX(kDotsPerMetre);
  picture.setDotsPerMeterY(kDotsPerMetre);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!picture.save(&buffer, "BMP")) throw std::runtime_error("Cannot encode the bitmap");
  return bytes;
}

void WriteBitmapFile(const QString& path, const QImage& image) {
  WriteWholeFile(path, EncodeBitmap24(image));
}

}  // namespace morvane
