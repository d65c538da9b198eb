// The window icon (a treasure chest of gems), the heart and the smiling
// face. These keep their alpha so they sit on any title bar.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>

#include "pictures.h"

namespace art {

namespace {

QImage Transparent(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  // A new QImage holds uninitialised pixels, so it must be cleared before anything is painted over
  // it.
  image.fill(Qt::transparent);
  return image;
}

// Pen width in drawing units, never thinner than one device pixel.
double Line(const QPainter& p, double units) {
  // m11 is the horizontal scale, so this holds for an unrotated painter with equal scales, and
  // must be called after p.scale. In a 32-pixel chest the scale is 0.25 and one pixel is 4 units,
  // so a width of 2.5 becomes 4; at 128 pixels it stays 2.5.
  return std::max(units, 1.0 / p.transform().m11());
}

struct Gem {
  double x, y, r;
  QColor colour;
};

// r is half the gem's width. With y running down, the shape reaches from 0.8 r above the centre to
// r below it, so a gem at y 52 with r 15 covers 40 to 67.
void DrawGem(QPainter& p, const Gem& g) {
  // A brilliant seen from the side: flat table, crown, pointed pavilion.
  const double r = g.r;
  QPainterPath outline;
  outline.moveTo(g.x - r, g.y - 0.25 * r);
  outline.lineTo(g.x - 0.55 * r, g.y - 0.8 * r);
  outline.lineTo(g.x + 0.55 * r, g.y - 0.8 * r);
  outline.lineTo(g.x + r, g.y - 0.25 * r);
  outline.lineTo(g.x, g.y + r);
  outline.closeSubpath();
  QLinearGradient fill(g.x - r, g.y - r, g.x + r, g.y + r);
  fill.setColorAt(0, g.colour.lighter(150));
  fill.setColorAt(1, g.colour.darker(140));
  p.setPen(QPen(g.colour.darker(250), Line(p, r * 0.12), Qt::SolidLine, Qt::RoundCap,
                Qt::RoundJoin));
  p.setBrush(fill);
  p.drawPath(outline);
  // Facets.
  p.setPen(QPen(g.colour.lighter(170), Line(p, r * 0.08)));
  // This line joins the two widest corners of the outline, so its height must match the -0.25 used
  // there. The next two run from it to the bottom point.
  p.drawLine(QPointF(g.x - r, g.y - 0.25 * r), QPointF(g.x + r, g.y - 0.25 * r));
  p.drawLine(QPointF(g.x - 0.3 * r, g.y - 0.25 * r), QPointF(g.x, g.y + r));
  p.drawLine(QPointF(g.x + 0.3 * r, g.y - 0.25 * r), QPointF(g.x, g.y + r));
  // With no pen the small white triangle gets no dark border, and its alpha lets some of the gem's
  // colour through.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 200));
  QPainterPath glint;
  glint.moveTo(g.x - 0.5 * r, g.y - 0.7 * r);
  glint.lineTo(g.x - 0.15 * r, g.y - 0.7 * r);
  glint.lineTo(g.x - 0.45 * r, g.y - 0.32 * r);
  glint.closeSubpath();
  p.drawPath(glint);
}

// The height is 0.9 of the width, so the coin looks slightly tipped. The gradient's centre is
// moved up and left to suggest light from that side, as on the gems.
void DrawCoin(QPainter& p, double x, double y, double r) {
  QRadialGradient g(x - r * 0.3, y - r * 0.3, r * 1.3);
  g.setColorAt(0, QColor(0xFF, 0xF0, 0x90));
  g.setColorAt(1, QColor(0xC8, 0x90, 0x10));
  p.setPen(QPen(QColor(0x7A, 0x52, 0x00), Line(p, r * 0.14)));
  p.setBrush(g);
  p.drawEllipse(QPointF(x, y), r, r * 0.9);
  p.setPen(QPen(QColor(0xA8, 0x76, 0x08), Line(p, r * 0.08)));
  // The brush must be cleared here, or the inner ring would be filled and hide the shading under
  // it.
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(x, y), r * 0.62, r * 0.55);
}

}  // namespace

