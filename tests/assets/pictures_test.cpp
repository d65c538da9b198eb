// Every picture the game loads is compiled in, at the size its window was
// laid out for, and each card face carries its own suit's colour.
#include <QImage>
#include <QString>
#include <gtest/gtest.h>

#include "assets/assets.h"
#include "engine/card.h"

namespace {

struct Picture {
  const char* path;
  int width;
  int height;
  bool alpha;  // icons keep transparency; everything else is opaque
};

const Picture kPictures[] = {
    {":/cards/back.png", 71, 96, false},
    {":/cards/back@4x.png", 284, 384, false},
    {":/pictures/logo.png", 183, 81, false},
    {":/pictures/icon.png", 32, 32, true},
    {":/pictures/icon@4x.png", 128, 128, true},
    {":/pictures/heart.png", 32, 32, true},
    {":/pictures/heart16.png", 16, 16, true},
    {":/pictures/award.png", 800, 600, false},
    {":/pictures/about_logo.png", 48, 48, false},
    {":/pictures/about_banner.png", 365, 161, false},
    {":/pictures/splash_logo.png", 93, 86, false},
    {":/pictures/smile.png", 32, 32, true},
    {":/pictures/smile16.png", 16, 16, true},
};

QString CardPath(int card, bool large) {
  return QStringLiteral(":/cards/%1%2.png")
      .arg(card, 2, 10, QLatin1Char('0'))
      .arg(large ? QStringLiteral("@4x") : QString());
}

// The faces must agree with the engine's numbering: hearts (3) and
// diamonds (4) are red.
bool IsRedCard(int card) { return morvane::SuitTable[static_cast<size_t>(card)] >= 3; }

struct Ink {
  int red = 0;
  int dark = 0;
};

// Counts red and near-black pixels in the top-left index (rank and suit),
// clear of the card's dark edge.
Ink IndexInk(const QImage& face) {
  const double s = face.width() / 71.0;
  Ink ink;
  for (int y = static_cast<int>(3 * s); y < static_cast<int>(24 * s); ++y) {
    for (int x = static_cast<int>(2 * s); x < static_cast<int>(13 * s); ++x) {
      const QColor c = face.pixelColor(x, y);
      if (c.red() > 150 && c.green() < 90 && c.blue() < 90) ++ink.red;
      if (c.red() < 70 && c.green() < 70 && c.blue() < 70) ++ink.dark;
    }
  }
  return ink;
}

class AssetsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { morvane::InitAssets(); }
};

TEST_F(AssetsTest, EveryPictureHasItsSizeAndKind) {
  for (const Picture& picture : kPictures) {
    SCOPED_TRACE(picture.path);
    const QImage image(QString::fromLatin1(picture.path));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), picture.width);
    EXPECT_EQ(image.height(), picture.height);
    if (!picture.alpha) {
      EXPECT_FALSE(image.hasAlphaChannel());
    }
  }
}

TEST_F(AssetsTest, EveryFaceExistsAtBothSizes) {
  for (int card = 1; card <= 52; ++card) {
    for (bool large : {false, true}) {
      SCOPED_TRACE(CardPath(card, large).toStdString());
      const QImage face(CardPath(card, large));
      ASSERT_FALSE(face.isNull());
      EXPECT_EQ(face.size(), large ? QSize(284, 384) : QSize(71, 96));
      EXPECT_FALSE(face.hasAlphaChannel());
    }
  }
}

TEST_F(AssetsTest, IndexIsInkedInTheCardsSuitColour) {
  for (int card = 1; card <= 52; ++card) {
    for (bool large : {false, true}) {
      SCOPED_TRACE(CardPath(card, large).toStdString());
      const Ink ink = IndexInk(QImage(CardPath(card, large)));
      const int area = large ? 16 : 1;  // pixels per small-card pixel
      if (IsRedCard(card)) {
        EXPECT_GT(ink.red, 20 * area);
        EXPECT_EQ(ink.dark, 0);
      } else {
        EXPECT_GT(ink.dark, 20 * area);
        EXPECT_EQ(ink.red, 0);
      }
    }
  }
}

TEST_F(AssetsTest, NoTwoFacesAlike) {
  std::vector<QImage> faces;
  for (int card = 1; card <= 52; ++card) faces.emplace_back(CardPath(card, false));
  for (int a = 0; a < 52; ++a)
    for (int b = a + 1; b < 52; ++b) EXPECT_NE(faces[a], faces[b]) << a + 1 << " and " << b + 1;
}

}  // namespace
