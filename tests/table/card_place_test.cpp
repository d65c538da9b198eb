// The card pictures and the card places that show them.
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "table/card_pictures.h"
#include "table/card_place.h"
#include "table/table_surface.h"
#include "table_fixture.h"

namespace morvane {
namespace {

using testing::StartedTableTest;
using testing::TableTest;

// Every picture, at a place's size and at ratio 1 and 2: the pixels of
// exactly that size and nothing larger kept.
TEST_F(TableTest, EveryFaceAndTheBackIsDecodedToThePlacesSizeInDevicePixels) {
  std::vector<CardPicture> pictures{CardBack()};
  for (int card = 1; card <= 52; ++card) pictures.push_back(CardFace(card));
  for (qreal ratio : {1.0, 2.0}) {
    for (int id = 0; id <= 52; ++id) {
      SCOPED_TRACE(::testing::Message() << "picture " << id << " at ratio " << ratio);
      EXPECT_EQ(pictures[id].id, id);
      const QPixmap pixmap = CardPixmap(pictures[id], {113, 177}, ratio);
      EXPECT_EQ(pixmap.size(), (QSizeF(113, 177) * ratio).toSize());
      EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(113, 177));
    }
  }
  EXPECT_NE(CardPixmap(CardFace(1), {113, 177}, 1.0).toImage(), CardPixmap(CardFace(2), {113, 177}, 1.0).toImage());
  for (int card : {0, 53, -1}) EXPECT_TRUE(CardFace(card).IsNull()) << card;
  EXPECT_TRUE(CardPixmap(CardPicture{}, {113, 177}, 1.0).isNull());
}

// Stays crisp on a screen of ratio 2: the face comes from the four-times
// master, not from the 71 x 96 bitmap blown up.
TEST_F(TableTest, AFaceAtRatioTwoHasTheMastersDetail) {
  const QImage shown = CardPixmap(CardFace(7), {113, 177}, 2.0).toImage();
  EXPECT_EQ(shown, DecodeScaled(QStringLiteral(":/cards/07@4x.png"), {226, 354}).convertedTo(shown.format()));
  const QImage blownUp = QImage(QStringLiteral(":/cards/07.png"))
                             .scaled(226, 354, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertedTo(shown.format());
  EXPECT_NE(shown, blownUp);
}

TEST_F(TableTest, PlaceFillsItselfWithItsPicture) {
  CardPlace& place = *table.imgCards[2];
  place.ShowPicture(CardFace(9));
  const QImage drawn = place.grab().toImage();
  ASSERT_EQ(drawn.size(), QSize(113, 177));
  // The whole 284 x 384 master squeezed into 113 x 177: proportions not kept.
  EXPECT_EQ(drawn, CardPixmap(CardFace(9), {113, 177}, 1.0).toImage().convertedTo(drawn.format()));
}

// Each picture is decoded at its first showing; rounds of play after that,
// every step painted, decode nothing. A new pixel ratio decodes once more.
TEST_F(StartedTableTest, APictureIsDecodedOnlyAtItsFirstShowing) {
  auto showAndPaint = [this](int place, const CardPicture& picture) {
    table.imgCards[place]->ShowPicture(picture);
    table.imgCards[place]->grab();
  };
  for (int id = 0; id <= 52; ++id) showAndPaint(id % 5, id == 0 ? CardBack() : CardFace(id));
  const int firstShowings = CardPicturesDecoded();

  for (int round = 0; round < 10; ++round) {
    std::vector<int> cards;
    for (int k = 0; k < 10; ++k) cards.push_back((round * 10 + k) % 52 + 1);
    random.SetCards(cards);
    for (int phase = 0; phase < 2; ++phase) {
      table.cmdDeal_Click();
      table.grab();
      while (table.Timer3.isActive()) {
        table.Timer3_Timer();
        table.grab();
      }
    }
  }
  EXPECT_EQ(CardPicturesDecoded(), firstShowings);

  CardPixmap(CardFace(3), {113, 177}, 2.0);
  CardPixmap(CardFace(3), {113, 177}, 2.0);
  EXPECT_EQ(CardPicturesDecoded(), firstShowings + 1);
}

// Decoded ahead, on the window's own size and ratio: every first showing
// takes the picture that was decoded for it, the same pixels as a decode
// at that showing, and decodes nothing more. Another ratio decodes anew.
TEST_F(TableTest, PicturesDecodedAheadServeEveryFirstShowing) {
  table.DecodePicturesAhead();
  const QSize place = table.imgCards[0]->size();
  const qreal ratio = table.imgCards[0]->devicePixelRatioF();
  std::vector<QImage> shown;
  for (int id = 0; id <= 52; ++id)
    shown.push_back(CardPixmap(id == 0 ? CardBack() : CardFace(id), place, ratio).toImage());
  EXPECT_EQ(CardPicturesDecoded(), 53);
  for (int id : {0, 1, 27, 52}) {
    SCOPED_TRACE(::testing::Message() << "picture " << id);
    EXPECT_EQ(shown[id].size(), (QSizeF(place) * ratio).toSize());
    const QString file = id == 0 ? QStringLiteral(":/cards/back@4x.png")
                                 : QStringLiteral(":/cards/%1@4x.png").arg(id, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(shown[id], DecodeScaled(file, shown[id].size()).convertedTo(shown[id].format()));
  }
  const int decoded = CardPicturesDecoded();
  CardPixmap(CardFace(3), place, ratio * 2);
  EXPECT_EQ(CardPicturesDecoded(), decoded + 1);
}

// Counts the paint events that a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

// A new card repaints its place alone, not the table beneath; opening or
// closing the places to clicks repaints nothing, since they look the same.
TEST_F(TableTest, ANewCardRepaintsItsPlaceAlone) {
  table.imgCards[2]->ShowPicture(CardBack());
  table.show();
  QApplication::processEvents();
  PaintCounter surface(table.Surface), place(table.imgCards[2]);
  table.imgCards[2]->ShowPicture(CardFace(9));
  QApplication::processEvents();
  EXPECT_EQ(place.count, 1);
  EXPECT_EQ(surface.count, 0);
  table.imgCards[2]->setEnabled(false);
  table.imgCards[2]->setEnabled(true);
  QApplication::processEvents();
  EXPECT_EQ(place.count, 1);
  EXPECT_EQ(surface.count, 0);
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
