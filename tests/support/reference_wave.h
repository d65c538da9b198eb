#pragma once
// The samples of a plain PCM wave file, read plainly: what the tests'
// recordings are compared with, apart from the reader the game plays with.

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace morvane {

struct PcmSound {
  int rate = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;  // interleaved frames
};

// 8- or 16-bit integer PCM with one or two channels; anything else, and a
// file that cannot be read, gives nothing.
std::optional<PcmSound> ReadWaveFile(const QString& path);
std::optional<PcmSound> ParseWave(QByteArrayView bytes);

// The same sound as 16-bit frames of another rate and channel count.
std::vector<std::int16_t> Converted(const PcmSound& sound, int rate, int channels);

}  // namespace morvane
