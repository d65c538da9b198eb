// The Jack, Queen and King: a double-ended half-length figure in a frame,
// in the bold flat colours of printed court cards so it still reads at
// 71 x 96.
#include <QPainterPath>
#include <algorithm>

#include "card_face.h"
#include "suits.h"

namespace art {

namespace {

const QColor kGold(0xE8, 0xB4, 0x20);
const QColor kRobeRed(0xC4, 0x24, 0x28);
const QColor kRobeBlue(0x22, 0x4C, 0xA8);
const QColor kSkin(0xF7, 0xD4, 0xAC);
const QColor kInk(0x2A, 0x1C, 0x14);
const QColor kSilver(0xD6, 0xDB, 0xE4);
const QColor kWood(0x8A, 0x55, 0x24);
const QColor kLeaf(0x2E, 0x8B, 0x3A);

// The frame, in card units; the figure stands on the middle line.
constexpr double kLeft = 14.0;
// Left and right add up to 71, top and bottom to 96, and the middle is half of 96. The frame
// therefore lands on itself when the card is turned, which the lower half of the figure relies on.
constexpr double kRight = 57.0;
constexpr double kTop = 8.5;
constexpr double kMiddle = 48.0;
constexpr double kBottom = 87.5;
constexpr double kCx = 36.0;  // the figure's axis, a little right of centre
constexpr double kHeadScale = 1.14;

// Draws the upper half of one court figure in card units. It borrows the painter and fixes its
// line width when constructed, so it must be made after the card's scale is set. A half turn keeps
// the scale, so one object can draw both halves.
class Figure {
 public:
  Figure(QPainter& p, int rank, Suit suit)
      : p_(p), rank_(rank), suit_(suit),
        line_(std::max(0.42, 0.7 / PixelsPerUnit(p))) {}

  // Paints from back to front: the Queen's back hair, the robe, the head and headgear, the held
  // object, then the corner suit. Changing the order changes what covers what.
  void DrawHalf() {
    p_.save();
    // The robe, panel and staff run one unit past the middle line, and this clip cuts them there,
    // so their lower outlines do not show and nothing spills into the other half.
    p_.setClipRect(QRectF(kLeft, kTop, kRight - kLeft, kMiddle - kTop));
    // The head is drawn a size up about the collar: at 71 x 96 the face
    // is what tells the three apart.
    p_.save();
    // Maps the collar point (36, 31) to (36, 31.5) and enlarges everything about it. The centre of
    // the face, at y = 23.5, ends up at 31.5 - 1.14 * 7.5 = 22.95.
    p_.translate(kCx, 31.5);
    p_.scale(kHeadScale, kHeadScale);
    p_.translate(-kCx, -31.0);
    if (rank_ == 12) QueenHairBehind();
    p_.restore();
    Body();
    p_.save();
    // The same transform as for the back hair, set up again because the body between them is drawn
    // unscaled. The two must stay equal or the Queen's hair and face part company.
    p_.translate(kCx, 31.5);
    p_.scale(kHeadScale, kHeadScale);
    p_.translate(-kCx, -31.0);
    Head();
    switch (rank_) {
      case 11: JackCap(); break;
      case 12: QueenCrown(); break;
      default: KingCrown(); break;
    }
    p_.restore();
    switch (rank_) {
      case 11: Halberd(); break;
      case 12: Flower(); break;
      default: Sword(); break;
    }
    // The suit goes on the side away from the held object. The King's sword is at x = 21.5, so his
    // suit is at 52.4; the others hold theirs near 50 and have the suit at 18.6.
    const double pipX = rank_ == 13 ? kRight - 4.6 : kLeft + 4.6;
    p_.fillPath(SuitPath(suit_, QRectF(pipX - 3.1, kTop + 2.2, 6.2, 6.6)), SuitColour(suit_));
    p_.restore();
  }

