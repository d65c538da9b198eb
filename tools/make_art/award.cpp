// The royal-flush award: heading, the winning hand on a black band, and a
// trophy between two stars. Players save it as a bitmap, so it is RGB.
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

#include "card_face.h"
#include "fan.h"
#include "pictures.h"

namespace art {

namespace {

const QColor kHeading(0x10, 0x2C, 0xC0);
const QColor kBandGreen(0x1C, 0xA0, 0x3C);

// Shades across x from dark edge to bright band to dark edge, in painter coordinates, so each
// shape passes its own extent. For 330 to 470 the brightest stop falls at 393. With x0 greater
// than x1 the shading runs from right to left.
QLinearGradient Metal(double x0, double x1) {
  QLinearGradient g(x0, 0, x1, 0);
  g.setColorAt(0.0, QColor(0x9A, 0x6A, 0x08));
  g.setColorAt(0.3, QColor(0xFF, 0xE2, 0x6A));
  g.setColorAt(0.45, QColor(0xFF, 0xF6, 0xC0));
  g.setColorAt(0.7, QColor(0xE0, 0xA8, 0x18));
  g.setColorAt(1.0, QColor(0x8A, 0x5C, 0x04));
  return g;
}

void Heading(QPainter& p) {
  struct Line {
    const char* text;
    int pixels;
    double baseline;
  };
  const Line lines[] = {{"Congratulations!", 58, 78},
                        {"You hit a Royal Flush at Morvane Poker!", 36, 128}};
  for (const Line& line : lines) {
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(line.pixels);
    font.setBold(true);
    font.setItalic(true);
    QPainterPath path;
    path.addText(0, 0, font, QString::fromLatin1(line.text));
    // Centres the ink of the outline on x = 400, half the picture's width. Ink running from 2 to
    // 502 has its centre at 252, so x becomes 148.
    const double x = 400 - path.boundingRect().center().x();
    p.save();
    // The pale shadow goes down first, 2 pixels right and below. Moving back by the same amount
    // puts the blue text over it at the true baseline.
    p.translate(x + 2, line.baseline + 2);
    p.fillPath(path, QColor(0xB8, 0xC4, 0xE8));
    p.translate(-2, -2);
    p.fillPath(path, kHeading);
    p.restore();
  }
}

void Band(QPainter& p) {
  const QRectF band(0, 152, 800, 238);
  p.fillRect(band, kBandGreen);
  // The black covers 158 to 384 of a band that runs from 152 to 390, which leaves a 6-pixel green
  // strip along both edges.
  p.fillRect(band.adjusted(0, 6, 0, -6), Qt::black);
  p.fillRect(QRectF(0, band.top() + 8, 800, 1.5), kBandGreen.darker(160));
  // The rule is 1.5 thick, so starting 9.5 above the bottom leaves the same 8-pixel gap that the
  // upper rule has.
  p.fillRect(QRectF(0, band.bottom() - 9.5, 800, 1.5), kBandGreen.darker(160));
  DrawFan(p, Fan{QPointF(400, 1268), 1000, 172, 23}, RoyalFlushOfHearts());
}

QPainterPath StarPath(const QPointF& c, double r, double turnDegrees) {
  QPainterPath star;
  for (int i = 0; i < 10; ++i) {
    // Ten points 36 degrees apart alternate between tip and notch. The -90 puts the first tip
    // straight up, since y grows downwards, and a positive turn leans the star clockwise.
    const double a = (turnDegrees - 90 + i * 36) * std::numbers::pi / 180;
    const double radius = i % 2 == 0 ? r : r * 0.42;
    const QPointF pt(c.x() + radius * std::cos(a), c.y() + radius * std::sin(a));
    if (i == 0)
      star.moveTo(pt);
    else
      star.lineTo(pt);
  }
  star.closeSubpath();
  return star;
}

void Star(QPainter& p, const QPointF& c, double r, double turn) {
  // The bright centre is moved up and to the left, by 12.4 and 15.5 for a radius of 62. Parts
  // farther than r from it keep the last colour.
  QRadialGradient fill(c + QPointF(-r * 0.2, -r * 0.25), r);
  fill.setColorAt(0, QColor(0xFF, 0xFF, 0xC0));
  fill.setColorAt(0.5, QColor(0xFF, 0xE0, 0x20));
  fill.setColorAt(1, QColor(0xF0, 0xB0, 0x00));
  p.setPen(QPen(QColor(0xC0, 0x78, 0x00), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(fill);
  p.drawPath(StarPath(c, r, turn));
}

void Trophy(QPainter& p) {
  const QColor outline(0x6A, 0x44, 0x00);
  p.setPen(QPen(outline, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

  // Handles behind the bowl.
  for (int side : {-1, 1}) {
    QPainterPath handle;
    // The handle starts at x = 338 or 462, inside the bowl's 330 to 470, so the bowl painted later
    // hides the join.
    handle.moveTo(400 + side * 62, 420);
    handle.cubicTo(400 + side * 112, 414, 400 + side * 112, 470, 400 + side * 40, 492);
    handle.cubicTo(400 + side * 95, 462, 400 + side * 92, 432, 400 + side * 62, 434);
    handle.closeSubpath();
    // On the left the ends are 360 and 290, so the gradient is reversed and the two handles shade
    // as mirror images.
    p.setBrush(Metal(400 + side * 40, 400 + side * 110));
    p.drawPath(handle);
  }

  QPainterPath bowl;
  bowl.moveTo(330, 408);
  bowl.lineTo(470, 408);
  bowl.cubicTo(470, 478, 440, 506, 410, 512);
  bowl.lineTo(390, 512);
  bowl.cubicTo(360, 506, 330, 478, 330, 408);
  bowl.closeSubpath();
  p.setBrush(Metal(330, 470));
  p.drawPath(bowl);
  // The rim.
  p.drawRoundedRect(QRectF(324, 402, 152, 12), 5, 5);
  // A star embossed on the bowl.
  p.save();
  // The save and restore around this star bring back the dark outline pen, which the stem, foot
  // and plinth still use.
  p.setPen(QPen(QColor(0xA0, 0x70, 0x08), 1.5));
  p.setBrush(QColor(0xFF, 0xF0, 0xA0));
  p.drawPath(StarPath(QPointF(400, 452), 20, 0));
  p.restore();

  p.setBrush(Metal(388, 412));
  p.drawRect(QRectF(391, 512, 18, 26));
  p.drawEllipse(QPointF(400, 526), 15, 6);
  QPainterPath foot;
  foot.moveTo(372, 538);
  foot.lineTo(428, 538);
  foot.lineTo(440, 556);
  foot.lineTo(360, 556);
  foot.closeSubpath();
  p.setBrush(Metal(360, 440));
  p.drawPath(foot);

  // Plinth with its plate.
  QLinearGradient wood(0, 556, 0, 592);
  wood.setColorAt(0, QColor(0x5A, 0x30, 0x10));
  wood.setColorAt(1, QColor(0x2E, 0x16, 0x06));
  p.setBrush(wood);
  p.drawRoundedRect(QRectF(340, 556, 120, 36), 3, 3);
  p.setBrush(Metal(358, 442));
  p.setPen(QPen(outline, 1.2));
  p.drawRect(QRectF(356, 563, 88, 22));
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(100);
  font.setBold(true);
  // The font size of 100 only sets how finely the outline is made; the box sets the size drawn.
  // The box and the plate share the centre (400, 574).
  p.fillPath(FittedText(QStringLiteral("ROYAL FLUSH"), font, QRectF(362, 569.5, 76, 9)),
             QColor(0x40, 0x24, 0x00));
}

}  // namespace

QImage AwardPicture() {
  QImage image(800, 600, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  Heading(p);
  Band(p);
  Trophy(p);
  // The stars stand 175 pixels either side of the trophy's axis, and their opposite turns lean
  // them away from it.
  Star(p, QPointF(225, 500), 62, -8);
  Star(p, QPointF(575, 500), 62, 8);
  p.end();
  // Painting is done in a 32-bit format that QPainter handles quickly, and the 24-bit copy is
  // taken once the painter has ended.
  return image.convertToFormat(QImage::Format_RGB888);
}

}  // namespace art
