// The built game on an Xvfb and a PulseAudio of the test's own, played with
// Enter presses as a player plays it and heard through the monitor of the
// null sink: a sound for every card dealt or drawn, at its 250 ms step, and
// "win.wav" ended with the count-up. Without a server, or while the server
// is away, the game plays on silently and is heard again once it is back.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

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
using testing::MonitorRecorder;
using testing::SteadyTime;
using testing::XClient;
using testing::XWindow;

SteadyTime Now() { return std::chrono::steady_clock::now(); }
SteadyTime After(SteadyTime t, double ms) {
  return t + std::chrono::microseconds(static_cast<long long>(ms * 1000));
}

constexpr int kDeal = 0, kWin = 1;  // the references, in this order
constexpr double kStepMs = 250;     // Timer3's reveal step
constexpr double kOnsetMs = 40;     // how far a sound may be from its step
constexpr int kBet = 2;             // the table's bet at start-up
constexpr int kMultiplier[9] = {300, 100, 40, 8, 6, 5, 3, 1, 1};

// Timer1's ticks for a win: ten credits a tick while more than 20 remain,
// then one a tick.
int CountUpTicks(int win) {
  const int big = win > 20 ? (win - 20 + 9) / 10 : 0;
  return big + (win - 10 * big);
}

bool Near(QRgb p, int r, int g, int b) {
  return std::abs(qRed(p) - r) + std::abs(qGreen(p) - g) + std::abs(qBlue(p) - b) < 40;
}

// What the table shows, read from its pixels at the places its design
// gives (in pixels here; the menu bar's height is found).
class TableView {
 public:
  explicit TableView(QImage shot) : shot_(std::move(shot)) {
    // The pay table's grey frame is the first grey below the menu, 16
    // pixels under the top of the table's surface.
    for (int y = 0; y + 4 < shot_.height() && top_ < 0; ++y) {
      bool grey = true;
      for (int i = 0; i < 5; ++i) grey = grey && shot_.pixel(116, y + i) == qRgb(128, 128, 128);
      if (grey) top_ = y - 16;
    }
  }
  bool ok() const { return top_ >= 0; }

  // A held place shows its red frame, 3 pixels wide, 193 high.
  std::array<bool, 5> Held() const {
    std::array<bool, 5> held{};
    for (int place = 0; place < 5; ++place) {
      int red = 0;
      for (int y = top_ + 232; y < top_ + 425; ++y) red += shot_.pixel(16 + 136 * place + 1, y) == qRgb(255, 0, 0);
      held[static_cast<std::size_t>(place)] = red > 150;
    }
    return held;
  }

  // The pay-table row whose name is lit in the highlight orange, or -1.
  int LitRow() const {
    for (int row = 0; row < 9; ++row) {
      int lit = 0;
      for (int y = top_ + 24 + 16 * row; y < top_ + 24 + 16 * row + 16; ++y)
        for (int x = 32; x < 145; ++x) lit += Near(shot_.pixel(x, y), 0xE1, 0x7E, 0x4F);
      if (lit > 10) return row;
    }
    return -1;
  }

  // The card places with their hold marks, to see that a press was taken:
  // a deal turns the cards, a draw turns those not held or, with all five
  // held, clears the marks.
  QImage CardRow() const { return shot_.copy(0, top_ + 200, shot_.width(), 240); }

 private:
  QImage shot_;
  int top_ = -1;
};

class RealAudioGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x.ready()) << x.error();
    ASSERT_TRUE(folder.ok()) << "cannot set up a program folder";
    // A best score above anything these rounds reach: closing asks for no name.
    folder.WriteScoreFile("Score.inf", "100000");
    references = {testing::ReferenceSamples(folder.filePath("deal.wav")),
                  testing::ReferenceSamples(folder.filePath("win.wav"))};
    ASSERT_FALSE(references[kDeal].empty() || references[kWin].empty());
  }

  void TearDown() override {
    if (game.state() != QProcess::NotRunning) {
      game.kill();
      game.waitForFinished(5000);
    }
  }

  void StartGame(const QProcessEnvironment& env) {
    game.setProcessEnvironment(env);
    game.setWorkingDirectory(QDir::tempPath());
    game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    game.start(folder.executable(), {});
    ASSERT_TRUE(game.waitForStarted(10000));
    table = testing::WaitForWindow(client, testing::IsTable(client), 20s);
    ASSERT_TRUE(table.has_value()) << "the table window did not show";
    QThread::msleep(300);
  }

  // Enter as a player presses it; the time is that of the key going down.
  SteadyTime Press() {
    const SteadyTime pressed = Now();
    client.PressEnter(*table);
    return pressed;
  }

  TableView View() { return TableView(client.Grab(*table)); }

  // A royal flush opens the award window (about one round in 40,000 here);
  // closing it lets the round go on. True when it was there.
  bool CloseAward() {
    const testing::WindowTest other = testing::IsGameWindowBesides(client, {*table});
    const std::optional<XWindow> award = testing::WaitForWindow(client, other, 0ms);
    if (!award) return false;
    client.AskToClose(*award);
    testing::WaitFor([&] { return !testing::WaitForWindow(client, other, 0ms); }, 5s);
    return true;
  }

  // The five deal sounds of a Deal press, each at its step.
  void ExpectDealHeard(const std::vector<HeardSound>& heard, SteadyTime pressed, const char* what) {
    for (int k = 0; k < 5; ++k) {
      const HeardSound* sound = HeardNear(heard, After(pressed, k * kStepMs), kOnsetMs, kOnsetMs);
      ASSERT_NE(sound, nullptr) << what << ": card " << k << " was not heard within 40 ms of its step";
      offsets.push_back(MillisecondsBetween(After(pressed, k * kStepMs), sound->start));
      EXPECT_EQ(sound->which, kDeal) << what << ": card " << k;
      EXPECT_GT(sound->Milliseconds(), 75) << what << ": card " << k << " was cut short";
    }
  }

  testing::XvfbServer x;
  XClient client{x.name()};
  testing::GameFolder folder;
  QProcess game;
  std::optional<XWindow> table;
  std::vector<std::vector<std::int16_t>> references;
  std::vector<double> offsets;  // of every card sound from its step, for the log
};

void Log(const char* what, std::vector<double> ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  std::printf("%s: %zu, %.1f / %.1f / %.1f ms (min / median / max)\n", what, ms.size(), ms.front(),
              ms[ms.size() / 2], ms.back());
}

// One round as the test saw it.
struct Round {
  SteadyTime deal, draw, next;
  std::array<bool, 5> held{};
  int litRow = -1;  // the winning name blinking after the draw
  bool award = false;
};

TEST_F(RealAudioGameTest, EveryCardIsHeardAtItsStepAndTheWinEndsWithTheCountUp) {
  testing::PulseServer server;
  ASSERT_TRUE(server.ready()) << server.error();
  MonitorRecorder recorder(server);
  ASSERT_TRUE(recorder.Start()) << "parec does not record the null sink's monitor";
  StartGame(server.Environment(testing::GameEnvironment(x.name())));

  // The shuffle is the clock's, so the test plays until a draw wins: the
  // automatic holds keep every pay hand that is dealt, so about four rounds
  // in ten win, and forty rounds all losing come once in 10^8 runs. The pay,
  // and with it the count-up's length, follows from the name that blinks.
  std::vector<Round> rounds;
  auto won = [&] {
    for (const Round& r : rounds)
      if (r.litRow >= 0 && !r.award) return true;
    return false;
  };
  while (rounds.size() < 40 && (rounds.size() < 3 || !won())) {
    Round r;
    r.deal = Press();
    QThread::msleep(1600);  // the fifth card at 1000 ms, Deal enabled at 1250
    r.award = CloseAward();
    const TableView dealt = View();
    ASSERT_TRUE(dealt.ok()) << "cannot find the pay table on the screen";
    r.held = dealt.Held();
    r.draw = Press();
    QThread::msleep(1400);  // the last step at 1000 ms at most
    // The name blinks every 100 ms from the evaluation on.
    for (int look = 0; look < 12 && r.litRow < 0; ++look) {
      r.litRow = View().LitRow();
      QThread::msleep(40);
    }
    if (r.litRow >= 0) QThread::msleep(CountUpTicks(kBet * kMultiplier[r.litRow]) * 100 + 300);
    r.award = CloseAward() || r.award;
    if (r.award) QThread::msleep(9000);  // the count-up of a royal flush
    r.next = Now();
    rounds.push_back(r);
  }
  ASSERT_TRUE(won()) << "no draw won in " << rounds.size() << " rounds";
  const std::vector<HeardSound> heard = recorder.Sounds(references);
  const double winHeardMs = testing::AudibleMilliseconds(references[kWin]);

  int deals = 0;
  for (std::size_t i = 0; i < rounds.size(); ++i) {
    const Round& r = rounds[i];
    const std::string round = "round " + std::to_string(i + 1);
    ExpectDealHeard(heard, r.deal, round.c_str());
    deals += 5;
    if (r.award) continue;

    // The draw's steps: one per place not held, the press being the first;
    // the evaluation comes with the last one, or a step later when the last
    // places are held.
    std::vector<int> replaced;
    for (int p = 0; p < 5; ++p)
      if (!r.held[static_cast<std::size_t>(p)]) replaced.push_back(p);
    const int n = static_cast<int>(replaced.size());
    const int evaluation = n == 0 ? 0 : (r.held[4] ? n : n - 1);
    const bool win = r.litRow >= 0;
    int expected = 5 + n;
    for (int j = 0; j < n; ++j) {
      if (win && j == evaluation) {
        --expected;  // its deal sound is replaced by the win at once
        continue;
      }
      const HeardSound* sound = HeardNear(heard, After(r.draw, j * kStepMs), kOnsetMs, kOnsetMs);
      ASSERT_NE(sound, nullptr) << round << ": replaced card " << j << " (place " << replaced[j]
                                << ") was not heard within 40 ms of its step";
      offsets.push_back(MillisecondsBetween(After(r.draw, j * kStepMs), sound->start));
      EXPECT_EQ(sound->which, kDeal) << round << ": replaced card " << j;
      EXPECT_GT(sound->Milliseconds(), 75) << round << ": replaced card " << j;
    }
    if (win) {
      ++expected;
      const HeardSound* sound = HeardNear(heard, After(r.draw, evaluation * kStepMs), kOnsetMs, kOnsetMs);
      ASSERT_NE(sound, nullptr) << round << ": the win was not heard at the evaluation";
      EXPECT_GT(sound->Milliseconds(), 150) << round << ": the win was heard as a card";
      const double countUpMs = CountUpTicks(kBet * kMultiplier[r.litRow]) * 100.0;
      EXPECT_NEAR(sound->Milliseconds(), std::min(countUpMs, winHeardMs), 50)
          << round << ": row " << r.litRow << ", a count-up of " << countUpMs << " ms";
      std::printf("%s: win heard %.1f ms for a count-up of %.0f ms\n", round.c_str(), sound->Milliseconds(),
                  countUpMs);
    }
    int inRound = 0;
    for (const HeardSound& sound : heard)
      inRound += sound.start > After(r.deal, -kOnsetMs) && sound.start < r.next;
    EXPECT_EQ(inRound, expected) << round << ": sounds besides the cards and the win";
  }
  EXPECT_GE(deals, 15);
  std::printf("rounds played: %zu\n", rounds.size());
  Log("card sounds after their steps", offsets);
}

