/*
 * Turns the bytes of a RIFF/WAVE file into interleaved 16-bit samples, and resamples such sound to
 * another rate and channel count. ReadWaveFile loads the whole file and passes it to ParseWave,
 * which walks the chunks first and judges format and data together afterwards. Converted divides
 * by the sound's channel count, so it needs at least one channel, as a sound returned by ParseWave
 * has.
 */
#include "support/reference_wave.h"

#include <QFile>
#include <algorithm>
#include <cmath>

namespace morvane {
namespace {

// The byte at `at` ends up lowest: 44 AC gives 0xAC44, or 44100. The caller must make sure that at
// + bytes stays within b.
std::uint32_t Le(QByteArrayView b, qsizetype at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
  return v;
}

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kExtensible = 0xFFFE;

}  // namespace

std::optional<PcmSound> ParseWave(QByteArrayView b) {
  if (b.size() < 12 || b.first(4) != "RIFF" || b.sliced(8, 4) != "WAVE") return std::nullopt;
  PcmSound sound;
  int bits = 0;
  int blockAlign = 0;
  std::optional<QByteArrayView> data;
  // The chunks in any order; a data chunk cut short by the end of the file
  // keeps the frames that are there.
  for (qsizetype at = 12; at + 8 <= b.size();) {
    const QByteArrayView id = b.sliced(at, 4);
    const qsizetype size = Le(b, at + 4, 4);
    const qsizetype available = std::min(size, b.size() - at - 8);
    if (id == "fmt " && available >= 16) {
      std::uint16_t tag = static_cast<std::uint16_t>(Le(b, at + 8, 2));
      // The sub-format starts 24 bytes into the chunk body, at + 32, and its first two bytes hold
      // the plain tag; hence the 26 bytes needed.
      if (tag == kExtensible && available >= 26) tag = static_cast<std::uint16_t>(Le(b, at + 32, 2));
      if (tag != kPcm) return std::nullopt;
      sound.channels = static_cast<int>(Le(b, at + 10, 2));
      sound.rate = static_cast<int>(Le(b, at + 12, 4));
      blockAlign = static_cast<int>(Le(b, at + 20, 2));
      bits = static_cast<int>(Le(b, at + 22, 2));
    } else if (id == "data" && !data) {
      data = b.sliced(at + 8, available);
    }
    // Steps by the declared size plus a pad byte after an odd one: a 3-byte chunk takes 8 + 3 + 1
    // = 12 bytes. A size beyond the end of the file ends the loop.
    at += 8 + size + (size & 1);
  }
  // The block size must match exactly, 4 for 16-bit stereo, which also keeps the division below
  // from dividing by zero.
  if (!data || (bits != 8 && bits != 16) || sound.channels < 1 || sound.channels > 2 ||
      sound.rate < 1000 || sound.rate > 384000 || blockAlign != sound.channels * bits / 8)
    return std::nullopt;
  const qsizetype count = data->size() / blockAlign * sound.channels;
  sound.samples.resize(static_cast<std::size_t>(count));
  for (qsizetype i = 0; i < count; ++i) {
    // 8-bit samples are unsigned around 128: 0xFF becomes 127 * 256 = 32512, and 0 becomes -32768.
    sound.samples[static_cast<std::size_t>(i)] =
        bits == 8 ? static_cast<std::int16_t>((static_cast<std::uint8_t>((*data)[i]) - 128) * 256)
                  : static_cast<std::int16_t>(Le(*data, 2 * i, 2));
  }
  return sound;
}

std::optional<PcmSound> ReadWaveFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  return ParseWave(bytes);
}

std::vector<std::int16_t> Converted(const PcmSound& sound, int rate, int channels) {
  const std::size_t inFrames = sound.samples.size() / static_cast<std::size_t>(sound.channels);
  if (inFrames == 0) return {};
  auto at = [&](std::size_t frame, int channel) -> double {
    return sound.samples[frame * sound.channels + std::min(channel, sound.channels - 1)];
  };
  // Straight-line steps between the frames: plenty for short effects.
  const double step = static_cast<double>(sound.rate) / rate;
  // The last output frame lies at or before the last input frame: 3 frames at step 0.5 give
  // floor(2 / 0.5) + 1 = 5.
  const auto outFrames = static_cast<std::size_t>(std::floor((inFrames - 1) / step)) + 1;
  std::vector<std::int16_t> out(outFrames * static_cast<std::size_t>(channels));
  for (std::size_t f = 0; f < outFrames; ++f) {
    const double pos = f * step;
    const auto i = static_cast<std::size_t>(pos);
    const double frac = pos - i;
    for (int c = 0; c < channels; ++c) {
      double v;
      if (channels == 1 && sound.channels == 2) {
        v = (at(i, 0) + at(i, 1)) / 2;
        if (frac > 0 && i + 1 < inFrames) v += frac * ((at(i + 1, 0) + at(i + 1, 1)) / 2 - v);
      } else {
        v = at(i, c);
        if (frac > 0 && i + 1 < inFrames) v += frac * (at(i + 1, c) - v);
      }
      out[f * channels + c] = static_cast<std::int16_t>(std::lround(v));
    }
  }
  return out;
}

}  // namespace morvane
