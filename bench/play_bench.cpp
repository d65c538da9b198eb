// What a real round costs: the built game on an Xvfb and a PulseAudio (null
// sink) of its own, played for 100 rounds by XTest key presses held as a
// player holds them (60 to 100 ms): Enter deals, Enter draws, the automatic
// holds stay. Each press waits until Deal is usable again, as a player
// waits, which the bench sees from the Deal caption's white pixels. Prints
// the CPU per round of the game (by thread), of Xvfb and of the sound
// server, and the game's resident memory at rounds 20 and 100, at scale 1
// (1280 x 1024) and at scale 2 (QT_SCALE_FACTOR=2 on 2048 x 1536).
//
//   bench-play [--rounds N] [--scale 1|2] [--game another/morvane-poker]
//
// The goal is printed beside each figure; the exit status is non-zero when
// a goal is missed or a run failed. Xvfb's figure includes the bench's own
// looks at the Deal button (one window grab each).
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QThread>
#include <X11/keysym.h>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "support/real_x_client.h"
#include "process_usage.h"
#include "report.h"
#include "support/child_process.h"
#include "support/pulse_server.h"
#include "support/xvfb_server.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;
using testing::XClient;
using testing::XWindow;

bool ReportRow(const char* what, double value, const char* unit, double goalLow, double goalHigh) {
  return morvane::Report(what, value, unit, goalLow, goalHigh, 48, "  ");
}
void PrintRow(const char* what, double value, const char* unit) { morvane::Print(what, value, unit, 48, "  "); }

// Deal is usable when its caption is drawn in white: the engraved caption
// of a disabled button has no white pixel. The button is the only thing in
// the table's lower left below the cards.
bool DealUsable(XClient& x, XWindow table, double scale) {
  const QImage shot = x.Grab(table).convertToFormat(QImage::Format_RGB32);
  if (shot.isNull()) return false;
  const int left = int(176 * scale), right = int(289 * scale), top = int(472 * scale);
  int white = 0;
  for (int y = top; y < shot.height(); ++y)
    for (int px = left; px < right && px < shot.width(); ++px)
      if ((shot.pixel(px, y) & 0xFFFFFF) == 0xFFFFFF) ++white;
  return white > 10;
}

// Any window of the game besides the table: the broke message or the award.
std::optional<XWindow> OtherWindow(XClient& x, XWindow table) {
  for (XWindow w : x.MappedWindows())
    if (w != table && !x.TitleWithin(w).isEmpty()) return w;
  return std::nullopt;
}

bool ImagePluginsMapped(pid_t pid, QString* which) {
  QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
  if (!maps.open(QIODevice::ReadOnly)) return false;
  for (const QByteArray& line : maps.readAll().split('\n'))
    if (line.contains("/imageformats/") || line.contains("libjpeg")) {
      *which = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
      return true;
    }
  return false;
}

struct Figures {
  bool ok = false;
  double gameMs = 0, xvfbMs = 0, soundServerMs = 0;  // per round
  long rss20 = 0, rss100 = 0;
};

