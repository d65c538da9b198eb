// The sound output on a sound server of its own with a null sink, heard
// through the sink's monitor, side by side with paplay playing the same
// rounds' sounds on the same sink: the server's CPU for a round's sounds,
// the game's own sound CPU, play to sound, stop to silence and a new play
// cutting the old; then the built game: its start-up with and without a
// sound server, and its CPU while it idles at the table. Run it by hand
// (about four minutes; "bench-sound pipewire" on PipeWire); it prints each
// figure beside its goal and exits non-zero when a goal is missed.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <signal.h>
#include <time.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "shell/window_system.h"
#include "sound/pulse_output.h"
#include "support/real_x_client.h"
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


// Nanoseconds on the CPU of a thread or, summed over its threads, a process.
double SchedNs(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return 0;
  return f.readAll().split(' ').value(0).toDouble();
}
double ProcessCpuMs(qint64 pid) {
  double ns = 0;
  QDirIterator tasks(QStringLiteral("/proc/%1/task").arg(pid), QDir::Dirs | QDir::NoDotAndDotDot);
  while (tasks.hasNext()) ns += SchedNs(tasks.next() + "/schedstat");
  return ns / 1e6;
}

// The sound server's own processes (PulseAudio, or PipeWire with its
// session manager and PulseAudio service) on that runtime folder.
std::vector<qint64> ServerProcesses(const QString& runtimeDir) {
  std::vector<qint64> pids;
  const QByteArray mark = "XDG_RUNTIME_DIR=" + runtimeDir.toLocal8Bit();
  QDirIterator procs(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
  while (procs.hasNext()) {
    const QString dir = procs.next();
    bool isPid = false;
    const qint64 pid = QFileInfo(dir).fileName().toLongLong(&isPid);
    if (!isPid) continue;
    QFile comm(dir + "/comm"), environ(dir + "/environ");
    if (!comm.open(QIODevice::ReadOnly) || !environ.open(QIODevice::ReadOnly)) continue;
    const QByteArray name = comm.readAll().trimmed();
    if (name != "pulseaudio" && name != "pipewire" && name != "pipewire-pulse" && name != "wireplumber") continue;
    if (environ.readAll().split('\0').contains(mark)) pids.push_back(pid);
  }
  return pids;
}
double ServerCpuMs(const std::vector<qint64>& pids) {
  double ms = 0;
  for (qint64 pid : pids) ms += ProcessCpuMs(pid);
  return ms;
}

double ThreadCpuMs() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
// The output's own thread, by the name it gives it.
double SoundThreadCpuMs() {
  QDirIterator tasks(QStringLiteral("/proc/self/task"), QDir::Dirs | QDir::NoDotAndDotDot);
  while (tasks.hasNext()) {
    const QString task = tasks.next();
    QFile comm(task + "/comm");
    if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "morvane-sound")
      return SchedNs(task + "/schedstat") / 1e6;
  }
  return 0;
}

// paplay, one process a sound as a desktop's simple player makes it: a new
// play ends the one before, and so does a stop.
class PaplayOutput final : public WaveOutput {
 public:
  explicit PaplayOutput(const testing::PulseServer& server) : env_(server.Environment()), sink_(server.sink()) {}
  ~PaplayOutput() override { Stop(); }
  void Play(const QString& file) override {
    Stop();
    player_ = std::make_unique<QProcess>();
    player_->setProcessEnvironment(env_);
    player_->start(QStringLiteral("paplay"), {"-d", sink_, AddBackslash(ProgramFolder()) + file});
  }
  void Stop() override {
    if (!player_) return;
    player_->kill();
    player_->waitForFinished(2000);
    player_.reset();
  }

 private:
  QProcessEnvironment env_;
  QString sink_;
  std::unique_ptr<QProcess> player_;
};

struct Figures {
  double serverMs = 0;  // a round's, less the server's idle CPU
  double idleMs = 0;    // what was taken off
  double ownMs = 0;     // a round's
  double callsMs = 0;   // of which in the calls on the window thread
  Spread onset;
  Spread stop;
  Spread cut;  // from a play to the end of the sound it replaced
  int heard = 0, plays = 0;
};

constexpr int kCpuRounds = 8, kHeardRounds = 4;

