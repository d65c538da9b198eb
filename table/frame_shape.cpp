#include "table/frame_shape.h"

#include <QPainter>

namespace morvane {

FrameShape::FrameShape(const QColor& color, int borderWidth, QWidget* parent)
    : QWidget(parent), color_(color), borderWidth_(borderWidth) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void FrameShape::paintEvent(QPaintEvent*) {
  // The border lies inside the frame's own rectangle, as four solid bands.
  QPainter painter(this);
  const int w = width(), h = height(), b = borderWidth_;
  painter.fillRect(0, 0, w, b, color_);
  painter.fillRect(0, h - b, w, b, color_);
  painter.fillRect(0, b, b, h - 2 * b, color_);
  painter.fillRect(w - b, b, b, h - 2 * b, color_);
}

}  // namespace morvane
