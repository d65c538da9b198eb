// The game's sound output on a sound server of the test's own, PulseAudio
// and PipeWire each, heard through the monitor of its null sink: every play sounds at once and at
// full length, a new play or a stop cuts the current sound, a missing or
// broken file is silent, and a server that goes away and comes back is
// used again.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <memory>

#include "support/real_x_client.h"
#include "shell/pulse_output.h"
#include "support/monitor_recorder.h"
#include "support/pulse_server.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;
using testing::HeardNear;
using testing::HeardSound;
using testing::MillisecondsBetween;
using testing::MonitorRecorder;
using testing::SteadyTime;

SteadyTime Now() { return std::chrono::steady_clock::now(); }

// A sound that begins with 40 ms of silence: where it replaces another, the
// cut is heard as the other's end.
QByteArray LateTone() {
  QByteArray wave;
  auto le = [&wave](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) wave.append(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  const int frames = 44100 * 140 / 1000, silent = 44100 * 40 / 1000;
  wave += "RIFF";
  le(36 + frames * 2, 4);
  wave += "WAVEfmt ";
  le(16, 4), le(1, 2), le(1, 2), le(44100, 4), le(88200, 4), le(2, 2), le(16, 2);
  wave += "data";
  le(frames * 2, 4);
  for (int i = 0; i < frames; ++i)
    le(static_cast<std::uint16_t>(i < silent ? 0 : std::lround(12000 * std::sin(i * 0.06))), 2);
  return wave;
}

class RealAudioOutputTest : public ::testing::TestWithParam<testing::SoundServerSetup> {
 protected:
  void SetUp() override {
    const std::string missing = testing::MissingSoundServer(GetParam().kind);
    if (!missing.empty()) GTEST_SKIP() << testing::SoundServerName(GetParam().kind) << " is not installed: " << missing;
    ASSERT_TRUE(server.ready()) << server.error();
    server.UseInThisProcess();
    ASSERT_TRUE(folder.isValid());
    deal = QStringLiteral(MORVANE_BUILD_DIR "/deal.wav");
    win = QStringLiteral(MORVANE_BUILD_DIR "/win.wav");
    references = {testing::ReferenceSamples(deal), testing::ReferenceSamples(win)};
    ASSERT_FALSE(references[0].empty() || references[1].empty());
    recorder = std::make_unique<MonitorRecorder>(server);
    ASSERT_TRUE(recorder->Start()) << "parec does not record the null sink's monitor";
    output = std::make_unique<PulseOutput>();
    ASSERT_TRUE(testing::WaitFor([this] { return output->Connected(); }, 10s));
  }

  QString Write(const char* name, const QByteArray& bytes) {
    const QString path = QDir(folder.path()).filePath(QString::fromLatin1(name));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
  }

  std::vector<HeardSound> Heard() { return recorder->Sounds(references); }

  testing::PulseServer server{GetParam()};
  QTemporaryDir folder;
  QString deal, win;
  std::vector<std::vector<std::int16_t>> references;
  std::unique_ptr<MonitorRecorder> recorder;
  std::unique_ptr<PulseOutput> output;
};

TEST_P(RealAudioOutputTest, EveryPlayIsHeardAtOnceAndAtFullLength) {
  std::vector<SteadyTime> calls;
  for (int i = 0; i < 15; ++i) {
    calls.push_back(Now());
    output->Play(deal);
    QThread::msleep(250);
  }
  const std::vector<HeardSound> heard = Heard();
  EXPECT_EQ(heard.size(), calls.size());
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const HeardSound* sound = HeardNear(heard, calls[i], 5, 50);
    ASSERT_NE(sound, nullptr) << "play " << i << " was not heard within 50 ms";
    EXPECT_EQ(sound->which, 0) << "play " << i;
    EXPECT_GT(sound->Milliseconds(), 75) << "play " << i << " was cut short";
  }
}

TEST_P(RealAudioOutputTest, ANewPlayCutsTheCurrentSoundAndStopSilencesIt) {
  const QString late = Write("late.wav", LateTone());
  const SteadyTime started = Now();
  output->Play(win);
  QThread::msleep(400);
  const SteadyTime replaced = Now();
  output->Play(late);
  QThread::msleep(500);
  output->Play(win);
  QThread::msleep(300);
  const SteadyTime stopped = Now();
  output->Stop();
  QThread::msleep(300);
  output->Stop();  // with nothing playing

  const std::vector<HeardSound> heard = Heard();
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0].which, 1);
  EXPECT_LT(MillisecondsBetween(started, heard[0].start), 50);
  EXPECT_NEAR(MillisecondsBetween(replaced, heard[0].end), 0, 20) << "the new play did not cut the win";
  const double toneAfter = MillisecondsBetween(replaced, heard[1].start) - 40;
  EXPECT_TRUE(toneAfter > -5 && toneAfter < 50) << toneAfter << " ms";
  EXPECT_EQ(heard[2].which, 1);
  EXPECT_NEAR(MillisecondsBetween(stopped, heard[2].end), 0, 20) << "the stop did not silence the win";
}

TEST_P(RealAudioOutputTest, AMissingOrBrokenFilePlaysNothing) {
  const QString broken = Write("broken.wav", "RIFF\x10\x00\x00\x00WAVEfmt nonsense");
  output->Play(win);
  QThread::msleep(300);
  const SteadyTime missing = Now();
  output->Play(QDir(folder.path()).filePath(QStringLiteral("deal.wav")));  // not there
  QThread::msleep(300);
  output->Play(broken);
  QThread::msleep(300);
  const std::vector<HeardSound> heard = Heard();
  ASSERT_EQ(heard.size(), 1u) << "something was heard besides the win";
  // Like any new play, it ends the sound that was playing.
  EXPECT_NEAR(MillisecondsBetween(missing, heard[0].end), 0, 20);
}

TEST_P(RealAudioOutputTest, AServerThatGoesAwayAndComesBackIsUsedAgain) {
  server.Kill();
  recorder.reset();
  // Silent meanwhile, and no call waits for the server.
  for (int i = 0; i < 5; ++i) {
    const SteadyTime called = Now();
    output->Play(deal);
    output->Stop();
    EXPECT_LT(MillisecondsBetween(called, Now()), 100);
    QThread::msleep(100);
  }
  EXPECT_FALSE(output->Connected());

  ASSERT_TRUE(server.Restart()) << server.error();
  recorder = std::make_unique<MonitorRecorder>(server);
  ASSERT_TRUE(recorder->Start());
  ASSERT_TRUE(testing::WaitFor([this] { return output->Connected(); }, 10s))
      << "the output did not come back to the server";
  const SteadyTime called = Now();
  output->Play(deal);
  QThread::msleep(300);
  const std::vector<HeardSound> heard = Heard();
  const HeardSound* sound = HeardNear(heard, called, 5, 50);
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->which, 0);
}

INSTANTIATE_TEST_SUITE_P(Servers, RealAudioOutputTest, ::testing::ValuesIn(testing::RealAudioSetups()),
                         [](const auto& info) { return testing::SoundServerSetupName(info.param); });

TEST(RealAudioServers, AtLeastOneIsInstalled) {
  const std::string pulse = testing::MissingSoundServer(testing::SoundServerKind::kPulseAudio);
  const std::string pipewire = testing::MissingSoundServer(testing::SoundServerKind::kPipeWire);
  EXPECT_TRUE(pulse.empty() || pipewire.empty())
      << "no sound server to play on; missing " << pulse << "; and " << pipewire;
}

}  // namespace
}  // namespace morvane
