// The built game on an Xvfb and a sound server of the test's own (PulseAudio
// and PipeWire each), played with Enter presses as a player plays it and
// heard through the monitor of the null sink: a sound for every card dealt or
// drawn, at its 250 ms step, and "win.wav" ended with the count-up. Without a
// server, or while the server is away, the game plays on silently and is
// heard again once it is back. The test waits on what the table shows and
// on the recording, never for a fixed time.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include <X11/keysym.h>

#include "support/monitor_recorder.h"
#include "support/pulse_server.h"
#include "support/real_x_client.h"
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

// A sound heard, for a failure's message: when and how long, and like which.
std::string Described(const HeardSound& sound, SteadyTime step) {
  char text[96];
  std::snprintf(text, sizeof text, "%.1f ms after its step for %.1f ms, like reference %d",
                MillisecondsBetween(step, sound.start), sound.Milliseconds(), sound.which);
  return text;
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

  // The Deal (or Draw) button takes a press: its caption is white, where a
  // disabled one is engraved in shades of its blue.
  bool DealEnabled() const {
    int white = 0;
    for (int y = top_ + 476; y < top_ + 509; ++y)
      for (int x = 180; x < 285; ++x) white += shot_.pixel(x, y) == qRgb(255, 255, 255);
    return white > 20;
  }

  // The credits as shown, to see the count-up go on or end.
  QImage Credits() const { return shot_.copy(344, top_ + 56, 169, 17); }

 private:
  QImage shot_;
  int top_ = -1;
};

// What the table showed while a phase of a round went on.
struct Phase {
  SteadyTime pressed;
  bool taken = false;  // the cards turned
  bool over = false;   // Deal took presses again, after a draw with the credits still
  bool award = false;  // the award window was there, and closed
  int litRow = -1;     // the pay-table name blinking once a draw was over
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
    // A key skips the splash, as a player may, rather than its 3 s; a key
    // that comes too early leaves it to its time.
    const std::optional<XWindow> splash =
        testing::WaitForWindow(client, [&](XWindow w) { return client.Title(w).isEmpty(); }, 20s);
    if (splash) client.PressKey(*splash, XK_space);
    table = testing::WaitForWindow(client, testing::IsTable(client), 20s);
    ASSERT_TRUE(table.has_value()) << "the table window did not show";
    ASSERT_TRUE(testing::WaitFor(
        [&] {
          const TableView view = View();
          return view.ok() && view.DealEnabled();
        },
        10s))
        << "the table did not show Deal ready";
  }

  // Enter as a player presses it; the time is that of the key going down.
  SteadyTime Press() {
    const SteadyTime pressed = Now();
    client.PressEnter(*table);
    return pressed;
  }

  TableView View() { return TableView(client.Grab(*table)); }

  // Presses Enter and watches the table until the phase that the press began
  // is over: the cards turned and Deal, disabled meanwhile, takes presses
  // again; after a draw, also the credits still for longer than two ticks of
  // the count-up, which may enable Deal while it goes on.
  Phase PressAndWatch(bool draw, std::chrono::milliseconds limit = 20s) {
    Phase phase;
    const QImage before = View().CardRow();
    phase.pressed = Press();
    bool disabled = false;
    QImage credits;
    SteadyTime creditsSince = Now();
    for (; Now() < phase.pressed + limit; QThread::msleep(10)) {
      if (CloseAward()) phase.award = true;
      const TableView view = View();
      if (!view.ok()) continue;
      phase.taken = phase.taken || view.CardRow() != before;
      const bool enabled = view.DealEnabled();
      disabled = disabled || !enabled;
      if (QImage shown = view.Credits(); shown != credits) {
        credits = std::move(shown);
        creditsSince = Now();
      }
      if (draw && disabled && enabled) {
        // The name blinks every 100 ms from the evaluation to the next deal.
        if (const int row = view.LitRow(); row >= 0) phase.litRow = row;
      }
      // After a draw: the credits still for longer than two count-up ticks,
      // and long enough for a blinking name to have been seen lit.
      const auto still = Now() - creditsSince;
      const bool settled = !draw || (still > 250ms && (phase.litRow >= 0 || still > 400ms));
      if (phase.taken && disabled && enabled && settled) {
        phase.over = true;
        break;
      }
    }
    return phase;
  }

  // The game connected to the server: from then on a play is heard.
  bool GameOnServer(const testing::PulseServer& server) {
    return testing::WaitFor(
        [&] {
          QByteArray clients;
          return server.Pactl({"list", "clients"}, &clients) && clients.contains("Morvane Poker");
        },
        15s);
  }

  // The recording once it holds count sounds from the moment on, the last
  // of them ended.
  std::vector<HeardSound> HeardFrom(const MonitorRecorder& recorder, SteadyTime from, std::size_t count) {
    std::vector<HeardSound> heard;
    testing::WaitFor(
        [&] {
          heard = recorder.Sounds(references);
          std::size_t after = 0;
          for (const HeardSound& sound : heard) after += sound.start > After(from, -kOnsetMs);
          return after >= count && MillisecondsBetween(heard.back().end, recorder.RecordedUntil()) > 30;
        },
        5s);
    return heard;
  }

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
      EXPECT_EQ(sound->which, kDeal) << what << ": card " << k << ", heard " << Described(*sound, After(pressed, k * kStepMs));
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

