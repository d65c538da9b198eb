#include "records/bitmap_file.h"

#include <cstdint>

#include "records/whole_file.h"

namespace morvane {
namespace {

constexpr std::uint32_t kHeaderBytes = 14 + 40;
constexpr std::uint32_t kPixelsPerMetre = 2834;  // 72 dots per inch

void PutU16(QByteArray& out, std::uint16_t v) {
  out.append(static_cast<char>(v & 0xFF)).append(static_cast<char>(v >> 8));
}

void PutU32(QByteArray& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.append(static_cast<char>((v >> shift) & 0xFF));
}

}  // namespace

QByteArray EncodeBitmap24(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  const auto width = static_cast<std::uint32_t>(rgb.width());
  const auto height = static_cast<std::uint32_t>(rgb.height());
  const std::uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
  const std::uint32_t imageBytes = rowBytes * height;

  QByteArray out;
  out.reserve(static_cast<qsizetype>(kHeaderBytes + imageBytes));
  out.append("BM");
  PutU32(out, kHeaderBytes + imageBytes);
  PutU32(out, 0);  // reserved
  PutU32(out, kHeaderBytes);
  PutU32(out, 40);  // BITMAPINFOHEADER
  PutU32(out, width);
  PutU32(out, height);  // positive: bottom-up
  PutU16(out, 1);       // planes
  PutU16(out, 24);
  PutU32(out, 0);  // no compression
  PutU32(out, imageBytes);
  PutU32(out, kPixelsPerMetre);
  PutU32(out, kPixelsPerMetre);
  PutU32(out, 0);  // colours used
  PutU32(out, 0);  // colours important

  const QByteArray padding(static_cast<qsizetype>(rowBytes - width * 3), '\0');
  for (int y = rgb.height() - 1; y >= 0; --y) {
    const uchar* pixel = rgb.constScanLine(y);
    for (std::uint32_t x = 0; x < width; ++x, pixel += 3) {
      out.append(static_cast<char>(pixel[2]))
          .append(static_cast<char>(pixel[1]))
          .append(static_cast<char>(pixel[0]));
    }
    out.append(padding);
  }
  return out;
}

void WriteBitmapFile(const QString& path, const QImage& image) {
  WriteWholeFile(path, EncodeBitmap24(image));
}

}  // namespace morvane
