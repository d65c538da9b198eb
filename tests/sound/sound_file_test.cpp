// The sound files' reader: every encoding a wave file comes in, with its
// rate and channels, at the length its header gives or the cap; nothing for
// what is not a wave file, not whole, or not a regular file; the caller's
// descriptor left as it was.
#include "sound/sound_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "sound/made_sound_file.h"

namespace morvane {
namespace {

using testing::MadeSoundFile;
using testing::MemoryFile;

// Two tones, one a channel, so that a swap or a lost channel shows.
std::vector<std::int16_t> Tones(int frames, int channels, int rate) {
  // Samples are interleaved: frame 0 of every channel, then frame 1, and so on. Channel 0 gets the
  // 440 Hz tone at 12000, each later channel the 1250 Hz one at 7000, both well inside the 16-bit
  // range, so nothing is clipped in the making.
  std::vector<std::int16_t> samples;
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c)
      samples.push_back(static_cast<std::int16_t>(
          std::lround((c == 0 ? 12000 : 7000) * std::sin(2 * M_PI * (c == 0 ? 440 : 1250) * f / rate))));
  return samples;
}

// Signal to error, in dB, over the samples both have.
double SignalToError(const std::vector<std::int16_t>& made, const std::vector<std::int16_t>& read) {
  // Sums the squares of the made samples and of their differences. An error a thousandth of the
  // signal's power gives 10 * log10(1000) = 30 dB; no difference at all gives infinity, which also
  // keeps the division from being by zero.
  double signal = 0, error = 0;
  for (std::size_t i = 0; i < std::min(made.size(), read.size()); ++i) {
    signal += static_cast<double>(made[i]) * made[i];
    // Taken in double because the square can outgrow an int: two samples 65535 apart give about
    // 4.29 thousand million.
    error += (static_cast<double>(made[i]) - read[i]) * (static_cast<double>(made[i]) - read[i]);
  }
  return error == 0 ? std::numeric_limits<double>::infinity() : 10 * std::log10(signal / error);
}

// The default cap of 1,048,576 frames is far above what these tests make, so only a test that
// passes its own cap is cut by it.
std::optional<DecodedSound> Read(const std::string& bytes, std::size_t maxFrames = 1 << 20) {
  const int fd = MemoryFile(bytes);
  // ADD_FAILURE only records the failure and goes on; the reader then gets -1, for which it has to
  // give nothing.
  if (fd < 0) ADD_FAILURE() << "cannot make a memory file";
  std::optional<DecodedSound> sound = ReadSoundFile(fd, maxFrames);
  // The reader leaves the descriptor open, so it is closed here.
  close(fd);
  return sound;
}

// A plain 16-bit PCM header put together by hand, for what libsndfile will
// not write: its fields as given, then the data bytes.
std::string HandMadeWave(int channels, int rate, const std::string& data) {
  std::string b;
  // Appends the low bytes of v, least significant first, as RIFF wants its numbers: 400000 is
  // 0x61A80, so four bytes come out as 80 1A 06 00.
  auto le = [&b](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  b += "RIFF";
  // The RIFF size counts what follows it: 4 bytes of WAVE, 8 + 16 of the fmt chunk, 8 of the data
  // chunk's header, 36 in all, then the data. 200 data bytes make it 236.
  le(static_cast<std::uint32_t>(36 + data.size()), 4);
  b += "WAVEfmt ";
  // The fmt chunk in its fixed order: its size 16, tag 1 for PCM, channels and rate, then bytes a
  // second, bytes a frame and bits a sample. Mono at 400000 Hz gives 800000 bytes a second and 2 a
  // frame.
  le(16, 4), le(1, 2), le(static_cast<std::uint32_t>(channels), 2), le(static_cast<std::uint32_t>(rate), 4);
  le(static_cast<std::uint32_t>(rate * channels * 2), 4), le(static_cast<std::uint32_t>(channels * 2), 2), le(16, 2);
  b += "data";
  le(static_cast<std::uint32_t>(data.size()), 4);
  return b + data;
}

// One way of encoding a wave file and how true its samples must come back. The name becomes part
// of the test's name, so it must be unique and made of letters and digits.
struct Encoding {
  const char* name;
  int format;
  int channels;
  int rate;
  double minSignalToErrorDb;  // infinity: sample-exact
};

// Infinity equals itself, so a plain == can pick out the sample-exact cases.
constexpr double kExact = std::numeric_limits<double>::infinity();

class SoundFileEncodingTest : public ::testing::TestWithParam<Encoding> {};

TEST_P(SoundFileEncodingTest, DecodesToTheFramesWritten) {
  const Encoding& e = GetParam();
  constexpr int kFrames = 4000;
  const std::vector<std::int16_t> made = Tones(kFrames, e.channels, e.rate);
  const std::string bytes = MadeSoundFile(e.format, e.channels, e.rate, made);
  ASSERT_FALSE(bytes.empty()) << "libsndfile does not write " << e.name;

  // The same bytes go to the reader under test and, below, to libsndfile's own header parser,
  // whose frame count is the one expected.
  const std::optional<DecodedSound> sound = Read(bytes);
  ASSERT_TRUE(sound.has_value());
  EXPECT_EQ(sound->rate, e.rate);
  EXPECT_EQ(sound->channels, e.channels);
  SF_INFO header;
  ASSERT_TRUE(testing::SoundFileHeader(bytes, header));
  // Block codecs end on a whole block: the header counts its padding too.
  EXPECT_EQ(sound->frames(), static_cast<std::size_t>(header.frames));
  EXPECT_GE(sound->frames(), static_cast<std::size_t>(kFrames));
  if (e.minSignalToErrorDb == kExact) {
    // Only as many samples as were made are compared, since padding may follow them.
    const std::vector<std::int16_t> head(sound->samples.begin(), sound->samples.begin() + static_cast<long>(made.size()));
    EXPECT_EQ(head, made);
  } else {
    // SignalToError stops at the shorter of the two, so a block codec's padding does not count as
    // error.
    EXPECT_GE(SignalToError(made, sound->samples), e.minSignalToErrorDb);
  }
}

// Formats of 16 bits and more keep every bit of a 16-bit sample and must be exact; 8-bit, the two
// laws and ADPCM lose some and get a floor. The 90 dB for floating point leaves room for rounding
// only: on the mono tone, with a mean square of 72 million, it allows 0.072 of squared error a
// sample, about one in fourteen off by one.
INSTANTIATE_TEST_SUITE_P(
    Wave, SoundFileEncodingTest,
    ::testing::Values(
        Encoding{"Unsigned8", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 11025, 30},
        Encoding{"Pcm16", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, kExact},
        Encoding{"Pcm24", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2, 48000, kExact},
        Encoding{"Pcm32", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 1, 96000, kExact},
        Encoding{"Float", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 44100, 90},
        Encoding{"Double", SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 1, 22050, 90},
        Encoding{"MuLaw", SF_FORMAT_WAV | SF_FORMAT_ULAW, 1, 8000, 30},
        Encoding{"ALaw", SF_FORMAT_WAV | SF_FORMAT_ALAW, 2, 8000, 30},
        Encoding{"ImaAdpcm", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 2, 22050, 20},
        Encoding{"MsAdpcm", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 1, 22050, 20},
        Encoding{"Extensible24", SF_FORMAT_WAVEX | SF_FORMAT_PCM_24, 2, 44100, kExact},
        Encoding{"ExtensibleSixChannels", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 6, 48000, kExact}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoundFileTest, FloatBeyondFullScaleIsClippedAndNoNumberIsSilence) {
  // 16-bit samples cannot go beyond full scale, nor be no number; float ones can.
  std::vector<float> loud = {1.5f, -1.5f, 0.5f, std::numeric_limits<float>::quiet_NaN(),
                             -std::numeric_limits<float>::infinity()};
  // MadeSoundFile takes only 16-bit samples, so this test drives libsndfile's writer over the same
  // in-memory callbacks itself.
  testing::made_sound_detail::Memory memory;
  SF_VIRTUAL_IO io{testing::made_sound_detail::Length, testing::made_sound_detail::Seek,
                   testing::made_sound_detail::Read, testing::made_sound_detail::Write,
                   testing::made_sound_detail::Tell};
  SF_INFO info{0, 44100, 1, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 0, 0};
  SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &memory);
  ASSERT_NE(file, nullptr);
  sf_command(file, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
  ASSERT_EQ(sf_writef_float(file, loud.data(), 5), 5);
  // Closing completes the header in memory, so the bytes are not read before it.
  sf_close(file);

  const std::optional<DecodedSound> sound = Read(memory.bytes);
  ASSERT_TRUE(sound.has_value());
  // In order: 1.5 and -1.5 stop at the two ends of the range, 0.5 * 32768 is 16384, the NaN
  // becomes 0, and minus infinity stops at the lower end.
  EXPECT_EQ(sound->samples, (std::vector<std::int16_t>{32767, -32768, 16384, 0, -32768}));
}

struct Odd {
  const char* name;
  std::string bytes;
};

// Each case is bytes that must yield no sound at all, rather than an empty or a guessed one.
class SoundFileOddBytesTest : public ::testing::TestWithParam<Odd> {};

TEST_P(SoundFileOddBytesTest, GiveNothing) { EXPECT_FALSE(Read(GetParam().bytes).has_value()); }

// Most cases are one good mono wave damaged in a single way, so that a refusal can be laid to that
// damage; the others are whole files of a kind or shape the reader does not take.
std::vector<Odd> OddFiles() {
  const std::vector<std::int16_t> tone = Tones(500, 1, 22050);
  const std::string wave = MadeSoundFile(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, tone);
  std::string unknownTag = wave;
  // The tag sits 20 bytes in, after the 12 of RIFF, size and WAVE and the 8 of the fmt chunk's id
  // and size; its low byte comes first.
  unknownTag[20] = '\x55';  // the format tag: 0x0055 is MPEG layer 3
  unknownTag[21] = '\x00';
  // Thirty bytes end in the middle of the fmt chunk, which runs from 20 to 36. Dropping the first
  // 44 leaves the samples with no header. The sixteen-channel file holds 100 whole frames, so only
  // its channel count is out of bounds.
  return {
      {"Empty", ""},
      {"RiffButNotAWave", "RIFF but not a wave"},
      {"HeaderCutShort", wave.substr(0, 30)},
      {"UnknownEncoding", unknownTag},
      {"Aiff", MadeSoundFile(SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 1, 22050, tone)},
      {"SunAu", MadeSoundFile(SF_FORMAT_AU | SF_FORMAT_PCM_16, 1, 22050, tone)},
      {"RawBytesOfTheSamples", wave.substr(44)},
      {"MoreChannelsThanSurround", MadeSoundFile(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 16, 22050,
                                                 std::vector<std::int16_t>(16 * 100, 1000))},
      {"RateBeyond384kHz", HandMadeWave(1, 400000, std::string(200, '\x10'))},
  };
}

INSTANTIATE_TEST_SUITE_P(Files, SoundFileOddBytesTest, ::testing::ValuesIn(OddFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundFileTest, AFileCutShortKeepsTheWholeFramesThatAreThere) {
  const std::vector<std::int16_t> made = Tones(1000, 2, 44100);
  const std::string wave = MadeSoundFile(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, made);
  // The cut below counts on this layout: a 44-byte header, then 1000 frames of 4 bytes.
  ASSERT_EQ(wave.size(), 44u + 4000u);
  // Cut 3 bytes into frame 500: the data chunk promises more than is there.
  const std::optional<DecodedSound> sound = Read(wave.substr(0, 44 + 4 * 500 + 3));
  ASSERT_TRUE(sound.has_value());
  // The 3 bytes left over hold a left sample and half a right one. The whole frame is dropped, so
  // the samples stay in pairs.
  EXPECT_EQ(sound->frames(), 500u);
  EXPECT_EQ(sound->samples, std::vector<std::int16_t>(made.begin(), made.begin() + 1000));
}

TEST(SoundFileTest, ACompressedFileCutShortGivesTheBlocksItsHeaderCounts) {
  const std::vector<std::int16_t> made = Tones(4000, 1, 22050);
  const std::string wave = MadeSoundFile(SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 1, 22050, made);
  ASSERT_FALSE(wave.empty());
  // Half the bytes, header included, wherever that falls within a block.
  const std::string cut = wave.substr(0, wave.size() / 2);
  SF_INFO header;
  ASSERT_TRUE(testing::SoundFileHeader(cut, header));
  // Makes sure the cut shows in libsndfile's own count; otherwise the comparison below would prove
  // nothing about short files.
  ASSERT_LT(header.frames, 4000);
  const std::optional<DecodedSound> sound = Read(cut);
  ASSERT_TRUE(sound.has_value());
  EXPECT_EQ(sound->frames(), static_cast<std::size_t>(header.frames));
  // The first block is whole; the last one may be cut into.
  const std::vector<std::int16_t> first(sound->samples.begin(), sound->samples.begin() + 1000);
  EXPECT_GE(SignalToError(made, first), 20);
}

TEST(SoundFileTest, ReadsNoMoreThanTheCap) {
  // 50,000 frames: more than one piece of the reader's.
  const std::vector<std::int16_t> made = Tones(50000, 2, 44100);
  const std::string wave = MadeSoundFile(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, made);
  // The caps try both sides of each edge: nothing, one frame, a count in mid-file, one short of
  // the end, the exact length, and one so large that the file's own length must set the limit.
  for (std::size_t cap : {std::size_t{0}, std::size_t{1}, std::size_t{16385}, std::size_t{49999},
                          std::size_t{50000}, std::size_t{1} << 40}) {
    const std::optional<DecodedSound> sound = Read(wave, cap);
    // A cap of 0 still gives a sound, with its channels known and no samples.
    ASSERT_TRUE(sound.has_value()) << "cap " << cap;
    const std::size_t frames = std::min<std::size_t>(cap, 50000);
    EXPECT_EQ(sound->channels, 2) << "cap " << cap;
    // The cap counts frames, the vector samples: a cap of 16385 leaves 32770 of them in stereo.
    EXPECT_EQ(sound->samples, std::vector<std::int16_t>(made.begin(), made.begin() + static_cast<long>(2 * frames)))
        << "cap " << cap;
  }
}

TEST(SoundFileTest, LeavesTheDescriptorWhereItWasAndOpen) {
  const std::string wave = MadeSoundFile(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, Tones(300, 1, 22050));
  const int fd = MemoryFile(wave);
  ASSERT_GE(fd, 0);
  // An offset that is neither the start nor the end, so both rewinding and reading on from it
  // would show.
  ASSERT_EQ(lseek(fd, 7, SEEK_SET), 7);
  const std::optional<DecodedSound> first = ReadSoundFile(fd, 1000);
  const std::optional<DecodedSound> second = ReadSoundFile(fd, 1000);  // from the start again
  EXPECT_EQ(lseek(fd, 0, SEEK_CUR), 7);
  // A close that succeeds proves that the reader had not closed the descriptor itself.
  EXPECT_EQ(close(fd), 0);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->frames(), 300u);
  EXPECT_EQ(first->samples, second->samples);
}

TEST(SoundFileTest, WhatIsNotARegularFileGivesNothingAtOnce) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);  // no writer ever comes: a read would wait for good
  // The write end is still open here. Were it closed first, a read would meet the end of the file
  // at once and a reader that waits would go unnoticed.
  EXPECT_FALSE(ReadSoundFile(fds[0], 1000).has_value());
  close(fds[0]);
  close(fds[1]);
  for (const char* path : {"/dev/zero", "/"}) {
    // Both open without trouble, so it is the reader that has to refuse them: a device whose bytes
    // never end and a directory.
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0) << path;
    EXPECT_FALSE(ReadSoundFile(fd, 1000).has_value()) << path;
    close(fd);
  }
  EXPECT_FALSE(ReadSoundFile(-1, 1000).has_value());
}

}  // namespace
}  // namespace morvane
