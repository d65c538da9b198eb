// How soon the game's first window shows and how much memory it takes,
// beside a minimal Qt window of 60 widgets: both run on an Xvfb of their own
// (under openbox when it is installed), interleaved, 20 runs each. The same
// window linked with every library of the game tells how much of the
// difference is the loading of those. Also the splash's hand-over to the
// table, and bench-rounds' figures per round.
//
//   bench-startup [--runs N] [game executable]
//
// Each figure is printed beside its goal; the exit status is non-zero when
// a goal is missed or a run failed.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <signal.h>
#include <string>
#include <vector>

#include "support/real_x_client.h"
#include "report.h"
#include "shell/display_xrandr.h"
#include "support/child_process.h"
#include "support/xvfb_server.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::XClient;
using testing::XWindow;

constexpr int kWidth = 1280, kHeight = 1024;
// Long enough for the last window to be painted before the process ends.
constexpr auto kSettle = 300ms;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A program of ours on the bench's display, its output thrown away.
class Child {
 public:
  Child(const QString& program, const QString& display) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    started = Clock::now();  // the fork and exec count to its start
    ok_ = process_.Start(program, {}, env);
  }
  bool ok() const { return ok_; }

  // Asks it to end with SIGTERM; its peak resident memory in KiB.
  long End() {
    const long peak = process_.PeakKiB();
    process_.Kill(SIGTERM);
    return peak;
  }

  Clock::time_point started;

 private:
  testing::ChildProcess process_;
  bool ok_ = false;
};

struct Sample {
  bool ok = false;
  double firstMs = 0;     // exec to the first window mapped
  double handOverMs = 0;  // the first window mapped to the table mapped
  double peakMiB = 0;
};

void Drain(XClient& x) {
  while (x.NextTopLevelMap(0ms)) {
  }
}

// Puts the screen back where a run left it switched.
void RestoreScreen(const QString& display) {
  XRandrDisplayService screen(display);
  if (screen.ScreenWidth() == kWidth && screen.ScreenHeight() == kHeight) return;
  for (const DisplayModeRecord& mode : screen.Modes())
    if (mode.width == kWidth && mode.height == kHeight) {
      screen.ChangeMode(mode);
      break;
    }
}

Sample RunOnce(XClient& x, const QString& display, const QString& program, bool game) {
  Sample s;
  Drain(x);
  Child child(program, display);
  if (!child.ok()) return s;
  const std::optional<XWindow> first = x.NextTopLevelMap(20s);
  if (!first) return s;
  const auto firstAt = Clock::now();
  s.firstMs = Ms(firstAt - child.started);
  if (game) {
    // The table is the titled window; the splash has no title.
    std::optional<XWindow> table;
    while ((table = x.NextTopLevelMap(20s)) && x.TitleWithin(*table) != QLatin1String("Morvane Poker")) {
    }
    if (!table) return s;
    s.handOverMs = Ms(Clock::now() - firstAt);
  }
  QThread::msleep(std::chrono::milliseconds(kSettle).count());
  s.peakMiB = child.End() / 1024.0;
  RestoreScreen(display);
  s.ok = true;
  return s;
}

// openbox when it is there, so windows are mapped as on a desktop.
bool StartWindowManager(testing::ChildProcess& wm, const QString& display, XClient& x) {
  const QString exe = QStandardPaths::findExecutable(QStringLiteral("openbox"));
  if (exe.isEmpty()) return false;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), display);
  if (!wm.Start(exe, {QStringLiteral("--sm-disable")}, env) ||
      !testing::WaitFor([&] { return x.HasWindowManager(); }, 10s))
    return false;
  QThread::msleep(500);  // let it finish its own set-up
  return true;
}


void RunBenchRounds() {
  const QString rounds = QStringLiteral(MORVANE_BENCH_ROUNDS);
  if (rounds.isEmpty()) {
    std::printf("bench-rounds: not built\n");
    return;
  }
  std::fflush(stdout);
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::ForwardedChannels);
  p.start(rounds, {});
  if (!p.waitForStarted(10000) || !p.waitForFinished(30 * 60 * 1000))
    std::printf("bench-rounds: did not run to its end\n");
}

