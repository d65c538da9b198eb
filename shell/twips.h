#pragma once
// Windows are designed in twips: 15 to a pixel at 96 dots per inch.

#include <QRect>

namespace morvane {

constexpr int Px(int twips) { return twips / 15; }

constexpr QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(Px(left), Px(top), Px(width), Px(height));
}

}  // namespace morvane
