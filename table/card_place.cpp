#include "table/card_place.h"

#include <QMouseEvent>
#include <QPainter>

namespace morvane {

QPixmap StretchedForPlace(const QPixmap& picture, QSize place, qreal pixelRatio) {
  if (picture.isNull() || place.isEmpty()) return QPixmap();
  const QSize pixels = (QSizeF(place) * pixelRatio).toSize();
  QPixmap scaled = picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  scaled.setDevicePixelRatio(pixelRatio);
  return scaled;
}

CardPlace::CardPlace(int index, QWidget* parent) : QWidget(parent), index_(index) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void CardPlace::ShowPicture(const CardPicture& picture) {
  if (picture.IsNull()) return;
  if (picture.id == picture_.id && picture.pixmap.cacheKey() == picture_.pixmap.cacheKey()) return;
  picture_ = picture;
  drawn_ = QPixmap();
  update();
}

void CardPlace::paintEvent(QPaintEvent*) {
  if (picture_.IsNull()) return;
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = (QSizeF(size()) * ratio).toSize();
  if (drawn_.isNull() || drawn_.size() != pixels || drawn_.devicePixelRatio() != ratio)
    drawn_ = StretchedForPlace(picture_.pixmap, size(), ratio);
  QPainter painter(this);
  painter.drawPixmap(QPointF(0, 0), drawn_);
}

void CardPlace::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
}

void CardPlace::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click && isEnabled()) emit Click(index_);
}

}  // namespace morvane