std::string LoadAverage() {
  QFile f(QStringLiteral("/proc/loadavg"));
  if (!f.open(QIODevice::ReadOnly)) return "?";
  return f.readAll().split(' ').mid(0, 3).join(' ').toStdString();
}

int Run(int runs, const QString& game) {
  testing::XvfbServer server("1280x1024x24");
  if (!server.ready()) {
    std::printf("Xvfb: %s\n", server.error().c_str());
    return 2;
  }
  if (server.AddMode(1024, 768).isEmpty()) {
    std::printf("cannot add a 1024 x 768 mode (cvt and xrandr are needed)\n");
    return 2;
  }
  XClient x(server.name());
  testing::ChildProcess wm;
  const bool managed = StartWindowManager(wm, server.name(), x);
  testing::GameFolder folder(game);
  if (!x.ok() || !folder.ok()) {
    std::printf("cannot reach the display or set up a program folder\n");
    return 2;
  }
  // A name line keeps the display switch in the start-up.
  folder.WriteScoreFile(QStringLiteral("High.inf"), "ANN: 1000");
  folder.WriteScoreFile(QStringLiteral("Score.inf"), "1000");
  x.WatchTopLevelMaps();

  std::printf("game: %s\n", qPrintable(game));
  std::printf("window manager: %s\n", managed ? "openbox" : "none (Debian's openbox is not installed)");
  std::printf("runs: %d of each, interleaved; load average before: %s\n", runs,
              LoadAverage().c_str());

  const QString minimal = QStringLiteral(MORVANE_MINIMAL_WINDOW);
  const QString linked = QStringLiteral(MORVANE_MINIMAL_WINDOW_LINKED);
  std::vector<double> gameFirst, minimalFirst, linkedFirst, handOver, gamePeak, minimalPeak;
  int failed = 0;
  for (int i = 0; i < runs; ++i) {
    const Sample g = RunOnce(x, server.name(), folder.executable(), true);
    const Sample m = RunOnce(x, server.name(), minimal, false);
    const Sample l = RunOnce(x, server.name(), linked, false);
    if (!g.ok || !m.ok || !l.ok) {
      ++failed;
      continue;
    }
    gameFirst.push_back(g.firstMs);
    handOver.push_back(g.handOverMs);
    gamePeak.push_back(g.peakMiB);
    minimalFirst.push_back(m.firstMs);
    minimalPeak.push_back(m.peakMiB);
    linkedFirst.push_back(l.firstMs);
  }
  wm.Kill();
  if (gameFirst.empty()) {
    std::printf("no run succeeded\n");
    return 2;
  }

  bool met = failed == 0;
  if (failed) std::printf("failed runs: %d\n", failed);
  const double g = Median(gameFirst), m = Median(minimalFirst);
  Print("exec to first window, game (median)", g, "ms");
  Print("exec to first window, minimal Qt window (median)", m, "ms");
  met &= Report("first window, game / minimal", g / m, "x", 0, 1.05);
  const double l = Median(linkedFirst);
  Print("exec to first window, minimal with the game's libs", l, "ms");
  Print("first window, game / minimal with the game's libs", g / l, "x");
  Print("peak memory, game (median)", Median(gamePeak), "MiB");
  Print("peak memory, minimal Qt window (median)", Median(minimalPeak), "MiB");
  Print("peak memory, game / minimal", Median(gamePeak) / Median(minimalPeak), "x");
  Print("splash to table (median)", Median(handOver), "ms");
  met &= Report("splash to table, shortest", *std::min_element(handOver.begin(), handOver.end()),
                "ms", 2980, 3020);
  met &= Report("splash to table, longest", *std::max_element(handOver.begin(), handOver.end()),
                "ms", 2980, 3020);
  std::fflush(stdout);
  RunBenchRounds();
  return met ? 0 : 1;
}

}  // namespace
}  // namespace morvane

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = QCoreApplication::arguments().mid(1);
  int runs = 20;
  if (args.size() >= 2 && args[0] == QLatin1String("--runs")) {
    runs = std::max(1, args[1].toInt());
    args = args.mid(2);
  }
  const QString game = args.isEmpty() ? QStringLiteral(MORVANE_GAME) : QDir(args[0]).absolutePath();
  return morvane::Run(runs, game);
}