// A round as the table makes it: five deals 250 ms apart, five draws, and a
// win stopped after 1.5 s at the end of its count-up. With cut, a win cut
// by a Deal after a second comes between the deal and the draw; the
// cutting play is of a silent file, so that the win's end is heard as the
// cut.
struct Round {
  std::vector<SteadyTime> deals, stops, cuts;
  double ownMs = 0;  // in the calls, on this thread
  void Run(WaveOutput& output, bool cut) {
    auto call = [&](auto&& what) {
      const double before = ThreadCpuMs();
      what();
      ownMs += ThreadCpuMs() - before;
    };
    for (int i = 0; i < 10; ++i) {
      if (i == 5 && cut) {
        call([&] { output.Play(QStringLiteral("win.wav")); });
        RunFor(1000);
        cuts.push_back(Now());
        call([&] { output.Play(QStringLiteral("quiet.wav")); });
        RunFor(250);
      }
      deals.push_back(Now());
      call([&] { output.Play(QStringLiteral("deal.wav")); });
      RunFor(250);
    }
    call([&] { output.Play(QStringLiteral("win.wav")); });
    RunFor(1500);
    stops.push_back(Now());
    call([&] { output.Stop(); });
    RunFor(500);
  }
};

// The CPU first, with nothing recording: the monitor's recorder asks the
// sink for 5 ms blocks and costs the server more than the sounds do. Then
// the sounds, heard through the monitor.
Figures Measure(WaveOutput& output, const testing::PulseServer& server,
                const std::vector<std::vector<std::int16_t>>& references) {
  const std::vector<qint64> servers = ServerProcesses(server.Environment().value("XDG_RUNTIME_DIR"));
  for (const char* warm : {"win.wav", "quiet.wav", "deal.wav"}) {  // connected, and the sounds known
    output.Play(QString::fromLatin1(warm));
    RunFor(700);
  }
  output.Stop();
  RunFor(1000);
  // The server's idle CPU (its null sink and the silence played on it),
  // before and after the rounds, is taken off theirs.
  auto idleCpuPerMs = [&] {
    const double from = ServerCpuMs(servers);
    QElapsedTimer idle;
    idle.start();
    RunFor(6000);
    return (ServerCpuMs(servers) - from) / idle.elapsed();
  };
  const double idleBefore = idleCpuPerMs();
  Round cpu;
  const double serverFrom = ServerCpuMs(servers), soundFrom = SoundThreadCpuMs();
  QElapsedTimer span;
  span.start();
  for (int round = 0; round < kCpuRounds; ++round) cpu.Run(output, false);
  const double roundsMs = span.elapsed(), roundsCpu = ServerCpuMs(servers) - serverFrom;
  const double soundCpu = SoundThreadCpuMs() - soundFrom;
  RunFor(1000);
  const double idlePerMs = (idleBefore + idleCpuPerMs()) / 2;
  Figures f;
  f.serverMs = (roundsCpu - idlePerMs * roundsMs) / kCpuRounds;
  f.idleMs = idlePerMs * roundsMs / kCpuRounds;
  f.ownMs = (cpu.ownMs + soundCpu) / kCpuRounds;
  f.callsMs = cpu.ownMs / kCpuRounds;

  testing::MonitorRecorder recorder(server);
  if (!recorder.Start()) return f;
  RunFor(500);
  Round heardRound;
  for (int round = 0; round < kHeardRounds; ++round) heardRound.Run(output, true);
  const std::vector<HeardSound> heard = recorder.Sounds(references);
  std::vector<double> onsets, silences, cutAt;
  for (SteadyTime p : heardRound.deals)
    if (const HeardSound* s = HeardNear(heard, p, 5, 240)) {
      onsets.push_back(MillisecondsBetween(p, s->start));
      f.heard += s->which == 0;
    }
  f.plays = static_cast<int>(heardRound.deals.size());
  auto endsAfter = [&](const std::vector<SteadyTime>& moments, std::vector<double>& out) {
    for (SteadyTime at : moments)
      for (const HeardSound& s : heard)
        if (s.which == 1 && s.start < at && s.end > at - 100ms) out.push_back(MillisecondsBetween(at, s.end));
  };
  endsAfter(heardRound.stops, silences);
  endsAfter(heardRound.cuts, cutAt);
  f.onset = SpreadOf(onsets);
  f.stop = SpreadOf(silences);
  f.cut = SpreadOf(cutAt);
  return f;
}

void PrintSide(const char* what, double game, double paplay, const char* unit) {
  std::printf("  %-40s %10.2f %-3s %10.2f %s\n", what, game, unit, paplay, unit);
}

