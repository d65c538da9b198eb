/*
 * Paints a playing card's face as vectors in card units and can render it to an image of a given
 * size. BeginCard saves the painter, maps the units onto the target rectangle and lays down the
 * blank card; DrawCardFace then picks court, ace or pips by rank, adds the index at both corners
 * and makes the matching restore. Whatever measures the scale must run after that mapping is in
 * place. The helpers for scale, suit colour and fitted text are shared with the other drawings.
 */
#include "card_face.h"

#include <QFont>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "suits.h"

namespace art {

namespace {

QString RankLabel(int rank) {
  switch (rank) {
    case 11: return QStringLiteral("J");
    case 12: return QStringLiteral("Q");
    case 13: return QStringLiteral("K");
    case 14: return QStringLiteral("A");
    default: return QString::number(rank);
  }
}

// Pip centres, as fractions of the pip field: columns 0 (left), 1, 2 (right);
// rows 0 (top) to 1 (bottom).
struct Pip {
  int column;
  double row;
};

// Returns an empty list for ranks outside 2 to 10. The side columns are built first and the middle
// pips added: a ten's lie at 1/6 and 5/6, halfway between the outer pairs of rows.
std::vector<Pip> PipLayout(int rank) {
  const double third = 1.0 / 3.0;
  std::vector<Pip> sides2 = {{0, 0}, {2, 0}, {0, 1}, {2, 1}};
  std::vector<Pip> sides3 = {{0, 0}, {2, 0}, {0, 0.5}, {2, 0.5}, {0, 1}, {2, 1}};
  std::vector<Pip> sides4 = {{0, 0}, {2, 0}, {0, third}, {2, third},
                             {0, 2 * third}, {2, 2 * third}, {0, 1}, {2, 1}};
  std::vector<Pip> pips;
  switch (rank) {
    case 2: pips = {{1, 0}, {1, 1}}; break;
    case 3: pips = {{1, 0}, {1, 0.5}, {1, 1}}; break;
    case 4: pips = sides2; break;
    case 5: pips = sides2; pips.push_back({1, 0.5}); break;
    case 6: pips = sides3; break;
    case 7: pips = sides3; pips.push_back({1, 0.25}); break;
    case 8: pips = sides3; pips.push_back({1, 0.25}); pips.push_back({1, 0.75}); break;
    case 9: pips = sides4; pips.push_back({1, 0.5}); break;
    case 10: pips = sides4; pips.push_back({1, 1.0 / 6}); pips.push_back({1, 5.0 / 6}); break;
    default: break;
  }
  return pips;
}

// Pip field in card units.
constexpr double kColumnX[3] = {20.5, 35.5, 50.5};
constexpr double kTopRow = 19.0;
constexpr double kBottomRow = 77.0;
constexpr double kPipW = 11.5;
constexpr double kPipH = 12.5;

void FillSuit(QPainter& p, Suit suit, const QPointF& centre, double w, double h, bool flipped) {
  p.save();
  p.translate(centre);
  // The shape is built around the origin and the origin has been moved to `centre`, so the half
  // turn leaves the pip in place.
  if (flipped) p.rotate(180);
  p.fillPath(SuitPath(suit, QRectF(-w / 2, -h / 2, w, h)), SuitColour(suit));
  p.restore();
}

// Rank and small suit in the top-left corner; the bottom-right one is this
// turned about the card's centre.
void DrawIndex(QPainter& p, int rank, Suit suit) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(200);
  font.setBold(true);
  const double cx = 7.2;
  // Only the ten has two characters, so its box is wider, 2.1 to 12.3 against 3.0 to 11.4, and the
  // digits are squeezed less.
  const double width = rank == 10 ? 10.2 : 8.4;
  const QRectF box(cx - width / 2, 3.6, width, 10.0);
  p.fillPath(FittedText(RankLabel(rank), font, box), SuitColour(suit));
  FillSuit(p, suit, QPointF(cx, 19.2), 7.6, 8.0, false);
}

void DrawPips(QPainter& p, int rank, Suit suit) {
  for (const Pip& pip : PipLayout(rank)) {
    // Row 0.5 gives 19 + 0.5 * 58 = 48, just short of the 48.5 limit, so a middle pip stays
    // upright. Row 2/3 gives about 57.7 and is turned.
    const double y = kTopRow + pip.row * (kBottomRow - kTopRow);
    // Pips below the middle are upside down, as on a real card.
    const bool flipped = y > 48.5;
    FillSuit(p, suit, QPointF(kColumnX[pip.column], y), kPipW, kPipH, flipped);
  }
}

void DrawAce(QPainter& p, Suit suit) {
  if (suit == Suit::Spades) {
    // The ace of spades gets the traditional large ornate pip.
    FillSuit(p, suit, QPointF(35.5, 48), 38, 42, false);
    p.save();
    QPen ring(QColor(0xFF, 0xFF, 0xFF), 1.0);
    p.setPen(ring);
    p.setBrush(Qt::NoBrush);
    const QPainterPath inner = SuitPath(suit, QRectF(35.5 - 13, 48 - 15.5, 26, 29));
    p.drawPath(inner);
    p.restore();
    FillSuit(p, suit, QPointF(35.5, 46.5), 9, 10, false);
    return;
  }
  FillSuit(p, suit, QPointF(35.5, 48), 30, 32, false);
}

}  // namespace

