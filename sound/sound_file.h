#pragma once
// The samples of a wave file, whatever its encoding (8- to 32-bit integer
// or floating-point PCM, mu-law, A-law, IMA or Microsoft ADPCM, GSM...),
// decoded by libsndfile into 16-bit frames.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace morvane {

struct DecodedSound {
  int rate = 0;      // frames a second, as the file gives it
  int channels = 0;  // 1 to kMaxSoundChannels
  std::vector<std::int16_t> samples;  // interleaved frames
  std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

// More channels than a surround file has are not played: what a sound keeps
// stays within maxFrames * kMaxSoundChannels samples.
inline constexpr int kMaxSoundChannels = 8;

// Decodes the wave file open on fd, from its start, without moving the
// descriptor's offset or closing it: the first maxFrames frames of it, or all
// of a shorter one. Nothing for a descriptor that is not a regular file, a
// file that is not a wave, a rate outside 1 to 384 kHz, and a file that does
// not hold the frames its header gives (a data chunk cut short by the end of
// the file holds those up to the end). libsndfile is opened at the first call;
// without it every file gives nothing.
std::optional<DecodedSound> ReadSoundFile(int fd, std::size_t maxFrames);

}  // namespace morvane
