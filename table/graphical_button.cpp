#include "table/graphical_button.h"

#include <QPainter>

namespace morvane {

GraphicalButton::GraphicalButton(const QString& caption, const QColor& face, QWidget* parent)
    : QPushButton(caption, parent), face_(face) {}

void GraphicalButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect r = rect();
  const bool down = isDown();
  painter.fillRect(r, face_);

  // A two-pixel bevel: light above and left, dark below and right; the other
  // way round while pressed. A black outline marks the Default button.
  const QColor light = face_.lighter(175);
  const QColor shade = face_.darker(200);
  const QColor outerTopLeft = down ? Qt::black : light;
  const QColor outerBottomRight = down ? light : Qt::black;
  const QColor innerTopLeft = down ? shade : face_.lighter(130);
  const QColor innerBottomRight = down ? face_ : shade;
  auto bevel = [&painter](QRect b, const QColor& topLeft, const QColor& bottomRight) {
    painter.fillRect(b.left(), b.top(), b.width(), 1, topLeft);
    painter.fillRect(b.left(), b.top(), 1, b.height(), topLeft);
    painter.fillRect(b.left(), b.bottom(), b.width(), 1, bottomRight);
    painter.fillRect(b.right(), b.top(), 1, b.height(), bottomRight);
  };
  QRect face = r;
  if (isDefault() || hasFocus()) {
    bevel(face, Qt::black, Qt::black);
    face.adjust(1, 1, -1, -1);
  }
  bevel(face, outerTopLeft, outerBottomRight);
  bevel(face.adjusted(1, 1, -1, -1), innerTopLeft, innerBottomRight);

  QRect caption = face.adjusted(2, 2, -2, -2);
  if (down) caption.translate(1, 1);
  painter.setFont(font());
  if (isEnabled()) {
    painter.setPen(Qt::white);
    painter.drawText(caption, Qt::AlignCenter, text());
  } else {
    // Engraved: a light copy one pixel down and right under a dark caption.
    painter.setPen(face_.lighter(160));
    painter.drawText(caption.translated(1, 1), Qt::AlignCenter, text());
    painter.setPen(face_.darker(170));
    painter.drawText(caption, Qt::AlignCenter, text());
  }

  if (hasFocus()) {
    QPen dotted(QColor(255, 255, 255, 200), 1, Qt::DotLine);
    painter.setPen(dotted);
    painter.drawRect(face.adjusted(4, 4, -5, -5));
  }
}

}  // namespace morvane
