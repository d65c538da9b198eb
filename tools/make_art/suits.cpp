#include "suits.h"

#include <QTransform>

namespace art {

namespace {

// Each outline is drawn in a box of kUnit centred on the origin, y down.
// Path unions flatten curves to a fixed tolerance, so they are done large.
constexpr double kUnit = 1000.0;

QPainterPath Big(const QPainterPath& unit) { return QTransform::fromScale(kUnit, kUnit).map(unit); }

QPainterPath Heart() {
  QPainterPath p;
  p.moveTo(0, 0.5);
  p.cubicTo(-0.12, 0.33, -0.5, 0.12, -0.5, -0.19);
  p.cubicTo(-0.5, -0.38, -0.37, -0.5, -0.245, -0.5);
  p.cubicTo(-0.11, -0.5, -0.03, -0.41, 0, -0.3);
  p.cubicTo(0.03, -0.41, 0.11, -0.5, 0.245, -0.5);
  p.cubicTo(0.37, -0.5, 0.5, -0.38, 0.5, -0.19);
  p.cubicTo(0.5, 0.12, 0.12, 0.33, 0, 0.5);
  p.closeSubpath();
  return p;
}

QPainterPath Diamond() {
  // Slightly hollow sides read as a card diamond rather than a square.
  QPainterPath p;
  p.moveTo(0, -0.5);
  p.quadTo(0.17, -0.2, 0.42, 0);
  p.quadTo(0.17, 0.2, 0, 0.5);
  p.quadTo(-0.17, 0.2, -0.42, 0);
  p.quadTo(-0.17, -0.2, 0, -0.5);
  p.closeSubpath();
  return p;
}

// The flared foot under the spade and the club.
void AddStem(QPainterPath& p, double top) {
  p.moveTo(0.035, top);
  p.quadTo(0.06, 0.43, 0.22, 0.5);
  p.lineTo(-0.22, 0.5);
  p.quadTo(-0.06, 0.43, -0.035, top);
  p.closeSubpath();
}

QPainterPath Spade() {
  QPainterPath p;
  p.moveTo(0, -0.5);
  p.cubicTo(0.13, -0.3, 0.5, -0.12, 0.5, 0.12);
  p.cubicTo(0.5, 0.3, 0.37, 0.39, 0.245, 0.39);
  p.cubicTo(0.14, 0.39, 0.06, 0.34, 0.03, 0.27);
  p.lineTo(-0.03, 0.27);
  p.cubicTo(-0.06, 0.34, -0.14, 0.39, -0.245, 0.39);
  p.cubicTo(-0.37, 0.39, -0.5, 0.3, -0.5, 0.12);
  p.cubicTo(-0.5, -0.12, -0.13, -0.3, 0, -0.5);
  p.closeSubpath();
  QPainterPath stem;
  AddStem(stem, 0.1);
  return Big(p).united(Big(stem));
}

QPainterPath Club() {
  const double r = 0.225;
  QPainterPath p;
  p.addEllipse(QPointF(0, -0.5 + r), r, r);
  QPainterPath left, right, middle, stem;
  left.addEllipse(QPointF(-0.5 + r, 0.1), r, r);
  right.addEllipse(QPointF(0.5 - r, 0.1), r, r);
  middle.moveTo(0, -0.15);
  middle.lineTo(0.12, 0.12);
  middle.lineTo(-0.12, 0.12);
  middle.closeSubpath();
  AddStem(stem, 0.0);
  return Big(p).united(Big(left)).united(Big(right)).united(Big(middle)).united(Big(stem));
}

}  // namespace

QPainterPath SuitPath(Suit suit, const QRectF& box) {
  static const QPainterPath outlines[4] = {Club(), Spade(), Big(Heart()), Big(Diamond())};
  QTransform t;
  t.translate(box.center().x(), box.center().y());
  t.scale(box.width() / kUnit, box.height() / kUnit);
  return t.map(outlines[static_cast<int>(suit) - 1]);
}

}  // namespace art
