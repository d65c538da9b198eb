#include "table/card_pictures.h"

#include <QFile>
#include <QImage>
#include <array>

#include "engine/card.h"
#include "shell/png_picture.h"

namespace morvane {
namespace {

int g_decoded = 0;

// The four-times master when the art has one, else the plain bitmap.
QString PictureFile(int id) {
  const QString name = id == kCardBackPicture
                           ? QStringLiteral("back")
                           : QStringLiteral("%1").arg(id, 2, 10, QLatin1Char('0'));
  for (const QString& file :
       {QStringLiteral(":/cards/%1@4x.png").arg(name), QStringLiteral(":/cards/%1.png").arg(name)})
    if (QFile::exists(file)) return file;
  return QString();
}

CardPicture IfItExists(int id) {
  return PictureFile(id).isEmpty() ? CardPicture{} : CardPicture{id};
}

}  // namespace

CardPicture CardBack() { return IfItExists(kCardBackPicture); }

CardPicture CardFace(int card) { return IsCard(card) ? IfItExists(card) : CardPicture{}; }

QImage DecodeScaled(const QString& file, QSize pixels) {
  ++g_decoded;
  return PngImage(file, pixels);
}

QPixmap CardPixmap(const CardPicture& picture, QSize size, qreal pixelRatio) {
  static std::array<QPixmap, 53> kept;  // by id, at the size last asked for
  if (picture.id < kCardBackPicture || picture.id > 52 || size.isEmpty()) return QPixmap();
  const QSize pixels = (QSizeF(size) * pixelRatio).toSize();
  QPixmap& pixmap = kept[picture.id];
  if (pixmap.isNull() || pixmap.size() != pixels || pixmap.devicePixelRatio() != pixelRatio) {
    pixmap = QPixmap::fromImage(DecodeScaled(PictureFile(picture.id), pixels));
    pixmap.setDevicePixelRatio(pixelRatio);
  }
  return pixmap;
}

int CardPicturesDecoded() { return g_decoded; }

}  // namespace morvane
