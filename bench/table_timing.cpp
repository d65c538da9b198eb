// The table's pacing with its real timers, on the offscreen platform: the
// spacing of the reveal steps, the length of the longest count-up, and the
// CPU that a blinking winner's name costs. Run it by hand; it prints each
// figure beside its goal and exits non-zero when a goal is missed.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "assets/assets.h"
#include "engine/clock_random_source.h"
#include "shell/look.h"
#include "sound/wave.h"
#include "shell/window_system.h"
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

bool Report(const char* what, double value, const char* unit, double goalLow, double goalHigh) {
  const bool met = value >= goalLow && value <= goalHigh;
  std::printf("%-44s %10.2f %-3s goal %.2f..%.2f  %s\n", what, value, unit, goalLow, goalHigh,
              met ? "met" : "MISSED");
  return met;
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

}  // namespace
}  // namespace morvane

int main(int argc, char** argv) { return morvane::RunOffscreen(argc, argv, morvane::Run); }
