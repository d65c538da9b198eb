// The game's sound output on a sound server of the test's own, PulseAudio
// and PipeWire each, heard through the monitor of its null sink: every play sounds at once and at
// full length, a new play or a stop cuts the current sound, a missing or
// broken file is silent, a file that is no sound file holds nothing up, a
// sound the server ends or a sink that goes and comes back leaves the
// next sound heard, and a server that goes away and comes back is used
// again.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "shell/window_system.h"
#include "sound/pulse_output.h"
#include "support/real_x_client.h"
#include "support/monitor_recorder.h"
#include "support/pulse_server.h"
#include "support/sink_inputs.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;
using testing::HeardNear;
using testing::HeardSound;
using testing::MillisecondsBetween;
using testing::MonitorRecorder;
using testing::SteadyTime;

SteadyTime Now() { return std::chrono::steady_clock::now(); }

// A mono 16-bit tone of the rate and frequency, after silentMs of
// silence; the data chunk may claim more than the file holds.
QByteArray Tone(int rate, double hertz, int ms, int silentMs = 0, int amplitude = 12000) {
  QByteArray wave;
  auto le = [&wave](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) wave.append(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  const int frames = static_cast<int>(static_cast<long long>(rate) * ms / 1000);
  const int silent = static_cast<int>(static_cast<long long>(rate) * silentMs / 1000);
  wave += "RIFF";
  le(36 + frames * 2, 4);
  wave += "WAVEfmt ";
  le(16, 4), le(1, 2), le(1, 2), le(rate, 4), le(rate * 2, 4), le(2, 2), le(16, 2);
  wave += "data";
  le(frames * 2, 4);
  // 5 ms in and out, so that no click spreads below the tone.
  const double ramp = rate * 0.005;
  for (int i = 0; i < frames; ++i) {
    const double edge = std::min({1.0, (i - silent) / ramp, (frames - 1 - i) / ramp});
    le(static_cast<std::uint16_t>(i < silent ? 0 : std::lround(amplitude * edge * std::sin(2 * M_PI * hertz * (i - silent) / rate))), 2);
  }
  return wave;
}

// A sound that begins with 40 ms of silence: where it replaces another, the
// cut is heard as the other's end.
QByteArray LateTone() { return Tone(44100, 421, 140, 40); }

long ResidentKilobytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("VmRSS:\\s+(\\d+)")).match(QString::fromLatin1(status.readAll()));
  return m.hasMatch() ? m.captured(1).toLong() : -1;
}

class RealAudioOutputTest : public ::testing::TestWithParam<testing::SoundServerSetup> {
 protected:
  void SetUp() override {
    const std::string missing = testing::MissingSoundServer(GetParam().kind);
    if (!missing.empty()) GTEST_SKIP() << testing::SoundServerName(GetParam().kind) << " is not installed: " << missing;
    ASSERT_TRUE(server.ready()) << server.error();
    server.UseInThisProcess();
    ASSERT_TRUE(folder.isValid());
    SetProgramFolder(folder.path());
    for (const QString& name : {deal, win})
      ASSERT_TRUE(QFile::copy(QStringLiteral(MORVANE_BUILD_DIR "/") + name, Path(name)));
    references = {testing::ReferenceSamples(Path(deal)), testing::ReferenceSamples(Path(win))};
    ASSERT_FALSE(references[0].empty() || references[1].empty());
    recorder = std::make_unique<MonitorRecorder>(server);
    ASSERT_TRUE(recorder->Start()) << "parec does not record the null sink's monitor";
    output = std::make_unique<PulseOutput>();
    ASSERT_TRUE(testing::WaitFor([this] { return output->Connected(); }, 10s));
  }
  void TearDown() override {
    output.reset();
    SetProgramFolder(QString());
  }

