#include "table/card_pictures.h"

#include <QPixmapCache>
#include <QString>

#include "engine/card.h"

namespace morvane {
namespace {

int g_decoded = 0;

// The master when there is one, shown at a quarter of its size; otherwise
// the plain 71 x 96 bitmap.
QPixmap Load(const QString& name) {
  const QString key = QStringLiteral("morvane-card-") + name;
  QPixmap pixmap;
  if (QPixmapCache::find(key, &pixmap)) return pixmap;
  ++g_decoded;
  if (pixmap.load(QStringLiteral(":/cards/%1@4x.png").arg(name))) {
    pixmap.setDevicePixelRatio(4.0);
  } else if (!pixmap.load(QStringLiteral(":/cards/%1.png").arg(name))) {
    return QPixmap();
  }
  QPixmapCache::insert(key, pixmap);
  return pixmap;
}

}  // namespace

int CardPicturesDecoded() { return g_decoded; }

CardPicture CardBack() {
  QPixmap pixmap = Load(QStringLiteral("back"));
  return pixmap.isNull() ? CardPicture{} : CardPicture{kCardBackPicture, pixmap};
}

CardPicture CardFace(int card) {
  if (!IsCard(card)) return {};
  QPixmap pixmap = Load(QStringLiteral("%1").arg(card, 2, 10, QLatin1Char('0')));
  return pixmap.isNull() ? CardPicture{} : CardPicture{card, pixmap};
}

}  // namespace morvane
