// The built game under openbox on a scaled desktop: it switches the display
// to 1024 x 768 only when the table with its frame fits, and then the whole
// frame, title bar and all, lies on the switched screen.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

#include "shell/display_xrandr.h"
#include "support/case_name.h"
#include "support/real_x_client.h"
#include "support/xvfb_server.h"
#include "window_manager.h"
#include "wm_view.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;
using testing::WaitFor;
using testing::XWindow;

struct FitCase {
  const char* name;
  const char* factor;
  bool switches;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class FrameFitTest : public ::testing::TestWithParam<FitCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x.ready()) << x.error();
    ASSERT_FALSE(x.AddMode(1024, 768).isEmpty()) << "cvt (xcvt) and xrandr are needed";
    ASSERT_TRUE(folder.ok()) << "cannot set up a program folder";
    wm = std::make_unique<testing::WindowManager>(QStringLiteral("openbox"), x.name());
    ASSERT_TRUE(wm->ready()) << wm->error();
  }

  void TearDown() override {
    if (game.state() != QProcess::NotRunning) {
      game.kill();
      game.waitForFinished(5000);
    }
  }

  QSize Screen() {
    XRandrDisplayService display(x.name());
    return {display.ScreenWidth(), display.ScreenHeight()};
  }

  testing::XvfbServer x;
  testing::GameFolder folder;
  std::unique_ptr<testing::WindowManager> wm;
  QProcess game;
};

TEST_P(FrameFitTest, SwitchesOnlyWhenTheTableWithItsFrameFits) {
  const FitCase& c = GetParam();
  folder.WriteScoreFile("High.inf", "ANN: 1000");  // a name line: the switch may run
  folder.WriteScoreFile("Score.inf", "1000");
  QProcessEnvironment env = testing::GameEnvironment(x.name());
  env.insert(QStringLiteral("QT_SCALE_FACTOR"), QLatin1String(c.factor));
  game.setProcessEnvironment(env);
  game.setWorkingDirectory(QDir::tempPath());
  game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  game.start(folder.executable(), {});
  ASSERT_TRUE(game.waitForStarted(10000));

  testing::WmView view(x.name());
  ASSERT_TRUE(view.ok());
  std::optional<XWindow> table;
  // Framed: openbox has said how.
  ASSERT_TRUE(WaitFor(
      [&] {
        table = view.Titled(QStringLiteral("Morvane Poker"));
        return table && view.Longs(*table, "_NET_FRAME_EXTENTS").size() == 4;
      },
      20s))
      << "the table did not show";

  if (!c.switches) {
    EXPECT_EQ(Screen().width(), 1280) << "the display must keep its mode";
    EXPECT_EQ(Screen().height(), 1024);
    return;
  }
  EXPECT_EQ(Screen().width(), 1024);
  EXPECT_EQ(Screen().height(), 768);
  const QRect screen(0, 0, 1024, 768);
  // The table is centred again once the window system knows the new size.
  EXPECT_TRUE(WaitFor([&] { return screen.contains(view.OuterRect(*table).value_or(QRect())); }, 5s))
      << "the frame runs off the switched screen";
}

// The table is 709 x 543 pixels before scaling, and openbox's frame adds 2
// across and 25 down: at 125 % that is 889 x 704, at 140 % 995 x 786.
INSTANTIATE_TEST_SUITE_P(Scales, FrameFitTest,
                         ::testing::Values(FitCase{"at_125", "1.25", true}, FitCase{"at_140", "1.4", false}),
                         testing::ByCaseName());

}  // namespace
}  // namespace morvane
