// The tests' plain reader of reference wave files: what it takes, and what
// it refuses.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/reference_wave.h"
#include "support/wave_bytes.h"

namespace morvane {
namespace {

using testing::Chunk;
using testing::Format;
using testing::Le;
using testing::Riff;
using testing::Samples16;

TEST(WaveFileTest, ReadsPlainPcm) {
  // An extensible header whose sub-format is PCM.
  QByteArray extensible = Le(0xFFFE, 2) + Le(1, 2) + Le(22050, 4) + Le(44100, 4) + Le(2, 2) + Le(16, 2) +
                          Le(22, 2) + Le(16, 2) + Le(4, 4) + Le(1, 2) + QByteArray(14, '\0');
  struct Case {
    const char* what;
    QByteArray file;
    int rate, channels;
    std::vector<std::int16_t> samples;
  };
  // In the padded case the LIST body has 3 bytes, so the format chunk is found only when the walk
  // skips the pad byte too. The cut-off data chunk declares 400 bytes but 6 follow: 6 / 4 is one
  // whole stereo frame, so 1 and 2 stay and 3 is dropped.
  const Case cases[] = {
      {"16-bit mono", Riff(Format(1, 1, 44100, 16) + Chunk("data", Samples16({0, 1000, -1000, 32767}))),
       44100, 1, {0, 1000, -1000, 32767}},
      {"8-bit stereo, unsigned", Riff(Format(1, 2, 11025, 8) + Chunk("data", QByteArray("\x80\xFF\x00\x80", 4))),
       11025, 2, {0, 127 * 256, -128 * 256, 0}},
      {"other chunks first, an odd one padded",
       Riff(Chunk("LIST", "abc") + Format(1, 1, 8000, 16) + Chunk("data", Samples16({5, -5}))), 8000, 1, {5, -5}},
      {"extensible PCM", Riff(Chunk("fmt ", extensible) + Chunk("data", Samples16({7}))), 22050, 1, {7}},
      // Cut short: the whole frames that are there, the broken one dropped.
      {"data cut off", Riff(Format(1, 2, 44100, 16) + QByteArray("data") + Le(400, 4) + Samples16({1, 2, 3})),
       44100, 2, {1, 2}},
  };
  for (const Case& c : cases) {
    const std::optional<PcmSound> sound = ParseWave(c.file);
    // Ends the test at the first refused case, since the lines below dereference the optional.
    ASSERT_TRUE(sound.has_value()) << c.what;
    EXPECT_EQ(sound->rate, c.rate) << c.what;
    EXPECT_EQ(sound->channels, c.channels) << c.what;
    EXPECT_EQ(sound->samples, c.samples) << c.what;
  }
}

TEST(WaveFileTest, RefusesWhatItCannotPlay) {
  const QByteArray data = Chunk("data", Samples16({1, 2}));
  struct Case {
    const char* what;
    QByteArray file;
  };
  // The cases stop at different points of ParseWave. The empty file and the two wrong identifiers
  // fail the test of the first 12 bytes, and format tag 2 ends the walk over the chunks. The
  // others fail the check after the walk: the cut-off format chunk has only 4 of the 16 bytes
  // needed, so it is passed over and the bit depth stays 0, while the bare header holds no chunk
  // at all.
  const Case cases[] = {
      {"empty", QByteArray()},
      {"not RIFF", "RIFX" + Riff(Format(1, 1, 44100, 16) + data).mid(4)},
      {"not WAVE", Riff(Format(1, 1, 44100, 16) + data).replace("WAVE", "AVI ")},
      {"no format", Riff(data)},
      {"no data", Riff(Format(1, 1, 44100, 16))},
      {"compressed", Riff(Format(2, 1, 44100, 16) + data)},
      {"24-bit", Riff(Format(1, 1, 44100, 24) + data)},
      {"six channels", Riff(Format(1, 6, 44100, 16) + data)},
      {"no channels", Riff(Format(1, 0, 44100, 16) + data)},
      {"rate 0", Riff(Format(1, 1, 0, 16) + data)},
      {"format chunk cut off", Riff(Chunk("fmt ", Le(1, 2) + Le(1, 2)) + data)},
      {"header only", QByteArray("RIFF\x04\x00\x00\x00WAVE", 12)},
  };
  for (const Case& c : cases) EXPECT_FALSE(ParseWave(c.file).has_value()) << c.what;
}

TEST(WaveFileTest, ReadsFromAFileAndNothingFromAMissingOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = QDir(dir.path()).filePath(QStringLiteral("deal.wav"));
  // Asked before the file is created below, so the path is still missing here.
  EXPECT_FALSE(ReadWaveFile(path).has_value());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(Riff(Format(1, 1, 44100, 16) + Chunk("data", Samples16({3, 4}))));
  // Closing writes out what QFile has buffered; the reader opens the same path on its own and must
  // find all the bytes.
  file.close();
  const std::optional<PcmSound> sound = ReadWaveFile(path);
  ASSERT_TRUE(sound.has_value());
  EXPECT_EQ(sound->samples, (std::vector<std::int16_t>{3, 4}));
}

TEST(WaveFileTest, ConvertsRateAndChannels) {
  // At 44100 the step is 22050 / 44100 = 0.5, so every second output frame falls halfway between
  // two input frames.
  const PcmSound mono{22050, 1, {0, 100, 200}};
  // Twice the rate: a straight-line step between each pair of frames.
  EXPECT_EQ(Converted(mono, 44100, 1), (std::vector<std::int16_t>{0, 50, 100, 150, 200}));
  // At an equal rate the frames are taken as they are, and the single channel is repeated for the
  // second one.
  EXPECT_EQ(Converted(mono, 22050, 2), (std::vector<std::int16_t>{0, 0, 100, 100, 200, 200}));
  const PcmSound stereo{44100, 2, {100, 300, -32768, -32768, 10, 20}};
  // Mixing down averages each frame: (100 + 300) / 2 = 200 and (10 + 20) / 2 = 15. The sum of two
  // -32768 samples would not fit in 16 bits, but the average is taken in double.
  EXPECT_EQ(Converted(stereo, 44100, 1), (std::vector<std::int16_t>{200, -32768, 15}));
  // Half the rate gives step 2, so frames 0 and 2 are kept and the middle one is skipped.
  EXPECT_EQ(Converted(stereo, 22050, 2), (std::vector<std::int16_t>{100, 300, 10, 20}));
  EXPECT_TRUE(Converted(PcmSound{44100, 1, {}}, 44100, 2).empty());
}

}  // namespace
}  // namespace morvane