Figures Play(int scale, int rounds, const QString& gamePath) {
  Figures f;
  testing::XvfbServer server(scale == 1 ? "1280x1024x24" : "2048x1536x24");
  testing::PulseServer pulse;
  testing::GameFolder folder = gamePath.isEmpty() ? testing::GameFolder() : testing::GameFolder(gamePath);
  if (!server.ready() || !pulse.ready() || !folder.ok()) {
    std::printf("  cannot start: %s\n", !server.ready() ? server.error().c_str()
                                       : !pulse.ready() ? pulse.error().c_str()
                                                        : "no program folder");
    return f;
  }
  // A plain high score keeps the display as it is; a best score out of
  // reach keeps the broke message's Cash Out from asking for a name.
  folder.WriteScoreFile(QStringLiteral("High.inf"), "1");
  folder.WriteScoreFile(QStringLiteral("Score.inf"), "1000000");
  QProcessEnvironment env = pulse.Environment(testing::GameEnvironment(server.name()));
  if (scale != 1) env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
  testing::ChildProcess game;
  XClient x(server.name());
  if (!x.ok() || !game.Start(folder.executable(), {}, env)) {
    std::printf("  cannot start the game\n");
    return f;
  }
  const std::optional<XWindow> table = testing::WaitForWindow(x, testing::IsTable(x, scale), 20s);
  if (!table) {
    std::printf("  the table did not show\n");
    return f;
  }
  QThread::msleep(1000);  // the first painting and the sound stream settle

  const pid_t xvfbPid = ChildNamed("Xvfb"), pulsePid = ChildNamed("pulseaudio");
  // The sound server's own rate while the game is idle (the test helper
  // keeps a silent stream playing on the sink): what it costs without the
  // game's sounds. Taken before and after the rounds, as the machine's load
  // drifts.
  auto idleRate = [&] {
    const ProcessUsage idle0 = ReadUsage(pulsePid);
    QThread::msleep(3000);
    return Since(idle0, ReadUsage(pulsePid)).processCpuSeconds / 3.0;
  };
  const double idleBefore = idleRate();
  const auto started = std::chrono::steady_clock::now();
  const ProcessUsage g0 = ReadUsage(game.pid()), x0 = ReadUsage(xvfbPid), p0 = ReadUsage(pulsePid);
  int presses = 0, boxes = 0;
  ProcessUsage g20;
  auto press = [&](int holdMs) {
    x.PressEnter(*table, holdMs);
    ++presses;
  };
  auto waitUsable = [&] {
    QThread::msleep(1250);  // the reveal's closing tick comes no sooner
    for (int i = 0; i < 400; ++i) {
      if (const std::optional<XWindow> box = OtherWindow(x, *table)) {
        x.PressKey(*box, XK_Escape, 80);
        ++boxes;
        QThread::msleep(300);
        continue;
      }
      if (DealUsable(x, *table, scale)) return true;
      QThread::msleep(100);
    }
    return false;
  };
  for (int round = 1; round <= rounds; ++round) {
    press(60 + (round * 23) % 41);
    if (!waitUsable()) return f;
    press(60 + (round * 37) % 41);
    if (!waitUsable()) return f;
    if (round == 20) {
      g20 = ReadUsage(game.pid());
      f.rss20 = g20.rssKiB;
    }
    if (round == rounds) f.rss100 = ReadUsage(game.pid()).rssKiB;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const ProcessUsage gEnd = ReadUsage(game.pid());
  const ProcessUsage g = Since(g0, gEnd);
  const ProcessUsage xv = Since(x0, ReadUsage(xvfbPid)), ps = Since(p0, ReadUsage(pulsePid));
  const double idlePerSecond = (idleBefore + idleRate()) / 2;
  QString plugin;
  const bool plugins = ImagePluginsMapped(game.pid(), &plugin);
  game.Kill();

  const double per = 1000.0 / rounds;
  f.gameMs = g.processCpuSeconds * per;
  f.xvfbMs = xv.processCpuSeconds * per;
  f.soundServerMs = ps.processCpuSeconds * per;
  std::printf("  rounds %d, presses %d, boxes answered %d\n", rounds, presses, boxes);
  for (const ThreadUsage& t : g.threads)
    std::printf("    game thread %-20s %7.2f ms/round  %6.1f wake-ups/round\n", t.name.c_str(),
                t.cpuSeconds * per, double(t.wakeups) / rounds);
  PrintRow("game, threads alive at the end", g.cpuSeconds * per, "ms");
  if (g20.ok && rounds > 20) {
    const ProcessUsage early = Since(g0, g20), late = Since(g20, gEnd);
    PrintRow("game per round, rounds 1-20", early.processCpuSeconds * 1000 / 20, "ms");
    PrintRow("game per round, rounds 21 on", late.processCpuSeconds * 1000 / (rounds - 20), "ms");
    PrintRow("window thread per round, rounds 1-20", early.CpuOf("morvane-poker") * 1000 / 20, "ms");
    PrintRow("window thread per round, rounds 21 on",
          late.CpuOf("morvane-poker") * 1000 / (rounds - 20), "ms");
  }
  PrintRow("game, sound thread (morvane-sound)", g.CpuOf("morvane-sound") * per, "ms");
  PrintRow("Xvfb (with the bench's grabs)", f.xvfbMs, "ms");
  PrintRow("sound server, with the helper's silent stream", f.soundServerMs, "ms");
  PrintRow("sound server for the game's sounds (idle off)",
        f.soundServerMs - idlePerSecond * seconds * per, "ms");
  PrintRow("seconds per round", seconds / rounds, "s");
  if (f.rss20) PrintRow("game RSS at round 20", f.rss20 / 1024.0, "MiB");
  PrintRow("game RSS at the last round", f.rss100 / 1024.0, "MiB");
  std::printf("  image plugins or libjpeg in the game: %s\n",
              plugins ? qPrintable(plugin) : "none");
  f.ok = !plugins;
  return f;
}

}  // namespace
}  // namespace morvane

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int rounds = 100;
  QString game;
  std::vector<int> scales{1, 2};
  const QStringList args = QCoreApplication::arguments();
  for (int i = 1; i + 1 < args.size(); i += 2) {
    if (args[i] == QLatin1String("--rounds")) rounds = std::max(1, args[i + 1].toInt());
    if (args[i] == QLatin1String("--scale")) scales = {args[i + 1].toInt() == 2 ? 2 : 1};
    if (args[i] == QLatin1String("--game")) game = args[i + 1];
  }
  bool met = true;
  for (int scale : scales) {
    std::printf("scale %d:\n", scale);
    std::fflush(stdout);
    const morvane::Figures f = morvane::Play(scale, rounds, game);
    met &= f.ok;
    if (!f.ok) continue;
    // The goal is set for the screen most players have.
    if (scale == 1)
      met &= morvane::ReportRow("game CPU per round (all threads)", f.gameMs, "ms", 0, 12);
    else
      morvane::PrintRow("game CPU per round (all threads)", f.gameMs, "ms");
    std::fflush(stdout);
  }
  return met ? 0 : 1;
}
