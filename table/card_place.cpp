#include "table/card_place.h"

#include <QMouseEvent>
#include <QPainter>

namespace morvane {

CardPlace::CardPlace(int index, QWidget* parent) : QWidget(parent), index_(index) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void CardPlace::ShowPicture(const CardPicture& picture) {
  if (picture.IsNull() || picture.id == picture_.id) return;
  picture_ = picture;
  update();
}

void CardPlace::paintEvent(QPaintEvent*) {
  if (picture_.IsNull()) return;
  const QPixmap pixmap = CardPixmap(picture_, size(), devicePixelRatioF());
  QPainter painter(this);
  painter.drawPixmap(QPointF(0, 0), pixmap);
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
