/*
 * Paints a plain colour and an optional picture over it.
 */
#include "table/table_surface.h"

#include <QPaintEvent>
#include <QPainter>

#include "table/colors.h"

namespace morvane {

TableSurface::TableSurface(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TableSurface::SetBackgroundPicture(const QPixmap& picture) {
  picture_ = picture;
  update();
}

void TableSurface::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // The fill must cover the whole exposed rectangle, since WA_OpaquePaintEvent stops Qt erasing it
  // first.
  painter.fillRect(event->rect(), kWindowBlue);
  if (!picture_.isNull()) painter.drawPixmap(0, 0, picture_);
}

}  // namespace morvane
