// The sound output on a PulseAudio null sink of its own, heard through the
// sink's monitor: the time from a play to its sound (100 plays of
// "deal.wav" 250 ms apart) and from a stop to silence, for the game's
// output and for the QSoundEffect output it replaced; then the built game:
// its start-up with and without a sound server, and its CPU while it idles
// at the table. Run it by hand (about three minutes); it prints each figure
// beside its goal and exits non-zero when a goal is missed.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

#include "real_x_client.h"
#include "sound/pulse_output.h"
#include "sound_effect_output.h"
#include "support/monitor_recorder.h"
#include "support/pulse_server.h"
#include "support/xvfb_server.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;
using testing::HeardNear;
using testing::HeardSound;
using testing::MillisecondsBetween;
using testing::SteadyTime;

SteadyTime Now() { return std::chrono::steady_clock::now(); }

// The event loop runs meanwhile: QSoundEffect needs it.
void RunFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

struct Spread {
  std::size_t count = 0;
  double min = 0, median = 0, max = 0;
};

Spread SpreadOf(std::vector<double> v) {
  if (v.empty()) return {};
  std::sort(v.begin(), v.end());
  return {v.size(), v.front(), v[v.size() / 2], v.back()};
}

bool Goal(const char* what, double value, const char* unit, double goal) {
  const bool met = value <= goal;
  std::printf("  %-46s %9.2f %-3s goal <= %.1f  %s\n", what, value, unit, goal, met ? "met" : "MISSED");
  return met;
}

void Print(const char* what, const Spread& s) {
  std::printf("  %-46s %zu heard; min %.1f, median %.1f, max %.1f ms\n", what, s.count, s.min, s.median,
              s.max);
}

struct Heard {
  Spread onset;
  int full = 0;
  int sounds = 0;  // heard during the 100 plays, whenever they came
  Spread stop;
};

// 100 plays, then 10 wins each stopped after 400 ms.
Heard Measure(WaveOutput& output, const testing::PulseServer& server, const QString& deal,
              const QString& win, const std::vector<std::vector<std::int16_t>>& references) {
  testing::MonitorRecorder recorder(server);
  if (!recorder.Start()) return {};
  RunFor(1500);  // connected and loaded
  std::vector<SteadyTime> plays, stops;
  for (int i = 0; i < 100; ++i) {
    plays.push_back(Now());
    output.Play(deal);
    RunFor(250);
  }
  for (int i = 0; i < 10; ++i) {
    output.Play(win);
    RunFor(400);
    stops.push_back(Now());
    output.Stop();
    RunFor(300);
  }
  const std::vector<HeardSound> heard = recorder.Sounds(references);
  Heard result;
  std::vector<double> onsets, silences;
  for (SteadyTime play : plays)
    if (const HeardSound* s = HeardNear(heard, play, 5, 240)) {
      onsets.push_back(MillisecondsBetween(play, s->start));
      result.full += s->which == 0 && s->Milliseconds() > 75;
    }
  for (SteadyTime stop : stops)
    for (const HeardSound& s : heard)
      if (s.start < stop && s.end > stop - 100ms) silences.push_back(MillisecondsBetween(stop, s.end));
  for (const HeardSound& s : heard)
    result.sounds += s.start >= plays.front() && s.start < plays.back() + 250ms;
  result.onset = SpreadOf(onsets);
  result.stop = SpreadOf(silences);
  return result;
}

bool Report(const char* name, const Heard& h, bool goals) {
  std::printf("%s\n", name);
  Print("play to sound", h.onset);
  std::printf("  %-46s %d of 100\n", "heard at full length", h.full);
  std::printf("  %-46s %d\n", "sounds heard during the plays", h.sounds);
  Print("stop to silence (10 stops)", h.stop);
  if (!goals) return true;
  bool met = Goal("plays not heard at full length", 100 - h.full, "", 0);
  met &= Goal("slowest play to sound", h.onset.count ? h.onset.max : 1e9, "ms", 50);
  met &= Goal("median play to sound", h.onset.count ? h.onset.median : 1e9, "ms", 30);
  met &= Goal("slowest stop to silence", h.stop.count ? h.stop.max : 1e9, "ms", 20);
  return met;
}

double CpuSecondsOf(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return -1;
  const QList<QByteArray> fields = stat.readAll().split(')').last().trimmed().split(' ');
  // After the name: state is field 3, utime 14 and stime 15.
  return (fields.value(11).toDouble() + fields.value(12).toDouble()) / sysconf(_SC_CLK_TCK);
}

