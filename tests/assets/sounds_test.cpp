// The two sounds are plain PCM the player can open, short enough for their
// moment, and end on silence so they never click.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Wave {
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<std::int16_t> samples;
};

// Reads a little-endian number, last byte first: bytes 44 AC (hex) give AC, then AC44, which is
// 44100. The cast to unsigned char keeps bytes from 80 up from being sign-extended over the higher
// bits. The caller must make sure that the bytes exist.
std::uint32_t Le(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

// Walks the RIFF chunks rather than assuming a 44-byte header.
bool ReadWave(const std::string& path, Wave& wave) {
  std::ifstream in(path, std::ios::binary);
  const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return false;
  bool haveFormat = false, haveData = false;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const std::size_t size = Le(b, at + 4, 4);
    // A chunk that claims more bytes than the file holds ends the walk, so the reads below stay
    // inside the string.
    if (at + 8 + size > b.size()) return false;
    // The bit depth is the last field read and ends 16 bytes into the chunk's body.
    if (id == "fmt " && size >= 16) {
      wave.format = static_cast<int>(Le(b, at + 8, 2));
      wave.channels = static_cast<int>(Le(b, at + 10, 2));
      wave.rate = static_cast<int>(Le(b, at + 12, 4));
      wave.bits = static_cast<int>(Le(b, at + 22, 2));
      haveFormat = true;
    } else if (id == "data") {
      for (std::size_t i = 0; i + 1 < size; i += 2)
        wave.samples.push_back(static_cast<std::int16_t>(Le(b, at + 8 + i, 2)));
      haveData = true;
    }
    // RIFF pads odd chunks to an even length: a size of 5 moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return haveFormat && haveData;
}

struct Sound {
  const char* file;
  double minSeconds, maxSeconds;
};

const Sound kSounds[] = {
    {"deal.wav", 0.03, 0.25},
    {"win.wav", 1.0, 3.0},
};

TEST(SoundsTest, EachIsShortCleanMonoPcm) {
  for (const Sound& sound : kSounds) {
    SCOPED_TRACE(sound.file);
    Wave wave;
    ASSERT_TRUE(ReadWave(std::string(MORVANE_SOUNDS_DIR) + "/" + sound.file, wave));
    EXPECT_EQ(wave.format, 1);
    EXPECT_EQ(wave.channels, 1);
    EXPECT_EQ(wave.bits, 16);
    EXPECT_TRUE(wave.rate == 44100 || wave.rate == 22050) << wave.rate;
    ASSERT_GT(wave.rate, 0);
    // Samples equal frames only with one channel. At 22050 a second, 0.25 seconds allows at most
    // 5512 samples.
    const double seconds = static_cast<double>(wave.samples.size()) / wave.rate;
    EXPECT_GE(seconds, sound.minSeconds);
    EXPECT_LE(seconds, sound.maxSeconds);
    int peak = 0;
    // Widened to int, -32768 has the absolute value 32768, so full scale on either side fails the
    // clipping check.
    for (std::int16_t s : wave.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 8000) << "too quiet to hear";
    EXPECT_LT(peak, 32767) << "clipped";
    // back() on an empty vector is undefined, so this must stop the test first.
    ASSERT_FALSE(wave.samples.empty());
    EXPECT_LT(std::abs(static_cast<int>(wave.samples.back())), 64) << "ends with a click";
  }
}

}  // namespace
