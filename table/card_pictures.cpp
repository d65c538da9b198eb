#include "table/card_pictures.h"

#include <QFile>
#include <QImage>
#include <array>
#include <atomic>
#include <future>
#include <optional>
#include <utility>

#include "engine/card.h"
#include "shell/png_picture.h"

namespace morvane {
namespace {

std::atomic<int> g_decoded = 0;

// The pictures decoded ahead of their first showing, for one size.
struct Ahead {
  QSize pixels;
  std::future<std::array<QImage, 53>> decoding;
  std::array<QImage, 53> images;  // taken out as each is first shown
  bool done = false;
};
Ahead g_ahead;

// The four-times master when the art has one, else the plain bitmap. The
// pictures are compiled in, so each is looked up once.
QString PictureFile(int id) {
  static std::array<std::optional<QString>, 53> found;
  std::optional<QString>& file = found[id];
  if (file) return *file;
  const QString name = id == kCardBackPicture
                           ? QStringLiteral("back")
                           : QStringLiteral("%1").arg(id, 2, 10, QLatin1Char('0'));
  file = QString();
  for (const QString& candidate :
       {QStringLiteral(":/cards/%1@4x.png").arg(name), QStringLiteral(":/cards/%1.png").arg(name)})
    if (QFile::exists(candidate)) {
      file = candidate;
      break;
    }
  return *file;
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

void DecodeCardPicturesAhead(QSize size, qreal pixelRatio) {
  const QSize pixels = (QSizeF(size) * pixelRatio).toSize();
  if (size.isEmpty() || (g_ahead.pixels == pixels && (g_ahead.done || g_ahead.decoding.valid())))
    return;
  std::array<QString, 53> files;
  for (int id = kCardBackPicture; id <= 52; ++id) files[id] = PictureFile(id);
  if (g_ahead.decoding.valid()) g_ahead.decoding.wait();
  g_ahead = Ahead{};
  g_ahead.pixels = pixels;
  g_ahead.decoding = std::async(std::launch::async, [files, pixels] {
    std::array<QImage, 53> images;
    for (size_t id = 0; id < files.size(); ++id)
      if (!files[id].isEmpty()) images[id] = DecodeScaled(files[id], pixels);
    return images;
  });
}

namespace {

// The picture decoded ahead at that size, once; null when there is none.
QImage TakeDecodedAhead(int id, QSize pixels) {
  if (g_ahead.pixels != pixels) return QImage();
  if (!g_ahead.done && g_ahead.decoding.valid()) {
    g_ahead.images = g_ahead.decoding.get();
    g_ahead.done = true;
  }
  return std::exchange(g_ahead.images[id], QImage());
}

}  // namespace

QPixmap CardPixmap(const CardPicture& picture, QSize size, qreal pixelRatio) {
  static std::array<QPixmap, 53> kept;  // by id, at the size last asked for
  if (picture.id < kCardBackPicture || picture.id > 52 || size.isEmpty()) return QPixmap();
  const QSize pixels = (QSizeF(size) * pixelRatio).toSize();
  QPixmap& pixmap = kept[picture.id];
  if (pixmap.isNull() || pixmap.size() != pixels || pixmap.devicePixelRatio() != pixelRatio) {
    QImage image = TakeDecodedAhead(picture.id, pixels);
    if (image.isNull()) image = DecodeScaled(PictureFile(picture.id), pixels);
    pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(pixelRatio);
  }
  return pixmap;
}

int CardPicturesDecoded() { return g_decoded; }

}  // namespace morvane
