// Whatever "deal.wav" holds, the reader returns: what it decodes has the
// rate, channels and length (up to the cap) that libsndfile's own reading of
// the header gives. A wave file made from the input decodes to the length
// written, and in plain PCM to the very samples; the same file with bytes of
// the input written over it and cut where the input says holds to the first
// property again.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "property.h"
#include "sound/made_sound_file.h"
#include "sound/sound_file.h"

namespace {

using morvane::DecodedSound;
using morvane::ReadSoundFile;

std::optional<DecodedSound> Decode(const std::string& bytes, std::size_t cap) {
  const int fd = morvane::testing::MemoryFile(bytes);
  FUZZ_PROPERTY(fd >= 0);
  std::optional<DecodedSound> sound = ReadSoundFile(fd, cap);
  close(fd);
  return sound;
}

void CheckAgainstHeader(const std::string& bytes, std::size_t cap) {
  const std::optional<DecodedSound> sound = Decode(bytes, cap);
  if (!sound) return;
  SF_INFO header;
  FUZZ_PROPERTY(morvane::testing::SoundFileHeader(bytes, header));
  FUZZ_PROPERTY(sound->rate == header.samplerate && sound->channels == header.channels);
  FUZZ_PROPERTY(header.frames >= 0);
  const auto frames = std::min(static_cast<std::size_t>(header.frames), cap);
  FUZZ_PROPERTY(sound->samples.size() == frames * static_cast<std::size_t>(header.channels));
}

struct Encoding {
  int format;
  bool exact;  // 16 bits or more of integer PCM
};

constexpr Encoding kEncodings[] = {
    {SF_FORMAT_WAV | SF_FORMAT_PCM_16, true},     {SF_FORMAT_WAV | SF_FORMAT_PCM_24, true},
    {SF_FORMAT_WAV | SF_FORMAT_PCM_32, true},     {SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, true},
    {SF_FORMAT_WAV | SF_FORMAT_PCM_U8, false},    {SF_FORMAT_WAV | SF_FORMAT_FLOAT, false},
    {SF_FORMAT_WAV | SF_FORMAT_ULAW, false},      {SF_FORMAT_WAV | SF_FORMAT_ALAW, false},
    {SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, false}, {SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, false},
};
constexpr int kRates[] = {8000, 11025, 22050, 44100, 48000, 96000};

std::uint8_t At(const std::string& input, std::size_t i) {
  return i < input.size() ? static_cast<std::uint8_t>(input[i]) : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  // The cap from the last byte, so it goes from none to above most inputs.
  CheckAgainstHeader(input, static_cast<std::size_t>(At(input, size - 1)) * 64);

  // A wave file of the input's choosing, its samples the input's bytes.
  const Encoding& encoding = kEncodings[At(input, 0) % std::size(kEncodings)];
  const int channels = 1 + At(input, 1) % 2;
  const int rate = kRates[At(input, 2) % std::size(kRates)];
  const std::size_t frames = (At(input, 3) | (At(input, 4) & 0x0F) << 8);
  std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(At(input, (2 * i) % (size + 1)) | At(input, (2 * i + 1) % (size + 1)) << 8);
  const std::string wave = morvane::testing::MadeSoundFile(encoding.format, channels, rate, samples);
  FUZZ_PROPERTY(!wave.empty());

  const std::optional<DecodedSound> whole = Decode(wave, 1 << 20);
  FUZZ_PROPERTY(whole.has_value());
  FUZZ_PROPERTY(whole->rate == rate && whole->channels == channels);
  FUZZ_PROPERTY(whole->frames() >= frames);  // block codecs fill their last block
  if (encoding.exact)
    FUZZ_PROPERTY(whole->frames() == frames && whole->samples == samples);
  const std::size_t cap = frames * At(input, 5) / 255;
  const std::optional<DecodedSound> capped = Decode(wave, cap);
  FUZZ_PROPERTY(capped.has_value());
  FUZZ_PROPERTY(capped->frames() == cap &&
                std::equal(capped->samples.begin(), capped->samples.end(), whole->samples.begin()));

  // The same file with up to eight bytes of the input written into it, cut
  // at a length of the input's.
  std::string broken = wave;
  for (std::size_t k = 0; k < 8 && 7 + 2 * k < size && !broken.empty(); ++k)
    broken[At(input, 6 + 2 * k) % broken.size()] = static_cast<char>(At(input, 7 + 2 * k));
  broken.resize(std::min(broken.size(), (At(input, 22) | At(input, 23) << 8) + std::size_t{1}));
  CheckAgainstHeader(broken, cap);
  return 0;
}
