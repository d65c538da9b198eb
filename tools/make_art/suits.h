#pragma once
// The four suit symbols as vector outlines, so every size is drawn sharp.

#include <QPainterPath>
#include <QRectF>

#include "cards.h"

namespace art {

// The symbol filling the box (upright: the heart's point and the spade's
// stem at the bottom).
QPainterPath SuitPath(Suit suit, const QRectF& box);

}  // namespace art
