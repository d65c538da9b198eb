#include "table/card_place.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "table/colors.h"

namespace morvane {

CardPlace::CardPlace(int index, QWidget* parent) : QWidget(parent), index_(index) {
  setFocusPolicy(Qt::NoFocus);
  // A place paints every one of its pixels, so that a new card repaints
  // the card alone and not the table beneath it.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CardPlace::ShowPicture(const CardPicture& picture) {
  if (picture.IsNull() || picture.id == picture_.id) return;
  picture_ = picture;
  update();
}

void CardPlace::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPixmap pixmap =
      picture_.IsNull() ? QPixmap() : CardPixmap(picture_, size(), devicePixelRatioF());
  // Without a picture the place shows the table's blue, as the table beneath
  // would; so does the edge that a fractional scale may leave uncovered.
  const qreal ratio = devicePixelRatioF();
  if (pixmap.isNull() || ratio != std::floor(ratio)) painter.fillRect(rect(), kWindowBlue);
  if (!pixmap.isNull()) painter.drawPixmap(QPointF(0, 0), pixmap);
}

void CardPlace::changeEvent(QEvent* event) {
  // A card looks the same enabled or not: no repaint when clicks open or close.
  if (event->type() == QEvent::EnabledChange) return;
  QWidget::changeEvent(event);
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
