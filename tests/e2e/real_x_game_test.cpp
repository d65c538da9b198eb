// The built game on a real X server: it switches the display to 1024 x 768
// when its table shows and puts the old mode back when the player closes
// the window, unless "High.inf" holds a plain number of 1 or more.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

#include "real_x_client.h"
#include "shell/display_xrandr.h"
#include "support/xvfb_server.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;
using testing::GameFolder;
using testing::WaitFor;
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

  void StartGame() {
    game.setProcessEnvironment(testing::GameEnvironment(x.name()));
    game.setWorkingDirectory(QDir::tempPath());  // the program folder is the executable's
    game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    game.start(folder.executable(), {});
    ASSERT_TRUE(game.waitForStarted(10000));
  }

  // The splash hands over after 3 s.
  std::optional<XWindow> WaitForTable(XClient& client) { return testing::WaitForTable(client, 20s); }

  // Closes the table as the player does; closing with credits runs Cash Out,
  // whose "Not a high score today." the player dismisses with Enter.
  void CloseAndDismissCashOut(XClient& client, XWindow table) {
    client.AskToClose(table);
    const std::optional<XWindow> box = testing::WaitForWindowBesides(client, table, 10s);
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

TEST_F(RealXGameTest, SwitchesTo1024x768AndRestoresOnClose) {
  folder.WriteScoreFile("High.inf", "ANN: 1000");  // a name line: the switch runs
  folder.WriteScoreFile("Score.inf", "1000");      // above the 90 credits: no name dialog
  XClient client(x.name());
  ASSERT_TRUE(client.ok());
  ASSERT_EQ(ScreenWidth(), 1280);

  StartGame();
  const std::optional<XWindow> table = WaitForTable(client);
  ASSERT_TRUE(table.has_value()) << "the table window did not show";
  EXPECT_EQ(ScreenWidth(), 1024);
  EXPECT_EQ(ScreenHeight(), 768);

  CloseAndDismissCashOut(client, *table);
  EXPECT_TRUE(WaitFor([&] { return ScreenWidth() == 1280; }, 5s));
  EXPECT_EQ(ScreenHeight(), 1024);
}

TEST_F(RealXGameTest, APlainNumberInHighInfKeepsTheDisplayAsItIs) {
  folder.WriteScoreFile("High.inf", "5");
  folder.WriteScoreFile("Score.inf", "1000");
  XClient client(x.name());
  ASSERT_TRUE(client.ok());

  StartGame();
  const std::optional<XWindow> table = WaitForTable(client);
  ASSERT_TRUE(table.has_value()) << "the table window did not show";
  EXPECT_EQ(ScreenWidth(), 1280);
  EXPECT_EQ(ScreenHeight(), 1024);

  CloseAndDismissCashOut(client, *table);
  EXPECT_EQ(ScreenWidth(), 1280);
  EXPECT_EQ(ScreenHeight(), 1024);
}

}  // namespace
}  // namespace morvane