bool CompareWithPaplay(const testing::PulseServer& server, const testing::GameFolder& folder,
                       const std::vector<std::vector<std::int16_t>>& references) {
  SetProgramFolder(folder.path());
  {
    QFile quiet(folder.filePath(QStringLiteral("quiet.wav")));
    QFile deal(folder.filePath(QStringLiteral("deal.wav")));
    if (!quiet.open(QIODevice::WriteOnly) || !deal.open(QIODevice::ReadOnly)) return false;
    QByteArray wave = deal.read(44);  // its header, with 300 ms of silence
    const std::uint32_t bytes = 44100 * 2 * 3 / 10;
    for (int i = 0; i < 4; ++i) {
      wave[4 + i] = static_cast<char>(((36 + bytes) >> (8 * i)) & 0xFF);
      wave[40 + i] = static_cast<char>((bytes >> (8 * i)) & 0xFF);
    }
    quiet.write(wave + QByteArray(bytes, '\0'));
  }
  Figures game, paplay;
  {
    PulseOutput output;
    game = Measure(output, server, references);
  }
  {
    PaplayOutput output(server);
    paplay = Measure(output, server, references);
  }
  QByteArray info;
  server.Pactl({"info"}, &info);
  const QString name = QString::fromUtf8(info).section(QStringLiteral("Server Name: "), 1).section('\n', 0, 0);
  std::printf("a round's sounds (10 deals and a win; CPU over %d rounds, heard over %d with a win cut), on %s\n",
              kCpuRounds, kHeardRounds, qPrintable(name));
  std::printf("  %-40s %14s %14s\n", "", "the game", "paplay");
  PrintSide("server CPU a round (idle taken off)", game.serverMs, paplay.serverMs, "ms");
  PrintSide("  the server's idle CPU over a round", game.idleMs, paplay.idleMs, "ms");
  PrintSide("own sound CPU a round", game.ownMs, paplay.ownMs, "ms");
  PrintSide("  of which in the calls", game.callsMs, paplay.callsMs, "ms");
  PrintSide("play to sound, median", game.onset.median, paplay.onset.median, "ms");
  PrintSide("play to sound, max", game.onset.max, paplay.onset.max, "ms");
  PrintSide("stop to silence, max", game.stop.max, paplay.stop.max, "ms");
  PrintSide("a new play to the old one's end, max", game.cut.max, paplay.cut.max, "ms");
  std::printf("  %-40s %7d of %-4d %7d of %d\n", "deals heard", game.heard, game.plays, paplay.heard, paplay.plays);
  std::printf("  %-40s %7zu of %-4d %7zu of %d\n", "wins stopped / cut", game.stop.count + game.cut.count,
              2 * kHeardRounds, paplay.stop.count + paplay.cut.count, 2 * kHeardRounds);
  bool met = Goal("server CPU, the game's over paplay's", game.serverMs / std::max(paplay.serverMs, 1e-3), "x", 1.5);
  met &= Goal("own sound CPU a round", game.ownMs, "ms", 2);
  met &= Goal("median play to sound", game.onset.count ? game.onset.median : 1e9, "ms", 30);
  met &= Goal("slowest play to sound", game.onset.count ? game.onset.max : 1e9, "ms", 50);
  met &= Goal("slowest stop to silence", game.stop.count ? game.stop.max : 1e9, "ms", 20);
  met &= Goal("slowest cut by a new play", game.cut.count ? game.cut.max : 1e9, "ms", 20);
  met &= Goal("deals not heard", game.plays - game.heard, "", 0);
  met &= Goal("wins neither stopped nor cut", 2 * kHeardRounds - static_cast<double>(game.stop.count + game.cut.count), "", 0);
  SetProgramFolder(QString());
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

int Run(const testing::SoundServerSetup& setup) {
  testing::PulseServer server(setup);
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

  met &= CompareWithPaplay(server, folder, references);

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
  if (!testing::WaitForWindow(client, testing::IsTable(client), 20s)) {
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
  // "bench-sound pipewire": on PipeWire with its PulseAudio service.
  const bool pipewire = argc > 1 && std::string(argv[1]) == "pipewire";
  return morvane::Run(pipewire ? morvane::testing::SoundServerSetup{morvane::testing::SoundServerKind::kPipeWire, 48000}
                               : morvane::testing::SoundServerSetup{});
}
