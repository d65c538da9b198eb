// The table's pacing with its real timers, on the offscreen platform: the
// spacing of the reveal steps, the length of the longest count-up, and the
// CPU that a blinking winner's name costs. Then, on an Xvfb and a PulseAudio
// of its own, the table blinking a won name beside a minimal Qt program that
// blinks one label, both running at once: CPU and wake-ups side by side.
// Run it by hand; it prints each figure beside its goal and exits non-zero
// when a goal is missed.
//
//   bench-table-timing [--blink-only]
//   bench-table-timing --blink-child   (the blinking table, for the above)
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "assets/assets.h"
#include "engine/clock_random_source.h"
#include "process_usage.h"
#include "report.h"
#include "shell/look.h"
#include "sound/wave.h"
#include "shell/window_system.h"
#include "support/child_process.h"
#include "support/pulse_server.h"
#include "support/xvfb_server.h"
#include "table_bench.h"
#include "table/frm_game_j.h"

namespace morvane {
namespace {

// Notes when each sound starts and stops instead of playing it.
class TimedWaves final : public WaveOutput {
 public:
  explicit TimedWaves(const QElapsedTimer& clock) : clock_(clock) {}
  void Play(const QString& path) override {
    if (path.endsWith(QStringLiteral("deal.wav"))) deals.push_back(clock_.nsecsElapsed() / 1e6);
  }
  void Stop() override { stops.push_back(clock_.nsecsElapsed() / 1e6); }

  std::vector<double> deals;  // ms
  std::vector<double> stops;  // ms

 private:
  const QElapsedTimer& clock_;
};

// Runs the event loop until the condition holds or the time is up; the
// condition is looked at after every event the loop handles.
bool RunUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer waited;
  waited.start();
  while (!done() && waited.elapsed() < timeoutMs)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return done();
}

// Runs the event loop alone for that long.
void RunFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}


int Run() {
  InitAssets();
  InstallFontSubstitutes();
  QElapsedTimer clock;
  clock.start();
  TimedWaves waves(clock);
  SetWaveOutput(&waves);
  SilentWindowSystem silent;
  SetWindowSystem(&silent);

  ClockRandomSource random;
  frmGameJ table(random);
  table.Form_Load();
  bool allMet = true;

  // Reveal spacing: five rounds, every step of the deal and of a draw that
  // replaces all five cards.
  std::vector<double> gaps;
  for (int round = 0; round < 5; ++round) {
    table.lblTotalCredits->setText(QStringLiteral("90"));
    for (int phase = 0; phase < 2; ++phase) {
      if (phase == 1) table.HideAllHoldMarks();
      RunUntil([&] { return table.cmdDeal->isEnabled(); }, 30000);
      waves.deals.clear();
      table.cmdDeal->click();
      RunUntil([&] { return !table.Timer3.isActive(); }, 5000);
      for (size_t i = 1; i < waves.deals.size(); ++i) gaps.push_back(waves.deals[i] - waves.deals[i - 1]);
    }
    table.CompleteCountUp();
  }
  double worst = 0, sum = 0;
  for (double g : gaps) {
    worst = std::max(worst, std::abs(g - 250.0));
    sum += g;
  }
  std::printf("reveal steps measured: %zu\n", gaps.size());
  allMet &= Report("mean spacing of the reveal steps", sum / gaps.size(), "ms", 240, 260);
  allMet &= Report("worst step away from 250 ms", worst, "ms", 0, 10);

  // The count-up of a royal flush at the bet of 8.
  table.CompleteCountUp();
  table.Hand.HandWinnings = 2400;
  waves.stops.clear();
  const double started = clock.nsecsElapsed() / 1e6;
  table.Timer1.start();
  RunUntil([&] { return !table.Timer1.isActive(); }, 40000);
  const double countUp = waves.stops.empty() ? 0 : (waves.stops.back() - started) / 1000.0;
  allMet &= Report("count-up of 2400 credits", countUp, "s", 25.8 * 0.99, 25.8 * 1.01);

  // Blinking alone for ten seconds.
  table.Hand.ClearFlags();
  table.Hand.IsStraight = true;
  table.Timer2.start();
  const double cpuBefore = CpuSeconds();
  QElapsedTimer wall;
  wall.start();
  RunFor(10000);
  const double cpuShare = (CpuSeconds() - cpuBefore) / (wall.nsecsElapsed() / 1e9) * 100.0;
  allMet &= Report("CPU while a name blinks (one core)", cpuShare, "%", 0, 1);

  SetWaveOutput(nullptr);
  SetWindowSystem(nullptr);
  return allMet ? 0 : 1;
}