// Painted back to front: lid, treasure, then the chest body, which hides whatever hangs below y
// 60. Moving a step changes what covers what.
QImage ChestIcon(int size) {
  QImage image = Transparent(size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 128.0, size / 128.0);  // drawn on a 128-unit square

  const QColor woodDark(0x5A, 0x2E, 0x0E), wood(0x9C, 0x5C, 0x24), gold(0xE8, 0xB8, 0x28);
  const QColor goldDark(0x80, 0x58, 0x08);
  // Taken after the scale is set, and shared by the lid and the body so their outlines match.
  const double edge = Line(p, 2.5);

  // The open lid behind, its inside in shadow.
  QPainterPath lid;
  lid.moveTo(16, 56);
  lid.lineTo(20, 20);
  lid.quadTo(64, 4, 108, 20);
  lid.lineTo(112, 56);
  lid.closeSubpath();
  QLinearGradient lidFill(0, 8, 0, 56);
  lidFill.setColorAt(0, wood);
  lidFill.setColorAt(1, woodDark);
  p.setPen(QPen(QColor(0x30, 0x16, 0x04), edge, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(lidFill);
  p.drawPath(lid);
  p.setPen(QPen(gold, Line(p, 5)));
  // An open path is still filled as if it were closed, so without this the rim's curve would fill
  // the area beneath it.
  p.setBrush(Qt::NoBrush);
  QPainterPath lidRim;
  lidRim.moveTo(20, 21);
  lidRim.quadTo(64, 5.5, 108, 21);
  p.drawPath(lidRim);
  p.fillRect(QRectF(28, 18, 8, 38), gold);
  p.fillRect(QRectF(92, 18, 8, 38), gold);

  // The treasure heaped above the rim: a mound of gold, coins, and gems
  // large enough to still show their colours at 32 pixels.
  QRadialGradient mound(64, 48, 56);
  mound.setColorAt(0, QColor(0xFF, 0xE8, 0x70));
  mound.setColorAt(1, QColor(0xC0, 0x88, 0x10));
  p.setPen(QPen(goldDark, Line(p, 1.5)));
  p.setBrush(mound);
  // The mound spans y 42 to 78, but only the part above 60 stays visible once the body is painted.
  p.drawEllipse(QPointF(64, 60), 52, 18);
  DrawCoin(p, 20, 54, 9);
  DrawCoin(p, 108, 54, 9);
  DrawCoin(p, 46, 40, 8);
  DrawCoin(p, 84, 36, 8);
  const Gem gems[] = {
      {22, 40, 10, QColor(0x28, 0x50, 0xE8)},   // sapphire
      {106, 38, 10, QColor(0xFF, 0xC0, 0x10)},  // topaz
      {64, 30, 15, QColor(0x30, 0xC8, 0xF0)},   // diamond
      {38, 52, 15, QColor(0xE0, 0x18, 0x30)},   // ruby
      {90, 52, 15, QColor(0x18, 0xB8, 0x40)},   // emerald
      {64, 56, 12, QColor(0x9A, 0x40, 0xE8)},   // amethyst
  };
  // Array order is paint order, so a later gem covers an earlier one where they meet. The lower
  // tips of the three front gems go below y 60 and end up behind the body.
  for (const Gem& g : gems) DrawGem(p, g);

  // The chest itself.
  QRectF body(10, 60, 108, 58);
  QLinearGradient bodyFill(0, 60, 0, 118);
  bodyFill.setColorAt(0, wood.lighter(115));
  bodyFill.setColorAt(1, woodDark);
  p.setPen(QPen(QColor(0x30, 0x16, 0x04), edge));
  p.setBrush(bodyFill);
  p.drawRoundedRect(body, 5, 5);
  p.setPen(QPen(QColor(0x4A, 0x24, 0x08), Line(p, 1.5)));
  p.drawLine(QPointF(12, 88), QPointF(116, 88));
  p.drawLine(QPointF(12, 103), QPointF(116, 103));
  p.setPen(QPen(goldDark, Line(p, 1.5)));
  p.setBrush(gold);
  // The band and both straps share the body's edges at 10, 60 and 118, so a change to the body
  // rectangle has to be repeated here.
  p.drawRect(QRectF(10, 60, 108, 9));
  p.drawRect(QRectF(26, 60, 11, 58));
  p.drawRect(QRectF(91, 60, 11, 58));
  // Lock plate and keyhole.
  p.drawRoundedRect(QRectF(53, 66, 22, 26), 4, 4);
  // The keyhole is a circle and a slot that overlap between y 77 and 79.5. Without a pen they
  // merge into one dark shape with no line between them.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x20, 0x10, 0x00));
  p.drawEllipse(QPointF(64, 76), 3.5, 3.5);
  QPainterPath slot;
  slot.moveTo(62, 77);
  slot.lineTo(66, 77);
  slot.lineTo(67, 86);
  slot.lineTo(61, 86);
  slot.closeSubpath();
  p.drawPath(slot);
  // Painting has to finish before the image is handed back, since the painter still refers to it
  // until then.
  p.end();
  return image;
}

// Drawn on a 32-unit square. The path starts at the bottom point, climbs the left side to the
// notch at (16, 7.5) and comes down the right. The right half mirrors the left, x becoming 32 - x,
// so change both together.
QImage Heart(int size) {
  QImage image = Transparent(size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 32.0, size / 32.0);
  QPainterPath heart;
  heart.moveTo(16, 29.5);
  heart.cubicTo(12, 25, 1.5, 19, 1.5, 10.5);
  heart.cubicTo(1.5, 5.5, 5, 2.5, 9, 2.5);
  heart.cubicTo(12.5, 2.5, 15, 5, 16, 7.5);
  heart.cubicTo(17, 5, 19.5, 2.5, 23, 2.5);
  heart.cubicTo(27, 2.5, 30.5, 5.5, 30.5, 10.5);
  heart.cubicTo(30.5, 19, 20, 25, 16, 29.5);
  heart.closeSubpath();
  QRadialGradient fill(11, 9, 22);
  fill.setColorAt(0, QColor(0xFF, 0x6A, 0x6A));
  fill.setColorAt(0.5, QColor(0xE8, 0x10, 0x20));
  fill.setColorAt(1, QColor(0xA8, 0x00, 0x10));
  // At 16 pixels one pixel is 2 units, so the outline widens from 1.3 to 2.
  p.setPen(QPen(QColor(0x70, 0x00, 0x08), Line(p, 1.3), Qt::SolidLine, Qt::RoundCap,
                Qt::RoundJoin));
  p.setBrush(fill);
  p.drawPath(heart);
  // At 16 pixels this highlight would be only about 3 by 2 pixels, so it is left out.
  if (size >= 32) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(QPointF(8.5, 8.5), 3.2, 2.2);
  }
  p.end();
  return image;
}

QImage Smile(int size) {
  QImage image = Transparent(size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 32.0, size / 32.0);
  const bool tiny = size < 32;
  QRadialGradient fill(12, 10, 20);
  fill.setColorAt(0, QColor(0xFF, 0xF8, 0xA0));
  fill.setColorAt(1, QColor(0xF2, 0xBC, 0x00));
  p.setPen(QPen(QColor(0x80, 0x5C, 0x00), Line(p, 1.2)));
  p.setBrush(fill);
  // The radius leaves room for the outline: with half the pen it reaches 15.2 units at 32 pixels
  // and 15.6 at 16, inside the 16 available.
  p.drawEllipse(QPointF(16, 16), 14.6, 14.6);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x20, 0x18, 0x00));
  // Chunkier features at 16 px so they survive.
  const double eyeW = tiny ? 2.2 : 1.7, eyeH = tiny ? 3.2 : 2.6;
  p.drawEllipse(QPointF(11.3, 12.2), eyeW, eyeH);
  p.drawEllipse(QPointF(20.7, 12.2), eyeW, eyeH);
  p.setPen(QPen(QColor(0x20, 0x18, 0x00), Line(p, tiny ? 2.6 : 2.0), Qt::SolidLine,
                Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. Starting at
  // -25 and sweeping -130 ends at -155, which is centred on straight down and so gives a smile.
  p.drawArc(QRectF(7.5, 7.5, 17, 16), -25 * 16, -130 * 16);
  p.end();
  return image;
}

}  // namespace art
