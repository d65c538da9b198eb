#pragma once
// Wave files built byte by byte, for tests that need a header to say
// exactly what they want it to say.

#include <QByteArray>
#include <cstdint>
#include <initializer_list>

namespace morvane::testing {

// v in little-endian order, in the given number of bytes.
inline QByteArray Le(std::uint32_t v, int bytes) {
  QByteArray b;
  for (int i = 0; i < bytes; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
  return b;
}

inline QByteArray Chunk(const char* id, const QByteArray& body) {
  QByteArray c = QByteArray(id, 4) + Le(static_cast<std::uint32_t>(body.size()), 4) + body;
  if (body.size() & 1) c.append('\0');  // chunks are padded to an even size
  return c;
}

inline QByteArray Format(int tag, int channels, int rate, int bits) {
  const int block = channels * bits / 8;
  return Chunk("fmt ", Le(tag, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * block, 4) + Le(block, 2) +
                           Le(bits, 2));
}

inline QByteArray Riff(const QByteArray& chunks) {
  return "RIFF" + Le(static_cast<std::uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

inline QByteArray Samples16(std::initializer_list<int> values) {
  QByteArray b;
  for (int v : values) b += Le(static_cast<std::uint16_t>(v), 2);
  return b;
}

}  // namespace morvane::testing
