// The built game on a real X server: it switches the display to 1024 x 768
// when its table shows and puts the old mode back when the player closes
// the window or a signal ends it, unless "High.inf" holds a plain number of
// 1 or more or the scaled table would not fit the switched screen.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <csignal>

#include "support/real_x_client.h"
#include "support/case_name.h"
#include "shell/display_xrandr.h"
#include "support/xvfb_server.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;
using testing::GameFolder;
using testing::WaitFor;
using testing::WindowTest;
using testing::XClient;
using testing::XWindow;

class RealXGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x.ready()) << x.error();
    ASSERT_FALSE(x.AddMode(1024, 768).isEmpty()) << "cvt (xcvt) and xrandr are needed";
    ASSERT_TRUE(folder.ok()) << "cannot set up a program folder";
  }

  void TearDown() override {
    if (game.state() != QProcess::NotRunning) {
      game.kill();
      game.waitForFinished(5000);
    }
  }

  int ScreenWidth() { return XRandrDisplayService(x.name()).ScreenWidth(); }
  int ScreenHeight() { return XRandrDisplayService(x.name()).ScreenHeight(); }

  // With extra settings of the environment, such as a scale factor.
  void StartGame(const QProcessEnvironment& extra = {}) {
    QProcessEnvironment env = testing::GameEnvironment(x.name());
    for (const QString& key : extra.keys()) env.insert(key, extra.value(key));
    game.setProcessEnvironment(env);
    game.setWorkingDirectory(QDir::tempPath());  // the program folder is the executable's
    game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The signals' default handling, however the tests were started (nohup,
    // a background job), which the game keeps where it finds them ignored.
    game.setChildProcessModifier([] {
      for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::signal(signal, SIG_DFL);
    });
    game.start(folder.executable(), {});
    ASSERT_TRUE(game.waitForStarted(10000));
  }

  // The splash hands over after 3 s.
  std::optional<XWindow> WaitForTable(XClient& client, double scale = 1.0) {
    return testing::WaitForWindow(client, testing::IsTable(client, scale), 20s);
  }

  // Closes the table as the player does; closing with credits runs Cash Out,
  // whose "Not a high score today." the player dismisses with Enter.
  void CloseAndDismissCashOut(XClient& client, XWindow table) {
    client.AskToClose(table);
    const std::optional<XWindow> box =
        testing::WaitForWindow(client, testing::IsGameWindowBesides(client, {table}), 10s);
    ASSERT_TRUE(box.has_value()) << "Cash Out's message did not show";
    client.PressEnter(*box);
    ASSERT_TRUE(game.waitForFinished(15000)) << "the game did not end after its window closed";
    EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
    // Non-zero also when a sanitized build finds a leak at the exit.
    EXPECT_EQ(game.exitCode(), 0);
  }

  testing::XvfbServer x;
  GameFolder folder;
  QProcess game;
};

// The switch runs unless "High.inf" holds a plain number; on a scaled
// screen only when the table, in device pixels, fits 1024 x 768: 886 x 679
// at 125 % does, 1418 x 1086 at 200 % does not. Either way the old mode is
// back once the player has closed the window.
struct SwitchCase {
  const char* name;
  const char* highInf;
  const char* factor;  // QT_SCALE_FACTOR, none when empty
  double scale;
  bool switches;
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class DisplaySwitchTest : public RealXGameTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(DisplaySwitchTest, SwitchesOnlyWhenAskedAndTheTableFits) {
  const SwitchCase& c = GetParam();
  folder.WriteScoreFile("High.inf", c.highInf);
  folder.WriteScoreFile("Score.inf", "1000");  // above the 90 credits: no name dialog
  XClient client(x.name());
  ASSERT_TRUE(client.ok());
  ASSERT_EQ(ScreenWidth(), 1280);

  QProcessEnvironment extra;
  if (*c.factor) extra.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(c.factor));
  StartGame(extra);
  const std::optional<XWindow> table = WaitForTable(client, c.scale);
  ASSERT_TRUE(table.has_value()) << "the table window did not show";
  if (c.switches) {
    EXPECT_EQ(ScreenWidth(), 1024);
    EXPECT_EQ(ScreenHeight(), 768);
    const QSize size = client.Size(*table);
    EXPECT_LE(size.width(), 1024);
    EXPECT_LE(size.height(), 768) << "the whole table lies on the switched screen";
  } else {
    EXPECT_EQ(ScreenWidth(), 1280);
    EXPECT_EQ(ScreenHeight(), 1024);
  }

  CloseAndDismissCashOut(client, *table);
  EXPECT_TRUE(WaitFor([&] { return ScreenWidth() == 1280; }, 5s));
  EXPECT_EQ(ScreenHeight(), 1024);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplaySwitchTest,
    ::testing::Values(SwitchCase{"name_line", "ANN: 1000", "", 1.0, true},
                      SwitchCase{"plain_number", "5", "", 1.0, false},
                      SwitchCase{"name_line_at_125", "ANN: 1000", "1.25", 1.25, true},
                      SwitchCase{"name_line_at_200", "ANN: 1000", "2", 2.0, false}),
    testing::ByCaseName());

// A kill, Ctrl+C or a closed terminal: the display goes back at once and the
// game ends without Cash Out, with the status a shell gives that signal.
struct EndSignalCase {
  const char* name;
  int signal;
  bool duringCashOut;  // the signal comes while Cash Out's message is open
};

void PrintTo(const EndSignalCase& c, std::ostream* os) { *os << c.name; }

class EndSignalTest : public RealXGameTest, public ::testing::WithParamInterface<EndSignalCase> {};

TEST_P(EndSignalTest, RestoresTheDisplayAndEnds) {
  const EndSignalCase& c = GetParam();
  folder.WriteScoreFile("High.inf", "ANN: 10");
  folder.WriteScoreFile("Score.inf", "1000");  // Cash Out would say "Not a high score today."
  XClient client(x.name());
  ASSERT_TRUE(client.ok());

  StartGame();
  const std::optional<XWindow> table = WaitForTable(client);
  ASSERT_TRUE(table.has_value()) << "the table window did not show";
  ASSERT_EQ(ScreenWidth(), 1024);
  if (c.duringCashOut) {
    client.AskToClose(*table);
    const WindowTest cashOut = testing::IsGameWindowBesides(client, {*table});
    ASSERT_TRUE(testing::WaitForWindow(client, cashOut, 10s).has_value())
        << "Cash Out's message did not show";
  }

  ASSERT_EQ(::kill(static_cast<pid_t>(game.processId()), c.signal), 0);
  ASSERT_TRUE(game.waitForFinished(10000)) << "the game did not end on the signal";
  EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(game.exitCode(), 128 + c.signal);
  EXPECT_EQ(ScreenWidth(), 1280) << "the display must be back when the game has ended";
  EXPECT_EQ(ScreenHeight(), 1024);
  QFile high(folder.filePath("High.inf"));
  ASSERT_TRUE(high.open(QIODevice::ReadOnly));
  EXPECT_EQ(high.readAll(), QByteArray("\"ANN: 10\"\r\n")) << "no Cash Out";
}

INSTANTIATE_TEST_SUITE_P(
    Signals, EndSignalTest,
    ::testing::Values(EndSignalCase{"term", SIGTERM, false}, EndSignalCase{"int", SIGINT, false},
                      EndSignalCase{"hup", SIGHUP, false},
                      EndSignalCase{"term_during_cash_out", SIGTERM, true}),
    testing::ByCaseName());

}  // namespace
}  // namespace morvane
