// The card pictures and the card places that show them.
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "table/card_pictures.h"
#include "table/card_place.h"
#include "table_fixture.h"

namespace morvane {
namespace {

using testing::TableTest;

TEST_F(TableTest, EveryFaceAndTheBackIsASmallPictureBackedByItsMaster) {
  std::vector<CardPicture> pictures{CardBack()};
  for (int card = 1; card <= 52; ++card) pictures.push_back(CardFace(card));
  for (int id = 0; id <= 52; ++id) {
    SCOPED_TRACE(id);
    const CardPicture& p = pictures[id];
    EXPECT_EQ(p.id, id);
    EXPECT_EQ(p.pixmap.deviceIndependentSize(), QSizeF(71, 96));
    EXPECT_EQ(p.pixmap.size(), QSize(284, 384));
  }
  EXPECT_NE(CardFace(1).pixmap.toImage(), CardFace(2).pixmap.toImage());
  for (int card : {0, 53, -1}) EXPECT_TRUE(CardFace(card).IsNull()) << card;
}

// A picture whose pixels alternate black and white in columns: only a
// stretch from its own pixels keeps the stripes apart.
QPixmap StripedPicture(QSize pixels, qreal ratio) {
  QImage image(pixels, QImage::Format_RGB32);
  for (int x = 0; x < pixels.width(); ++x)
    for (int y = 0; y < pixels.height(); ++y) image.setPixel(x, y, x % 2 ? 0xFFFFFFFF : 0xFF000000);
  QPixmap pixmap = QPixmap::fromImage(image);
  pixmap.setDevicePixelRatio(ratio);
  return pixmap;
}

TEST_F(TableTest, StretchDrawsFromThePicturesOwnPixelsAtTheScreensRatio) {
  // 8 x 4 pixels standing for a 2 x 1 picture, drawn on a 4 x 2 place at
  // ratio 2: eight columns of screen pixels, one for each picture column.
  const QPixmap stretched = StretchedForPlace(StripedPicture({8, 4}, 4.0), {4, 2}, 2.0);
  EXPECT_EQ(stretched.size(), QSize(8, 4));
  EXPECT_EQ(stretched.devicePixelRatio(), 2.0);
  const QImage image = stretched.toImage();
  for (int x = 0; x < 8; ++x) EXPECT_EQ(qGray(image.pixel(x, 1)) > 128, x % 2 == 1) << x;

  const QPixmap card = StretchedForPlace(CardFace(7).pixmap, {113, 177}, 2.0);
  EXPECT_EQ(card.size(), QSize(226, 354));
  EXPECT_EQ(card.deviceIndependentSize(), QSizeF(113, 177));
}

TEST_F(TableTest, PlaceFillsItselfWithItsPicture) {
  CardPlace& place = *table.imgCards[2];
  QImage red(71, 96, QImage::Format_RGB32);
  red.fill(Qt::red);
  place.ShowPicture({9, QPixmap::fromImage(red)});
  const QImage drawn = place.grab().toImage();
  ASSERT_EQ(drawn.size(), QSize(113, 177));
  EXPECT_EQ(QColor(drawn.pixel(0, 0)), QColor(Qt::red));
  EXPECT_EQ(QColor(drawn.pixel(112, 176)), QColor(Qt::red));  // proportions not kept
}

TEST_F(TableTest, PictureThatCannotBeLoadedLeavesThePreviousOne) {
  CardPlace& place = *table.imgCards[0];
  EXPECT_EQ(place.ShownPicture(), kNoPicture);
  place.ShowPicture(CardFace(5));
  place.ShowPicture(CardFace(60));
  EXPECT_EQ(place.ShownPicture(), 5);
  place.ShowPicture(CardBack());
  EXPECT_EQ(place.ShownPicture(), kCardBackPicture);
}

TEST_F(TableTest, PlaceReportsAClickWithItsIndexUnlessDisabled) {
  CardPlace& place = *table.imgCards[3];
  QSignalSpy clicks(&place, &CardPlace::Click);
  QTest::mouseClick(&place, Qt::LeftButton);
  ASSERT_EQ(clicks.count(), 1);
  EXPECT_EQ(clicks.at(0).at(0).toInt(), 3);
  QTest::mouseClick(&place, Qt::RightButton);
  place.setEnabled(false);
  QTest::mouseClick(&place, Qt::LeftButton);
  EXPECT_EQ(clicks.count(), 1);
}

}  // namespace
}  // namespace morvane
