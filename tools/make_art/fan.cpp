/*
 * Draws cards as a fan by moving the painter's origin to the pivot, turning it, and painting each
 * card upright above that point. Later cards cover earlier ones, so list order is stacking order,
 * and an empty list draws nothing.
 */
#include "fan.h"

#include "card_face.h"

namespace art {

void DrawFan(QPainter& p, const Fan& fan, const std::vector<int>& cards) {
  const double h = fan.cardHeight;
  const double w = h * kCardW / kCardH;
  const int n = static_cast<int>(cards.size());
  for (int i = 0; i < n; ++i) {
    // A single card stands upright, which also avoids dividing by zero. Five cards over 34 degrees
    // get -17, -8.5, 0, 8.5 and 17.
    const double angle =
        n == 1 ? 0.0 : -fan.spreadDegrees / 2 + fan.spreadDegrees * i / (n - 1);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(fan.pivot);
    p.rotate(angle);
    // A soft shadow on the card beneath keeps the edges apart.
    p.setPen(Qt::NoPen);
    // Widest layer first; the faint blacks add up, so the shadow is darkest near the card.
    for (int k = 3; k >= 1; --k) {
      p.setBrush(QColor(0, 0, 0, 28));
      const double grow = k * h * 0.006;
      p.drawRoundedRect(QRectF(-w / 2 - grow + h * 0.01, -fan.reach - h / 2 - grow + h * 0.008,
                               w + 2 * grow, h + 2 * grow),
                        h * 0.05, h * 0.05);
    }
    DrawCardFace(p, cards[static_cast<size_t>(i)], QRectF(-w / 2, -fan.reach - h / 2, w, h));
    p.restore();
  }
}

std::vector<int> RoyalFlushOfHearts() {
  std::vector<int> cards;
  for (int rank = 10; rank <= 14; ++rank) cards.push_back(CardOf(rank, Suit::Hearts));
  return cards;
}

}  // namespace art