QColor SuitColour(Suit suit) { return IsRed(suit) ? kRed : kBlack; }

double PixelsPerUnit(const QPainter& p) {
  // The determinant is the area scale, so its root is a length scale that rotation does not
  // affect. A 71 x 96 card drawn at 142 x 192 has determinant 4 and gives 2. Unequal scales give
  // their geometric mean.
  const QTransform t = p.combinedTransform();
  return std::sqrt(std::abs(t.determinant()));
}

QPainterPath CardOutline() {
  QPainterPath path;
  path.addRoundedRect(QRectF(0, 0, kCardW, kCardH), 4.2, 4.2);
  return path;
}

QPainterPath FittedText(const QString& text, const QFont& font, const QRectF& box) {
  QPainterPath raw;
  raw.addText(0, 0, font, text);
  const QRectF ink = raw.boundingRect();
  // Height sets the scale, and width is reduced separately only on overflow. Ink of 300 x 140 in a
  // box of 8.4 x 10 gets sy of about 0.071, which would be 21.4 wide, so sx drops to 0.028. The
  // text must have ink, as its size is the divisor.
  double sy = box.height() / ink.height();
  double sx = sy;
  if (ink.width() * sx > box.width()) sx = box.width() / ink.width();
  QTransform t;
  // Points go through these steps in reverse: the ink's centre moves to the origin, is scaled
  // there, then moves to the centre of the box.
  t.translate(box.center().x(), box.center().y());
  t.scale(sx, sy);
  t.translate(-ink.center().x(), -ink.center().y());
  return t.map(raw);
}

void BeginCard(QPainter& p, const QRectF& rect) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(rect.topLeft());
  p.scale(rect.width() / kCardW, rect.height() / kCardH);

  // A one-pixel edge on a small card, a fine line on a large one.
  const double edge = std::max(1.0 / PixelsPerUnit(p), 0.55);
  p.setPen(Qt::NoPen);
  p.fillPath(CardOutline(), QColor(0x20, 0x20, 0x24));
  // At 71 x 96 pixels the edge is 1 unit and the inner radius 3.2, so both corner curves share a
  // centre. At four times that size, 0.25 is raised to 0.55.
  QPainterPath face;
  face.addRoundedRect(QRectF(edge, edge, kCardW - 2 * edge, kCardH - 2 * edge), 4.2 - edge,
                      4.2 - edge);
  p.fillPath(face, Qt::white);
}

void DrawCardFace(QPainter& p, int card, const QRectF& rect) {
  const int rank = RankOf(card);
  const Suit suit = SuitOf(card);
  BeginCard(p, rect);

  if (rank >= 11 && rank <= 13) {
    DrawCourt(p, rank, suit);
  } else if (rank == 14) {
    DrawAce(p, suit);
  } else {
    DrawPips(p, rank, suit);
  }
  DrawIndex(p, rank, suit);
  // Together these two steps send (x, y) to (71 - x, 96 - y), so the small suit at (7.2, 19.2)
  // reappears at (63.8, 76.8).
  p.translate(kCardW, kCardH);
  p.rotate(180);
  DrawIndex(p, rank, suit);
  // Balances the save made in BeginCard and also undoes the half turn.
  p.restore();
}

QImage RenderCardFace(int card, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(kFelt);
  QPainter p(&image);
  DrawCardFace(p, card, QRectF(0, 0, size.width(), size.height()));
  p.end();
  return image.convertToFormat(QImage::Format_RGB888);
}

}  // namespace art
