// What playing costs: scripted rounds of the real table, shown and painted
// on the offscreen platform, with the timers' handlers called directly and a
// random source that deals the same cards every run. Prints the process's
// memory and CPU time per round after 20 and after 100 rounds, and how many
// card pictures were decoded.
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>

#include "assets/assets.h"
#include "engine/clock_random_source.h"
#include "shell/look.h"
#include "sound/wave.h"
#include "shell/window_system.h"
#include "table_bench.h"
#include "table/card_pictures.h"
#include "table/frm_game_j.h"

namespace morvane {
namespace {

class NoSound final : public WaveOutput {
 public:
  void Play(const QString&) override {}
  void Stop() override {}
};

// A field of /proc/self/status in MB ("VmRSS", "VmHWM"); 0 when unreadable.
double StatusMegabytes(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  const QByteArray prefix = QByteArray(field) + ':';
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(prefix)) return line.mid(prefix.size()).trimmed().split(' ').first().toDouble() / 1024.0;
  return 0;
}

// Paints what the last handler changed, as the event loop would, without
// letting any real timer tick.
void Paint() { QCoreApplication::sendPostedEvents(); }

// One phase from its press: every Timer3 tick, each followed by its paint.
void RevealPhase(frmGameJ& table) {
  table.cmdDeal_Click();
  Paint();
  for (int ticks = 0; table.Timer3.isActive() && ticks < 20; ++ticks) {
    table.Timer3_Timer();
    Paint();
  }
}

// A round with the table's own holds, and the count-up of a win to its end.
void PlayRound(frmGameJ& table) {
  RevealPhase(table);  // the deal (or the broke message and New Game)
  if (table.GameState == 1) RevealPhase(table);
  for (int ticks = 0; table.Timer1.isActive() && ticks < 1000; ++ticks) {
    table.Timer1_Timer();
    Paint();
  }
}

struct Sample {
  double rssMb;
  double cpuSeconds;
  int decoded;
};

Sample Take() { return {StatusMegabytes("VmRSS"), CpuSeconds(), CardPicturesDecoded()}; }

int Run() {
  QTemporaryDir folder;  // Cash Out writes its records here
  if (!folder.isValid()) return 1;
  SetProgramFolder(folder.path());
  InitAssets();
  InstallFontSubstitutes();
  NoSound sound;
  SetWaveOutput(&sound);
  SilentWindowSystem silent;
  SetWindowSystem(&silent);

  // A frozen clock: every run deals the same cards.
  ClockRandomSource random([] { return std::uint64_t{20240611}; });
  frmGameJ table(random);
  table.ShowTable();
  QCoreApplication::processEvents();  // the first showing, before any timer runs
  Paint();

  const Sample start = Take();
  for (int round = 0; round < 20; ++round) PlayRound(table);
  const Sample after20 = Take();
  for (int round = 20; round < 100; ++round) PlayRound(table);
  const Sample after100 = Take();

  std::printf("bench-rounds: 100 scripted rounds of the table, offscreen at pixel ratio %.2f\n",
              table.devicePixelRatioF());
  std::printf("  memory (RSS) at start            %7.1f MB\n", start.rssMb);
  std::printf("  memory after 20 rounds           %7.1f MB  (%+.1f MB from start)\n", after20.rssMb,
              after20.rssMb - start.rssMb);
  std::printf("  memory after 100 rounds          %7.1f MB  (%+.1f MB from 20 rounds; goal within 1 MB)\n",
              after100.rssMb, after100.rssMb - after20.rssMb);
  std::printf("  peak memory                      %7.1f MB\n", StatusMegabytes("VmHWM"));
  std::printf("  CPU per round, rounds 1-20       %7.2f ms\n",
              (after20.cpuSeconds - start.cpuSeconds) * 1000.0 / 20);
  std::printf("  CPU per round, rounds 21-100     %7.2f ms\n",
              (after100.cpuSeconds - after20.cpuSeconds) * 1000.0 / 80);
  std::printf("  card pictures decoded            %7d after 20 rounds, %d after 100 (53 pictures)\n",
              after20.decoded, after100.decoded);

  SetWindowSystem(nullptr);
  SetWaveOutput(nullptr);
  SetProgramFolder(QString());
  return 0;
}

}  // namespace
}  // namespace morvane

int main(int argc, char** argv) { return morvane::RunOffscreen(argc, argv, morvane::Run); }