// The table as the player leaves it after a won straight: shown, with its
// real sound output, the name blinking until the process is ended.
int BlinkChild() {
  InitAssets();
  InstallFontSubstitutes();
  PrepareSound();
  SilentWindowSystem silent;
  SetWindowSystem(&silent);
  ClockRandomSource random;
  frmGameJ table(random);
  table.ClearBackgroundPicture();
  table.UpdatePayTable();
  table.show();
  table.Hand.ClearFlags();
  table.Hand.IsStraight = true;
  table.Timer2.start();
  return QApplication::exec();
}

constexpr double kBlinkSeconds = 10;

// The blinking table and the minimal program, started together on one X
// server and one sound server, measured over the same seconds.
bool BlinkSideBySide() {
  testing::XvfbServer x;
  testing::PulseServer pulse;
  if (!x.ready() || !pulse.ready()) {
    std::printf("side by side: %s\n", !x.ready() ? x.error().c_str() : pulse.error().c_str());
    return false;
  }
  QProcessEnvironment env = pulse.Environment();
  env.insert(QStringLiteral("DISPLAY"), x.name());
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  const QString self = QCoreApplication::applicationFilePath();
  testing::ChildProcess table, minimal;
  if (!table.Start(self, {QStringLiteral("--blink-child")}, env) ||
      !minimal.Start(QStringLiteral(MORVANE_MINIMAL_BLINK), {}, env)) {
    std::printf("side by side: cannot start the programs\n");
    return false;
  }
  QThread::sleep(3);  // both shown, painted and connected
  const ProcessUsage t0 = ReadUsage(table.pid()), m0 = ReadUsage(minimal.pid());
  QThread::usleep(static_cast<unsigned long>(kBlinkSeconds * 1e6));
  const ProcessUsage t = Since(t0, ReadUsage(table.pid())), m = Since(m0, ReadUsage(minimal.pid()));
  if (!t.ok || !m.ok) {
    std::printf("side by side: a program ended early\n");
    return false;
  }
  auto perSecond = [](double v) { return v / kBlinkSeconds; };
  std::printf("blinking on Xvfb, %.0f s side by side:\n", kBlinkSeconds);
  std::printf("  %-26s %8.3f %% CPU %7.1f wake-ups/s\n", "table", perSecond(t.cpuSeconds) * 100,
              perSecond(t.wakeups));
  for (const ThreadUsage& th : t.threads)
    std::printf("    %-24s %8.3f %% CPU %7.1f wake-ups/s\n", th.name.c_str(),
                perSecond(th.cpuSeconds) * 100, perSecond(th.wakeups));
  std::printf("  %-26s %8.3f %% CPU %7.1f wake-ups/s\n", "minimal blinking label",
              perSecond(m.cpuSeconds) * 100, perSecond(m.wakeups));
  for (const ThreadUsage& th : m.threads)
    std::printf("    %-24s %8.3f %% CPU %7.1f wake-ups/s\n", th.name.c_str(),
                perSecond(th.cpuSeconds) * 100, perSecond(th.wakeups));
  bool met = Report("blinking CPU, table / minimal", t.cpuSeconds / m.cpuSeconds, "x", 0, 1.1);
  met &= Report("blinking wake-ups, table / minimal", double(t.wakeups) / m.wakeups, "x", 0, 1.1);
  return met;
}

}  // namespace
}  // namespace morvane

int main(int argc, char** argv) {
  const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (mode == QLatin1String("--blink-child")) {
    QApplication app(argc, argv);
    return morvane::BlinkChild();
  }
  return morvane::RunOffscreen(argc, argv, [&] {
    const bool timing = mode != QLatin1String("--blink-only") ? morvane::Run() == 0 : true;
    const bool blink = morvane::BlinkSideBySide();
    return timing && blink ? 0 : 1;
  });
}