// The same on each sound server; one whose programs are not installed is
// skipped (tests/e2e/real_audio_output_test.cpp fails when none is).
class RealAudioGameServerTest : public RealAudioGameTest,
                                public ::testing::WithParamInterface<testing::SoundServerSetup> {
 protected:
  void SetUp() override {
    const std::string missing = testing::MissingSoundServer(GetParam().kind);
    if (!missing.empty()) GTEST_SKIP() << testing::SoundServerName(GetParam().kind) << " is not installed: " << missing;
    RealAudioGameTest::SetUp();
  }
};

TEST_P(RealAudioGameServerTest, EveryCardIsHeardAtItsStepAndTheWinEndsWithTheCountUp) {
  testing::PulseServer server(GetParam());
  ASSERT_TRUE(server.ready()) << server.error();
  MonitorRecorder recorder(server);
  ASSERT_TRUE(recorder.Start()) << "parec does not record the null sink's monitor";
  StartGame(server.Environment(testing::GameEnvironment(x.name())));
  ASSERT_TRUE(GameOnServer(server)) << "the game did not connect to the server";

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
    const std::string round = "round " + std::to_string(rounds.size() + 1);
    Round r;
    const Phase deal = PressAndWatch(false);
    ASSERT_TRUE(deal.taken && deal.over) << round << ": the deal did not end with Draw ready";
    r.deal = deal.pressed;
    r.award = deal.award;
    const TableView dealt = View();
    ASSERT_TRUE(dealt.ok()) << "cannot find the pay table on the screen";
    r.held = dealt.Held();
    const Phase draw = PressAndWatch(true);
    ASSERT_TRUE(draw.taken && draw.over) << round << ": the draw did not end with Deal ready";
    r.draw = draw.pressed;
    r.litRow = draw.litRow;
    r.award = r.award || draw.award;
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
      EXPECT_EQ(sound->which, kDeal) << round << ": replaced card " << j << ", heard "
                                     << Described(*sound, After(r.draw, j * kStepMs));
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
    std::string listed;  // each sound from the deal's press: a split sound, a fragment or the next round's
    for (const HeardSound& sound : heard)
      if (sound.start > After(r.deal, -kOnsetMs) && sound.start < r.next) {
        ++inRound;
        listed += "\n  " + Described(sound, r.deal);
      }
    EXPECT_EQ(inRound, expected) << round << ": sounds besides the cards and the win; from the deal's press:"
                                 << listed;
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
    const Phase seen = PressAndWatch(phase % 2 == 1);
    EXPECT_TRUE(seen.taken) << "press " << phase + 1 << " was not taken";
    ASSERT_TRUE(seen.over) << "press " << phase + 1 << ": Deal did not come back";
  }
  EXPECT_EQ(game.state(), QProcess::Running);
}

TEST_P(RealAudioGameServerTest, AServerThatGoesAwayIsMissedSilentlyAndUsedAgainOnceBack) {
  testing::PulseServer server(GetParam());
  ASSERT_TRUE(server.ready()) << server.error();
  auto recorder = std::make_unique<MonitorRecorder>(server);
  ASSERT_TRUE(recorder->Start());
  StartGame(server.Environment(testing::GameEnvironment(x.name())));
  ASSERT_TRUE(GameOnServer(server)) << "the game did not open its stream on the server";
  Phase deal = PressAndWatch(false);
  ASSERT_TRUE(deal.over);
  ExpectDealHeard(HeardFrom(*recorder, deal.pressed, 5), deal.pressed, "before");

  recorder.reset();
  server.Kill();
  const Phase draw = PressAndWatch(true);  // unheard
  EXPECT_TRUE(draw.taken) << "the draw was not taken while the server was away";
  ASSERT_TRUE(draw.over) << "Deal did not come back while the server was away";

  ASSERT_TRUE(server.Restart()) << server.error();
  recorder = std::make_unique<MonitorRecorder>(server);
  ASSERT_TRUE(recorder->Start());
  ASSERT_TRUE(GameOnServer(server)) << "the game did not come back to the server";
  deal = PressAndWatch(false);
  ASSERT_TRUE(deal.over);
  ExpectDealHeard(HeardFrom(*recorder, deal.pressed, 5), deal.pressed, "after");
}

INSTANTIATE_TEST_SUITE_P(Servers, RealAudioGameServerTest, ::testing::ValuesIn(testing::RealAudioSetups()),
                         [](const auto& info) { return testing::SoundServerSetupName(info.param); });

}  // namespace
}  // namespace morvane
