#pragma once
// The pictures a card place shows: the card back and the 52 faces, picture n
// being the face of card n. A picture is decoded only when a place first
// draws it, straight to the size of that place in device pixels from the
// art's largest master, and only that is kept: the places stay crisp on any
// screen, and nothing is decoded twice while the size stays the same.

#include <QPixmap>
#include <QSize>
#include <QString>

namespace morvane {

inline constexpr int kNoPicture = -1;
inline constexpr int kCardBackPicture = 0;

struct CardPicture {
  int id = kNoPicture;  // kCardBackPicture, or the card 1..52

  bool IsNull() const { return id == kNoPicture; }
};

// A null picture when its file is missing.
CardPicture CardBack();
CardPicture CardFace(int card);  // also null outside 1..52

// The picture at that logical size and pixel ratio, decoded the first time
// and kept; another size or ratio decodes it again and keeps that instead.
// Null when the picture cannot be decoded.
QPixmap CardPixmap(const CardPicture& picture, QSize size, qreal pixelRatio);

// Decodes every picture at that logical size and pixel ratio on a thread of
// its own, so that each first showing finds its picture ready: to be called
// while the splash stands. Another size later simply decodes again.
void DecodeCardPicturesAhead(QSize size, qreal pixelRatio);

// The picture file decoded and smoothly scaled to that many pixels.
QImage DecodeScaled(const QString& file, QSize pixels);

// How many pictures have been decoded from their files since the start.
int CardPicturesDecoded();

}  // namespace morvane
