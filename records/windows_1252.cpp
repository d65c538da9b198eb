#include "records/windows_1252.h"

#include <QList>
#include <array>

namespace morvane {
namespace {

// 0x80..0x9F; everything else agrees with Latin-1. The five bytes the code
// page leaves unassigned map to the C1 controls of the same value, as the
// Windows conversion does.
constexpr std::array<char16_t, 32> kHighHalf = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

char EncodeOne(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (std::size_t i = 0; i < kHighHalf.size(); ++i)
    if (kHighHalf[i] == cp) return static_cast<char>(0x80 + i);
  return '?';
}

}  // namespace

QByteArray ToWindows1252(QStringView text) {
  QByteArray out;
  out.reserve(text.size());
  // By code point, so a character outside the basic plane is one "?".
  for (char32_t cp : text.toUcs4()) out.append(EncodeOne(cp));
  return out;
}

QString FromWindows1252(QByteArrayView bytes) {
  QString out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    auto b = static_cast<unsigned char>(c);
    out.append(b >= 0x80 && b < 0xA0 ? QChar(kHighHalf[b - 0x80]) : QChar(b));
  }
  return out;
}

}  // namespace morvane
