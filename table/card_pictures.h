#pragma once
// The pictures a card place shows: the card back and the 52 faces, picture n
// being the face of card n. Each is a 71 x 96 picture; where the art has a
// four-times master it backs the picture, so stretched and HiDPI places stay
// crisp.

#include <QPixmap>

namespace morvane {

inline constexpr int kNoPicture = -1;
inline constexpr int kCardBackPicture = 0;

struct CardPicture {
  int id = kNoPicture;  // kCardBackPicture, or the card 1..52
  QPixmap pixmap;       // 71 x 96 logical; 284 x 384 pixels when from the master

  bool IsNull() const { return pixmap.isNull(); }
};

// A null picture when it cannot be loaded.
CardPicture CardBack();
CardPicture CardFace(int card);  // also null outside 1..52

// How many pictures have been decoded from their files since the start.
int CardPicturesDecoded();

}  // namespace morvane
