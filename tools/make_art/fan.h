#pragma once
// A hand of cards fanned out from a pivot below them, left card at the back.

#include <QPainter>
#include <QPointF>
#include <vector>

namespace art {

struct Fan {
  QPointF pivot;        // the point the cards turn about
  double reach;         // pivot to each card's centre
  double cardHeight;    // the card's width follows the 71 x 96 shape
  double spreadDegrees; // first card to last
};

void DrawFan(QPainter& p, const Fan& fan, const std::vector<int>& cards);

// The royal flush in hearts, ten to ace, as card numbers.
std::vector<int> RoyalFlushOfHearts();

}  // namespace art