 private:
  // Fills and outlines in one call, with the line centred on the path, so half its width lies
  // outside the shape. The pen and brush stay set afterwards, so code that paints directly must
  // set its own.
  void Ink(const QPainterPath& path, const QColor& fill) {
    p_.setPen(QPen(kInk, line_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p_.setBrush(fill);
    p_.drawPath(path);
  }
  void Ellipse(double x, double y, double rx, double ry, const QColor& fill) {
    QPainterPath e;
    e.addEllipse(QPointF(x, y), rx, ry);
    Ink(e, fill);
  }
  // Has no outline, because an ink line would swamp marks as small as the eyes and jewels.
  void Dot(double x, double y, double r, const QColor& fill) {
    p_.setPen(Qt::NoPen);
    p_.setBrush(fill);
    p_.drawEllipse(QPointF(x, y), r, r);
  }

  // Robe colours alternate by rank and suit colour, so the three courts of
  // a suit are told apart at a glance.
  bool RedRobe() const { return (rank_ % 2 == 1) == IsRed(suit_); }
  // Odd ranks wear red in the red suits and even ranks in the black ones. The Jack of Hearts is in
  // red, the Queen of Hearts in blue and the Queen of Spades in red. The sleeves take the opposite
  // colour.
  QColor Robe() const { return RedRobe() ? kRobeRed : kRobeBlue; }
  QColor Sleeve() const { return RedRobe() ? kRobeBlue : kRobeRed; }
  QColor Hair() const {
    switch (rank_) {
      case 11: return QColor(0xD9, 0xA0, 0x36);
      case 12: return QColor(0x6A, 0x38, 0x1C);
      default: return QColor(0xA8, 0x86, 0x5A);
    }
  }

  void Body() {
    const double c = kCx;
    QPainterPath robe;
    robe.moveTo(kLeft - 1, kMiddle + 1);
    robe.lineTo(kLeft + 0.5, 38);
    robe.quadTo(c - 12, 32.0, c - 5, 32.0);
    robe.lineTo(c + 5, 32.0);
    robe.quadTo(c + 12, 32.0, kRight - 0.5, 38);
    robe.lineTo(kRight + 1, kMiddle + 1);
    robe.closeSubpath();
    Ink(robe, Robe());

    // Sleeves: a band of the other colour down each side, edged in gold.
    for (int side : {-1, 1}) {
      QPainterPath sleeve;
      // `side` mirrors the sleeve about the axis: x0 is the inner edge and x1 the outer, 24.5 and
      // 19.5 on the left, 47.5 and 52.5 on the right.
      const double x0 = c + side * 11.5, x1 = c + side * 16.5;
      sleeve.moveTo(x0, kMiddle + 1);
      sleeve.lineTo(x0 + side * 0.5, 33.5);
      sleeve.quadTo((x0 + x1) / 2 + side * 1.5, 32.4, x1 + side * 1.0, 34.6);
      sleeve.lineTo(x1 + side * 1.5, kMiddle + 1);
      sleeve.closeSubpath();
      Ink(sleeve, Sleeve());
      QPainterPath cuff;
      // A rectangle needs its left edge, which is x1 on the left side and x0 on the right, hence
      // the min. The cuffs span 19 to 25.5 and 47 to 53.5.
      cuff.addRect(QRectF(std::min(x0, x1) - 0.5, 42.5, 6.5, 1.6));
      Ink(cuff, kGold);
    }

    // The front panel with the suit on it.
    QPainterPath panel;
    panel.addRect(QRectF(c - 4.6, 32.0, 9.2, kMiddle - 32.0 + 1));
    Ink(panel, Qt::white);
    for (double x : {c - 4.6, c + 4.6}) {
      QPainterPath stripe;
      // Each stripe is centred on a side of the panel and drawn after it, so it covers the panel's
      // own outline there.
      stripe.addRect(QRectF(x - 0.9, 32.0, 1.8, kMiddle - 32.0 + 1));
      Ink(stripe, kGold);
    }
    p_.fillPath(SuitPath(suit_, QRectF(c - 2.7, 38.5, 5.4, 5.8)), SuitColour(suit_));

    // A white collar, ermine for the King.
    QPainterPath collar;
    // Comes after the panel and stripes so that it hides their top ends at y = 32.
    collar.addEllipse(QPointF(c, 32.2), 7.4, 2.4);
    Ink(collar, Qt::white);
    if (rank_ == 13) {
      for (double x : {c - 4.2, c, c + 4.2}) Dot(x, 32.3, 0.55, kInk);
    }
  }

  // Kept apart from Head because this hair must lie under the robe while the face lies over it.
  void QueenHairBehind() {
    QPainterPath hair;
    hair.addRoundedRect(QRectF(kCx - 6.9, 17.0, 13.8, 15.0), 5.5, 5.5);
    Ink(hair, Hair());
  }

  void Head() {
    const double c = kCx;
    // The Queen's hair is already down by now. For the others this larger oval shows as a rim
    // round the face, 1.2 units wide at the sides.
    if (rank_ != 12) Ellipse(c, 22.8, 5.9, 6.2, Hair());
    Ellipse(c, 23.5, 4.7, 5.7, kSkin);
    if (rank_ == 13) {
      QPainterPath beard;
      // The beard must come before the mouth, whose line at y = 27.2 falls on it, below its upper
      // edge at 26.4.
      beard.moveTo(c - 4.7, 23.8);
      beard.quadTo(c - 5.0, 31.5, c, 33.0);
      beard.quadTo(c + 5.0, 31.5, c + 4.7, 23.8);
      beard.quadTo(c + 2.5, 27.0, c, 26.4);
      beard.quadTo(c - 2.5, 27.0, c - 4.7, 23.8);
      beard.closeSubpath();
      Ink(beard, Hair());
    }
    if (rank_ == 12) {
      // A fringe that frames the face.
      QPainterPath fringe;
      fringe.moveTo(c - 4.9, 23.0);
      fringe.quadTo(c - 4.6, 17.4, c, 17.6);
      fringe.quadTo(c + 4.6, 17.4, c + 4.9, 23.0);
      // The lower edge comes back at about y = 20 in the middle, which keeps the fringe clear of
      // the brows at 21.2.
      fringe.quadTo(c + 2.5, 19.6, c, 20.0);
      fringe.quadTo(c - 2.5, 19.6, c - 4.9, 23.0);
      fringe.closeSubpath();
      Ink(fringe, Hair());
    }
    // Eyes, brows, nose and mouth.
    Dot(c - 1.85, 22.9, 0.62, kInk);
    Dot(c + 1.85, 22.9, 0.62, kInk);
    p_.setPen(QPen(kInk, line_ * 0.9, Qt::SolidLine, Qt::RoundCap));
    // The eyes left an ink brush set. Without clearing it, the open curve of the nose would be
    // filled.
    p_.setBrush(Qt::NoBrush);
    p_.drawLine(QPointF(c - 2.8, 21.4), QPointF(c - 1.0, 21.2));
    p_.drawLine(QPointF(c + 1.0, 21.2), QPointF(c + 2.8, 21.4));
    QPainterPath nose;
    nose.moveTo(c + 0.5, 23.0);
    nose.quadTo(c + 0.1, 24.8, c + 0.9, 25.4);
    p_.drawPath(nose);
    // The mouth has its own minimum of 0.7, so it stays heavier than the other lines on large
    // cards, where `line_` falls to 0.42.
    p_.setPen(QPen(QColor(0xB8, 0x1E, 0x24), std::max(line_, 0.7), Qt::SolidLine, Qt::RoundCap));
    p_.drawLine(QPointF(c - 1.2, 27.2), QPointF(c + 1.2, 27.2));
  }

  void KingCrown() {
    const double c = kCx;
    QPainterPath crown;
    crown.moveTo(c - 5.6, 17.8);
    crown.lineTo(c - 6.0, 12.4);
    crown.lineTo(c - 3.0, 15.0);
    crown.lineTo(c, 11.6);
    crown.lineTo(c + 3.0, 15.0);
    crown.lineTo(c + 6.0, 12.4);
    crown.lineTo(c + 5.6, 17.8);
    crown.closeSubpath();
    Ink(crown, kGold);
    QPainterPath band;
    band.addRect(QRectF(c - 5.8, 16.2, 11.6, 2.4));
    Ink(band, kGold);
    Dot(c, 17.4, 0.85, kRobeRed);
    Dot(c - 3.4, 17.4, 0.6, kRobeBlue);
    Dot(c + 3.4, 17.4, 0.6, kRobeBlue);
    // The exact comparison works because the list holds `c` itself. It puts the middle ball on the
    // taller point at 11.6 and the outer two at 12.4.
    for (double x : {c - 6.0, c, c + 6.0}) Dot(x, x == c ? 11.6 : 12.4, 0.75, kGold.darker(130));
  }

  void QueenCrown() {
    const double c = kCx;
    QPainterPath crown;
    crown.moveTo(c - 4.8, 17.6);
    crown.lineTo(c - 4.8, 14.6);
    // The control points lie above the curve they shape: from 14.6 through a control at 12.4 and
    // back to 14.6, the arch rises only to 13.5.
    crown.quadTo(c - 3.6, 12.4, c - 2.4, 14.6);
    crown.quadTo(c - 1.2, 12.0, c, 13.2);
    crown.quadTo(c + 1.2, 12.0, c + 2.4, 14.6);
    crown.quadTo(c + 3.6, 12.4, c + 4.8, 14.6);
    crown.lineTo(c + 4.8, 17.6);
    crown.closeSubpath();
    Ink(crown, kGold);
    Dot(c, 16.0, 0.8, kRobeRed);
    Dot(c, 12.4, 0.7, Qt::white);
  }

  void JackCap() {
    const double c = kCx;
    // A feather first, so the cap covers its quill.
    QPainterPath feather;
    feather.moveTo(c + 2.0, 15.6);
    feather.cubicTo(c + 5.0, 11.0, c + 9.0, 10.0, c + 11.5, 11.8);
    feather.cubicTo(c + 8.5, 12.6, c + 6.0, 14.0, c + 3.5, 16.4);
    feather.closeSubpath();
    Ink(feather, Qt::white);
    QPainterPath crownOfCap;
    crownOfCap.moveTo(c - 5.6, 17.6);
    crownOfCap.quadTo(c - 5.0, 12.6, c, 12.8);
    crownOfCap.quadTo(c + 5.0, 12.6, c + 5.6, 17.6);
    crownOfCap.closeSubpath();
    // Using the sleeve colour makes the cap contrast with the robe for every suit.
    Ink(crownOfCap, Sleeve());
    QPainterPath brim;
    // Spans 16.4 to 18.8 and so covers the bottom edge of the cap at 17.6.
    brim.addRoundedRect(QRectF(c - 6.8, 16.4, 13.6, 2.4), 1.2, 1.2);
    Ink(brim, kGold);
  }

  void Hand(double x, double y) { Ellipse(x, y, 1.7, 1.5, kSkin); }

  void Sword() {
    const double x = kCx - 14.5;
    QPainterPath blade;
    blade.moveTo(x, 10.5);
    blade.lineTo(x + 1.0, 12.4);
    blade.lineTo(x + 1.0, 33.2);
    blade.lineTo(x - 1.0, 33.2);
    blade.lineTo(x - 1.0, 12.4);
    blade.closeSubpath();
    Ink(blade, kSilver);
    QPainterPath guard;
    // Starts at 33.0, a little above the blade's end at 33.2, so no gap opens between them.
    guard.addRoundedRect(QRectF(x - 3.4, 33.0, 6.8, 1.5), 0.6, 0.6);
    Ink(guard, kGold);
    QPainterPath grip;
    grip.addRect(QRectF(x - 0.7, 34.5, 1.4, 4.0));
    Ink(grip, kWood);
    Ellipse(x, 39.3, 1.0, 1.0, kGold);
    // Drawn last so that the hand lies over the grip and seems to hold it; the flower and halberd
    // end the same way.
    Hand(x, 36.3);
  }

  void Flower() {
    const double x = kCx + 13.0;
    p_.setPen(QPen(kLeaf, std::max(0.9, line_), Qt::SolidLine, Qt::RoundCap));
    // The stem goes first, and the bloom and the hand then cover its two ends.
    p_.drawLine(QPointF(x, 37.0), QPointF(x, 20.0));
    QPainterPath leaf;
    leaf.moveTo(x, 28.0);
    leaf.quadTo(x + 3.2, 25.0, x + 3.6, 23.8);
    leaf.quadTo(x + 0.8, 24.6, x, 28.0);
    Ink(leaf, kLeaf);
    for (int i = 0; i < 5; ++i) {
      // Petal offsets lie about 2 units from the centre of the bloom. Neighbours are at most 2.4
      // apart with a radius of 1.35, so they overlap, and the gold dot fills the gap of about 0.65
      // left in the middle.
      static constexpr double kDx[5] = {0.0, 1.9, 1.2, -1.2, -1.9};
      static constexpr double kDy[5] = {-1.9, -0.6, 1.6, 1.6, -0.6};
      Ellipse(x + kDx[i], 18.8 + kDy[i], 1.35, 1.35, kRobeRed);
    }
    Dot(x, 18.8, 0.9, kGold);
    Hand(x - 0.6, 37.6);
  }

  void Halberd() {
    const double x = kCx + 14.0;
    QPainterPath staff;
    staff.addRect(QRectF(x - 0.6, 17.5, 1.2, kMiddle - 17.5 + 1));
    Ink(staff, kWood);
    QPainterPath head;
    head.moveTo(x, 11.6);
    head.lineTo(x + 1.2, 15.0);
    // The head's base at 18.0 overlaps the staff's top at 17.5, and the axe blade starts from the
    // same level on the side towards the figure.
    head.lineTo(x + 0.6, 18.0);
    head.lineTo(x - 0.6, 18.0);
    head.lineTo(x - 1.2, 15.0);
    head.closeSubpath();
    Ink(head, kSilver);
    QPainterPath axe;
    axe.moveTo(x - 0.6, 18.0);
    axe.quadTo(x - 4.2, 17.0, x - 4.4, 20.6);
    axe.quadTo(x - 3.0, 22.4, x - 0.6, 22.0);
    axe.closeSubpath();
    Ink(axe, kSilver);
    Hand(x, 37.4);
  }

  QPainter& p_;
  int rank_;
  Suit suit_;
  // Outline width in card units: about 0.7 of a pixel, but never under 0.42 units. At one pixel
  // per unit it is 0.7; at two, 0.35 is raised to 0.42.
  double line_;
};

}  // namespace

void DrawCourt(QPainter& p, int rank, Suit suit) {
  p.save();
  const QRectF frame(kLeft, kTop, kRight - kLeft, kBottom - kTop);
  p.fillRect(frame, QColor(0xFF, 0xFA, 0xEC));
  Figure figure(p, rank, suit);
  figure.DrawHalf();
  // After this half turn the same call fills 48 to 87.5, because the clip is set under the turned
  // transform too. The figure's axis moves from 36 to 35.
  p.translate(kCardW, kCardH);
  p.rotate(180);
  figure.DrawHalf();
  p.restore();

  // Rules sized in whole pixels at the small size so they stay crisp.
  const double px = 1.0 / PixelsPerUnit(p);
  // Painted after both halves so that it covers the seam. At 71 x 96 pixels it is 2 units thick,
  // from 47 to 49; at four times that size the minimum of 1 unit applies.
  const double divider = std::max(2 * px, 1.0);
  p.fillRect(QRectF(kLeft, kMiddle - divider / 2, kRight - kLeft, divider), kInk);
  const double line = std::max(px, 0.5);
  p.save();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(SuitColour(suit), line));
  // A pen is centred on its path, so moving in by half the line keeps the whole stroke inside the
  // frame. A line of 1 runs at 14.5 and covers 14 to 15.
  p.drawRect(frame.adjusted(line / 2, line / 2, -line / 2, -line / 2));
  p.restore();
}

}  // namespace art