TEST_F(RealAudioGameTest, WithoutASoundServerTheGamePlaysOnSilently) {
  QProcessEnvironment env = testing::GameEnvironment(x.name());
  env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + folder.filePath("no-server"));
  StartGame(env);
  for (int phase = 0; phase < 4; ++phase) {  // two rounds: deal, draw, deal, draw
    const QImage before = View().CardRow();
    Press();
    QThread::msleep(300);
    EXPECT_NE(View().CardRow(), before) << "press " << phase + 1 << " was not taken";
    QThread::msleep(phase % 2 ? 4200 : 1300);  // a draw may win and count up
    CloseAward();
  }
  EXPECT_EQ(game.state(), QProcess::Running);
}

TEST_F(RealAudioGameTest, AServerThatGoesAwayIsMissedSilentlyAndUsedAgainOnceBack) {
  testing::PulseServer server;
  ASSERT_TRUE(server.ready()) << server.error();
  auto recorder = std::make_unique<MonitorRecorder>(server);
  ASSERT_TRUE(recorder->Start());
  StartGame(server.Environment(testing::GameEnvironment(x.name())));
  SteadyTime pressed = Press();
  QThread::msleep(1600);
  ExpectDealHeard(recorder->Sounds(references), pressed, "before");

  recorder.reset();
  server.Kill();
  const QImage dealt = View().CardRow();
  Press();  // the draw, unheard
  QThread::msleep(300);
  EXPECT_NE(View().CardRow(), dealt) << "the draw was not taken while the server was away";
  QThread::msleep(4200);  // a win counts up
  CloseAward();

  ASSERT_TRUE(server.Restart()) << server.error();
  recorder = std::make_unique<MonitorRecorder>(server);
  ASSERT_TRUE(recorder->Start());
  ASSERT_TRUE(testing::WaitFor(
      [&] {
        QByteArray clients;
        return server.Pactl({"list", "clients"}, &clients) && clients.contains("Morvane Poker");
      },
      15s))
      << "the game did not come back to the server";
  pressed = Press();
  QThread::msleep(1600);
  ExpectDealHeard(recorder->Sounds(references), pressed, "after");
}

}  // namespace
}  // namespace morvane
