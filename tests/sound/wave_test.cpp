/*
 * Checks which path the sound calls hand to the output, and in what order, without making a sound.
 * The fake output installs itself when constructed, so PlayWave and StopWave end up as strings in
 * its call list, which the tests read back. The program folder and the current output are shared
 * by the whole process, so both are put back when a test ends.
 */
#include <gtest/gtest.h>

#include "sound/wave.h"
#include "shell/window_system.h"
#include "support/fake_wave_output.h"

namespace morvane {
namespace {

using testing::FakeWaveOutput;

TEST(AddBackslashTest, AddsTheSeparatorOnlyWhenMissing) {
  struct Case {
    const char* path;
    const char* expected;
  };
  // An empty path gives "/", just as the root does. A backslash does not count as the separator,
  // so a path ending in one still gets a slash.
  for (const Case& c : {Case{"/games/poker", "/games/poker/"}, Case{"/games/poker/", "/games/poker/"},
                        Case{"/", "/"}, Case{"", "/"}, Case{"poker", "poker/"},
                        Case{"C:\\Games\\", "C:\\Games\\/"}}) {
    EXPECT_EQ(AddBackslash(QString::fromLatin1(c.path)), QString::fromLatin1(c.expected))
        << "path \"" << c.path << "\"";
  }
}

class PlayWaveTest : public ::testing::Test {
 protected:
  ~PlayWaveTest() override { SetProgramFolder(QString()); }
  FakeWaveOutput sound;
};

TEST_F(PlayWaveTest, PlaysTheFileOfTheProgramFolder) {
  struct Case {
    const char* folder;
    const char* file;
    const char* path;
  };
  for (const Case& c : {Case{"/games/poker", "deal.wav", "play /games/poker/deal.wav"},
                        Case{"/", "deal.wav", "play /deal.wav"},
                        Case{"/games/poker", "win.wav", "play /games/poker/win.wav"},
                        Case{"/games/poker", "sub/x y.wav", "play /games/poker/sub/x y.wav"}}) {
    // The fake lives through all rows: without this the size check would fail from the second row
    // on.
    sound.calls.clear();
    SetProgramFolder(QString::fromLatin1(c.folder));
    EXPECT_TRUE(PlayWave(QString::fromLatin1(c.file)).isEmpty());
    ASSERT_EQ(sound.calls.size(), 1u);
    EXPECT_EQ(sound.calls[0], QString::fromLatin1(c.path));
  }
}

TEST_F(PlayWaveTest, EachCallStartsASoundAndStopWaveStopsIt) {
  SetProgramFolder(QStringLiteral("/games/poker"));
  PlayWave(QStringLiteral("deal.wav"));
  PlayWave(QStringLiteral("deal.wav"));
  PlayWave(QStringLiteral("win.wav"));
  StopWave();
  EXPECT_EQ(sound.Plays(QStringLiteral("deal.wav")), 2);
  EXPECT_EQ(sound.Plays(QStringLiteral("win.wav")), 1);
  // Two deals, one win and one stop: repeated plays are not merged.
  ASSERT_EQ(sound.calls.size(), 4u);
  EXPECT_EQ(sound.calls.back(), QStringLiteral("stop"));
}

TEST(WaveOutputTest, SetWaveOutputReplacesAndRestores) {
  WaveOutput* real = &Sound();
  {
    FakeWaveOutput sound;
    EXPECT_EQ(&Sound(), &sound);
  }
  // The fake's destructor has passed nullptr by now, which must bring back the same object.
  EXPECT_EQ(&Sound(), real);
}

}  // namespace
}  // namespace morvane
