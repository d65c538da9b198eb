// The back: a deep blue lattice with gold knots inside a white margin and a
// gold rule, and a small medallion in the middle.
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "card_face.h"
#include "suits.h"

namespace art {

namespace {
const QColor kNavy(0x10, 0x2A, 0x66);
const QColor kLattice(0x4F, 0x7F, 0xD0);
const QColor kBackGold(0xE6, 0xBE, 0x4A);
}  // namespace

void DrawCardBack(QPainter& p, const QRectF& rect) {
  BeginCard(p, rect);
  const double px = 1.0 / PixelsPerUnit(p);

  const QRectF field(4, 4, kCardW - 8, kCardH - 8);
  QPainterPath fieldPath;
  fieldPath.addRoundedRect(field, 2.2, 2.2);
  p.fillPath(fieldPath, kNavy);
  p.setClipPath(fieldPath);

  // Diagonal lattice: two families of lines a cell apart, crossing at the
  // centre so the pattern is symmetric under the half turn.
  const double cell = 7.0;
  const QPointF centre(kCardW / 2, kCardH / 2);
  p.setPen(QPen(kLattice, std::max(px, 0.8)));
  for (int i = -20; i <= 20; ++i) {
    const double off = i * cell;
    p.drawLine(QPointF(centre.x() + off - 100, centre.y() - 100),
               QPointF(centre.x() + off + 100, centre.y() + 100));
    p.drawLine(QPointF(centre.x() + off + 100, centre.y() - 100),
               QPointF(centre.x() + off - 100, centre.y() + 100));
  }
  // Gold knots where the lines cross, and small dots in the cells between.
  for (int i = -12; i <= 12; ++i) {
    for (int j = -12; j <= 12; ++j) {
      const QPointF knot(centre.x() + (i + j) * cell / 2, centre.y() + (j - i) * cell / 2);
      if (!field.adjusted(-2, -2, 2, 2).contains(knot)) continue;
      QPainterPath d;
      const double r = 1.5;
      d.moveTo(knot + QPointF(0, -r));
      d.lineTo(knot + QPointF(r, 0));
      d.lineTo(knot + QPointF(0, r));
      d.lineTo(knot + QPointF(-r, 0));
      d.closeSubpath();
      p.fillPath(d, kBackGold);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0x9C, 0xB8, 0xEA));
      p.drawEllipse(knot + QPointF(cell / 2, 0), 0.55, 0.55);
    }
  }

  // The medallion: a gold ring around a navy oval bearing a spade.
  p.setClipping(false);
  const QRectF oval(centre.x() - 12, centre.y() - 15, 24, 30);
  p.setPen(QPen(kBackGold, std::max(px, 1.4)));
  p.setBrush(kNavy);
  p.drawEllipse(oval);
  p.setPen(QPen(kLattice, std::max(px, 0.6)));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(oval.adjusted(2.2, 2.2, -2.2, -2.2));
  p.fillPath(SuitPath(Suit::Spades, QRectF(centre.x() - 7, centre.y() - 8.5, 14, 16)), kBackGold);

  // Double gold rule just inside the margin.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kBackGold, std::max(px, 1.1)));
  p.drawRoundedRect(field.adjusted(1.6, 1.6, -1.6, -1.6), 1.6, 1.6);
  p.setPen(QPen(kNavy.darker(150), std::max(px, 0.6)));
  p.drawRoundedRect(field, 2.2, 2.2);
  p.restore();
}

QImage RenderCardBack(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(kFelt);
  QPainter p(&image);
  DrawCardBack(p, QRectF(0, 0, size.width(), size.height()));
  p.end();
  return image.convertToFormat(QImage::Format_RGB888);
}

}  // namespace art
