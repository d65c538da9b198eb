// The logos and the About banner: fans of cards and a poker chip.
#include "pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "card_face.h"
#include "fan.h"

namespace art {

namespace {

QImage Canvas(int w, int h, const QColor& fill) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(fill);
  return image;
}

// Drops the unused fourth byte of each pixel. Call it after the painter has ended, so the copy
// holds the finished drawing.
QImage Finish(QImage image) { return image.convertToFormat(QImage::Format_RGB888); }

void FeltGradient(QPainter& p, const QRectF& r) {
  // The radius is 0.7 of the longer side, which puts the corners close to the dark end on a
  // square; on the wide banner they stop at about 78 percent of the way.
  QRadialGradient g(r.center(), std::max(r.width(), r.height()) * 0.7);
  g.setColorAt(0, QColor(0x1C, 0x8A, 0x3C));
  g.setColorAt(1, QColor(0x0A, 0x52, 0x22));
  p.fillRect(r, g);
}

// A red and white poker chip, with the game's initials in its centre.
void DrawChip(QPainter& p, const QPointF& c, double r, const QColor& colour) {
  // All sizes are fractions of r, so the chip scales as a whole. The saved state keeps its pens
  // and brushes from leaking to the caller.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x30, 0x08, 0x08), r * 0.04));
  p.setBrush(colour);
  p.drawEllipse(c, r, r);
  // Six edge spots.
  for (int i = 0; i < 6; ++i) {
    // Each spot is drawn at the top and turned into place, at 30, 90 and so on to 330 degrees.
    // Restoring each time stops the turns from adding up.
    p.save();
    p.translate(c);
    p.rotate(i * 60.0 + 30.0);
    QPainterPath spot;
    spot.moveTo(-r * 0.2, -r * 0.98);
    spot.lineTo(r * 0.2, -r * 0.98);
    spot.lineTo(r * 0.15, -r * 0.74);
    spot.lineTo(-r * 0.15, -r * 0.74);
    spot.closeSubpath();
    p.fillPath(spot, Qt::white);
    p.restore();
  }
  p.setPen(QPen(Qt::white, r * 0.05, Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, r * 0.66, r * 0.66);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xFF, 0xF6, 0xE0));
  p.drawEllipse(c, r * 0.56, r * 0.56);
  QFont font(QStringLiteral("Liberation Serif"));
  font.setPixelSize(200);
  font.setBold(true);
  // The text box is 0.84 r by 0.42 r; its corners lie about 0.47 r from the centre, inside the
  // 0.56 r disc.
  const double th = r * 0.42;
  p.fillPath(FittedText(QStringLiteral("MP"), font,
                        QRectF(c.x() - r * 0.42, c.y() - th / 2, r * 0.84, th)),
             colour.darker(115));
  p.restore();
}

}  // namespace

QImage TableLogo() {
  QImage image = Canvas(183, 81, Qt::black);
  QPainter p(&image);
  // The pivot lies far below the picture, which gives a shallow arc. The middle card's centre is
  // at y 247 - 211 = 36, so it covers 8 to 64 of the 81 rows.
  DrawFan(p, Fan{QPointF(91.5, 247), 211, 56, 34}, RoyalFlushOfHearts());
  p.end();
  return Finish(image);
}

QImage AboutBanner() {
  QImage image = Canvas(365, 161, Qt::black);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  FeltGradient(p, QRectF(0, 0, 365, 161));
  // A black band across the middle, edged with a gold line.
  const QRectF band(0, 22, 365, 117);
  p.fillRect(band, Qt::black);
  p.fillRect(QRectF(0, band.top() - 2, 365, 1.5), QColor(0xE0, 0xB8, 0x40));
  p.fillRect(QRectF(0, band.bottom() + 0.5, 365, 1.5), QColor(0xE0, 0xB8, 0x40));
  // Drawn last so it lies over the band and the gold lines. The middle card covers y 28 to 132,
  // within the band's 22 to 139, while the outer cards dip past the lower line.
  DrawFan(p, Fan{QPointF(182.5, 430), 350, 104, 30}, RoyalFlushOfHearts());
  p.end();
  return Finish(image);
}

QImage SplashLogo() {
  QImage image = Canvas(93, 86, Qt::black);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  FeltGradient(p, QRectF(0, 0, 93, 86));
  std::vector<int> aces;
  // Black and red alternate, so neighbouring aces stay easy to tell apart.
  for (Suit s : {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds})
    aces.push_back(CardOf(14, s));
  DrawFan(p, Fan{QPointF(46.5, 89), 48, 50, 44}, aces);
  p.end();
  return Finish(image);
}

QImage AboutLogo() {
  QImage image = Canvas(48, 48, Qt::black);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  FeltGradient(p, QRectF(0, 0, 48, 48));
  // With its outline the chip reaches about 22 from the centre, leaving some 2 pixels of felt
  // around it.
  DrawChip(p, QPointF(24, 24), 21.5, QColor(0xC8, 0x18, 0x20));
  p.end();
  return Finish(image);
}

}  // namespace art