  QString Path(const QString& name) const { return QDir(folder.path()).filePath(name); }
  QString Write(const char* name, const QByteArray& bytes) {
    QFile file(Path(QString::fromLatin1(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(bytes), bytes.size());
    return QString::fromLatin1(name);
  }

  std::vector<HeardSound> Heard() { return recorder->Sounds(references); }

  // The null sink goes, and comes back under its name at the rate given, as
  // a sound card that is unplugged and plugged in again.
  void RemoveSink() {
    recorder.reset();
    ASSERT_TRUE(server.Pactl({"unload-module", "module-null-sink"}));
  }
  void AddSink(int rate) {
    ASSERT_TRUE(server.Pactl({"load-module", "module-null-sink", "sink_name=" + server.sink(),
                              QStringLiteral("rate=%1").arg(rate), "channels=2"}));
    ASSERT_TRUE(server.Pactl({"set-default-sink", server.sink()}));
    recorder = std::make_unique<MonitorRecorder>(server);
    ASSERT_TRUE(recorder->Start());
  }

  // The deal is heard within 50 ms of its play, begins as itself, and
  // nothing came just before it.
  void ExpectDealHeardAfter(const char* what) {
    const SteadyTime called = Now();
    output->Play(deal);
    QThread::msleep(300);
    const std::vector<HeardSound> heard = Heard();
    const HeardSound* sound = HeardNear(heard, called, 5, 50);
    ASSERT_NE(sound, nullptr) << "no deal heard " << what;
    EXPECT_EQ(sound->which, 0) << what;
  }

  testing::PulseServer server{GetParam()};
  QTemporaryDir folder;
  const QString deal = QStringLiteral("deal.wav"), win = QStringLiteral("win.wav");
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
  output->Play(QStringLiteral("missing.wav"));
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

TEST_P(RealAudioOutputTest, AFileThatIsNoSoundFileHoldsNothingUpAndALongOneIsKeptInPart) {
  // Opening a FIFO waits for a writer, /dev/zero never ends, and this file
  // is 100 MB: 10 minutes of tone.
  ASSERT_EQ(mkfifo(Path(QStringLiteral("fifo.wav")).toLocal8Bit().constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), Path(QStringLiteral("zero.wav"))));
  QByteArray second = Tone(44100, 440, 1000);
  QByteArray tone = second.mid(44);
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(tone.size()) * 600;
  for (int i = 0; i < 4; ++i) {
    second[4 + i] = static_cast<char>(((36 + dataBytes) >> (8 * i)) & 0xFF);
    second[40 + i] = static_cast<char>((dataBytes >> (8 * i)) & 0xFF);
  }
  {
    QFile file(Path(QStringLiteral("long.wav")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(second);
    for (int i = 1; i < 600; ++i) file.write(tone);
  }
  const long before = ResidentKilobytes();
  SteadyTime longPlayed;
  for (const char* name : {"fifo.wav", "zero.wav", "long.wav"}) {
    const SteadyTime called = Now();
    if (std::string(name) == "long.wav") longPlayed = called;
    output->Play(QString::fromLatin1(name));
    // A play that blocks waits forever on the FIFO or takes hundreds of ms
    // to read the long file; 50 ms is far below that and far above what a
    // loaded machine's scheduler adds to a play that returns at once.
    EXPECT_LT(MillisecondsBetween(called, Now()), 50) << name;
    QThread::msleep(300);
  }
  output->Stop();
  QThread::msleep(100);
  const std::vector<HeardSound> heard = Heard();
  EXPECT_NE(HeardNear(heard, longPlayed, 5, 100), nullptr) << "the long file was not heard";
  ExpectDealHeardAfter("after the FIFO, /dev/zero and the long file");
  EXPECT_LT(ResidentKilobytes() - before, 40'000) << "memory grew with the file's length";
}

TEST_P(RealAudioOutputTest, ASoundTheServerEndsLeavesTheNextOneHeard) {
  for (int i = 0; i < 3; ++i) {
    output->Play(win);
    QThread::msleep(150);
    EXPECT_EQ(testing::KillSinkInputs(server, QStringLiteral("morvane-poker.")), 1) << "round " << i;
    QThread::msleep(100);
    ExpectDealHeardAfter("after the server ended the win");
  }
}

TEST_P(RealAudioOutputTest, ASinkThatGoesAndComesBackIsUsedAgain) {
  // PipeWire's null sink here comes from its configuration: it cannot be
  // unloaded.
  if (GetParam().kind != testing::SoundServerKind::kPulseAudio) GTEST_SKIP() << "only on PulseAudio";
  output->Play(deal);
  QThread::msleep(100);
  RemoveSink();
  for (int i = 0; i < 3; ++i) {  // nowhere to play: silent
    output->Play(deal);
    QThread::msleep(200);
  }
  AddSink(44100);
  ExpectDealHeardAfter("once the sink was back");
  ExpectDealHeardAfter("on the sink that came back, again");
}

TEST_P(RealAudioOutputTest, NoPartOfACutWinComesBeforeTheNextDealOnA48kHzSink) {
  if (GetParam().rate != 48000) {
    if (GetParam().kind != testing::SoundServerKind::kPulseAudio) GTEST_SKIP() << "a 48 kHz sink only on PulseAudio";
    RemoveSink();
    AddSink(48000);
  }
  std::vector<SteadyTime> deals;
  for (int i = 0; i < 8; ++i) {
    output->Play(win);
    QThread::msleep(400);
    output->Stop();
    QThread::msleep(100);
    deals.push_back(Now());
    output->Play(deal);
    QThread::msleep(300);
  }
  const std::vector<HeardSound> heard = Heard();
  EXPECT_EQ(heard.size(), 2 * deals.size()) << "more or fewer sounds than plays";
  for (std::size_t i = 0; i < deals.size(); ++i) {
    const HeardSound* sound = HeardNear(heard, deals[i], 5, 50);
    std::string near;  // what was heard around the play, to tell a late cut from a late deal
    for (const HeardSound& h : heard)
      if (std::abs(MillisecondsBetween(deals[i], h.start)) < 600)
        near += " [" + std::to_string(std::lround(MillisecondsBetween(deals[i], h.start))) + " ms, " +
                std::to_string(std::lround(h.Milliseconds())) + " ms long, sound " + std::to_string(h.which) + "]";
    ASSERT_NE(sound, nullptr) << "deal " << i << " did not begin within 5 ms before to 50 ms after its play; heard:" << near;
    EXPECT_EQ(sound->which, 0) << "deal " << i << " began with something else";
  }
}

TEST_P(RealAudioOutputTest, AFileOfAnotherRateKeepsItsPitchAndLengthAndNothingFoldsDown) {
  // 96 kHz: 1 kHz is heard for its 400 ms; 30 kHz is above what the sink
  // carries and must not come back as a 14.1 kHz tone.
  const QString low = Write("low.wav", Tone(96000, 1000, 400));
  const QString high = Write("high.wav", Tone(96000, 30000, 400));
  const std::vector<std::int16_t> lowReference = testing::ReferenceSamples(Path(low));
  ASSERT_FALSE(lowReference.empty());
  const SteadyTime called = Now();
  output->Play(low);
  QThread::msleep(600);
  output->Play(high);
  QThread::msleep(600);
  const std::vector<HeardSound> heard = recorder->Sounds({lowReference});
  ASSERT_EQ(heard.size(), 1u) << "the 30 kHz tone was heard";
  EXPECT_LT(MillisecondsBetween(called, heard[0].start), 50);
  EXPECT_NEAR(heard[0].Milliseconds(), 400, 15);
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
