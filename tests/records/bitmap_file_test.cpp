// The bitmap writer on a picture small enough to check byte by byte.
#include <QImage>
#include <cstdint>

#include "records/bitmap_file.h"
#include "records_fixture.h"

namespace morvane {
namespace {

// Checks EncodeBitmap24 in two ways: against pixel bytes worked out by hand, and by letting Qt's
// own reader decode the result.
std::uint32_t U32(const QByteArray& b, int at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
  return v;
}

TEST(BitmapFile, RowsRunBottomUpInBlueGreenRedPaddedToFourBytes) {
  QImage image(3, 2, QImage::Format_RGB32);
  image.setPixel(0, 0, qRgb(0x10, 0x20, 0x30));
  image.setPixel(1, 0, qRgb(0x40, 0x50, 0x60));
  image.setPixel(2, 0, qRgb(0x70, 0x80, 0x90));
  image.setPixel(0, 1, qRgb(0xA1, 0xA2, 0xA3));
  image.setPixel(1, 1, qRgb(0xB1, 0xB2, 0xB3));
  image.setPixel(2, 1, qRgb(0xC1, 0xC2, 0xC3));

  const QByteArray bmp = EncodeBitmap24(image);
  // Three pixels take 9 bytes, padded to 12, so two rows and the 54 bytes of headers make 78.
  ASSERT_EQ(bmp.size(), 54 + 2 * 12);
  EXPECT_EQ(U32(bmp, 2), 78u);
  EXPECT_EQ(U32(bmp, 18), 3u);
  EXPECT_EQ(U32(bmp, 22), 2u);
  EXPECT_EQ(U32(bmp, 34), 24u);
  EXPECT_EQ(testing::Hex(bmp.mid(54)),
            "a3 a2 a1 b3 b2 b1 c3 c2 c1 00 00 00 "
            "30 20 10 60 50 40 90 80 70 00 00 00");
}

TEST(BitmapFile, ReadsBackAsTheSamePicture) {
  QImage image(5, 3, QImage::Format_RGB32);
  // Five pixels take 15 bytes, so each row needs one byte of padding. The colours stay within 0 to
  // 255: blue is lowest at x = 4, y = 2, with 255 - 80 = 175.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) image.setPixel(x, y, qRgb(x * 50, y * 80, 255 - x * y * 10));
  QImage back;
  ASSERT_TRUE(back.loadFromData(EncodeBitmap24(image), "BMP"));
  EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), image);
}

}  // namespace
}  // namespace morvane