// From the start of the process to its first window on the screen.
double StartUpMs(const testing::GameFolder& folder, const QProcessEnvironment& env,
                 testing::XClient& client) {
  QProcess game;
  game.setProcessEnvironment(env);
  QElapsedTimer clock;
  clock.start();
  game.start(folder.executable(), {});
  double ms = -1;
  while (clock.elapsed() < 10000) {
    if (!client.GameWindows().empty() || !client.MappedWindows().empty()) {
      ms = clock.nsecsElapsed() / 1e6;
      break;
    }
    usleep(500);
  }
  game.kill();
  game.waitForFinished(5000);
  return ms;
}

int Run() {
  testing::PulseServer server;
  if (!server.ready()) {
    std::printf("no server: %s\n", server.error().c_str());
    return 1;
  }
  testing::GameFolder folder;
  if (!folder.ok()) return 1;
  const QString deal = folder.filePath("deal.wav"), win = folder.filePath("win.wav");
  const std::vector<std::vector<std::int16_t>> references{testing::ReferenceSamples(deal),
                                                          testing::ReferenceSamples(win)};
  bool met = true;

  // Without a server first, before this process has found one.
  QTemporaryDir nowhere;
  testing::PulseServer::UseNoServerInThisProcess(nowhere.path());
  std::vector<double> without, with;
  for (int i = 0; i < 20; ++i) {
    QElapsedTimer t;
    t.start();
    { PulseOutput output; }
    without.push_back(t.nsecsElapsed() / 1e6);
  }
  server.UseInThisProcess();
  for (int i = 0; i < 20; ++i) {
    QElapsedTimer t;
    t.start();
    { PulseOutput output; }
    with.push_back(t.nsecsElapsed() / 1e6);
  }

  {
    PulseOutput output;
    met &= Report("PulseAudio stream (the game's output)", Measure(output, server, deal, win, references), true);
  }
  {
    SoundEffectOutput output;
    Report("QSoundEffect (the output it replaced)", Measure(output, server, deal, win, references), false);
  }

  std::printf("start-up\n");
  const Spread outWithout = SpreadOf(without), outWith = SpreadOf(with);
  std::printf("  %-46s median %.2f, max %.2f ms\n", "sound output made and closed, no server",
              outWithout.median, outWithout.max);
  std::printf("  %-46s median %.2f, max %.2f ms\n", "sound output made and closed, with server",
              outWith.median, outWith.max);
  testing::XvfbServer x;
  if (!x.ready()) {
    std::printf("no Xvfb: %s\n", x.error().c_str());
    return 1;
  }
  testing::XClient client(x.name());
  QProcessEnvironment noServer = testing::GameEnvironment(x.name());
  noServer.insert(QStringLiteral("PULSE_SERVER"), "unix:" + nowhere.filePath("no-server"));
  const QProcessEnvironment withServer = server.Environment(testing::GameEnvironment(x.name()));
  std::vector<double> gameWithout, gameWith;
  for (int i = 0; i < 10; ++i) {
    gameWithout.push_back(StartUpMs(folder, noServer, client));
    gameWith.push_back(StartUpMs(folder, withServer, client));
  }
  const Spread startWithout = SpreadOf(gameWithout), startWith = SpreadOf(gameWith);
  std::printf("  %-46s median %.1f (min %.1f, max %.1f) ms\n", "game to its first window, no server",
              startWithout.median, startWithout.min, startWithout.max);
  std::printf("  %-46s median %.1f (min %.1f, max %.1f) ms\n", "game to its first window, with server",
              startWith.median, startWith.min, startWith.max);
  met &= Goal("start-up slower without a server (medians)", startWithout.median - startWith.median, "ms", 5);

  // Idle at the table: the splash gone, nothing dealt.
  QProcess game;
  game.setProcessEnvironment(withServer);
  game.start(folder.executable(), {});
  if (!testing::WaitForTable(client, 20s)) {
    std::printf("the table did not show\n");
    return 1;
  }
  QThread::msleep(2000);
  const double before = CpuSecondsOf(game.processId());
  QThread::msleep(30000);
  const double idle = (CpuSecondsOf(game.processId()) - before) / 30.0 * 100.0;
  game.kill();
  game.waitForFinished(5000);
  std::printf("idle at the table\n");
  met &= Goal("CPU of the game over 30 s (one core)", idle, "%", 0.2);
  return met ? 0 : 1;
}

}  // namespace
}  // namespace morvane

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return morvane::Run();
}
