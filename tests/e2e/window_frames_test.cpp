// Every window framed as designed, in the window manager's own word: the
// hints each window gives, the actions the manager then allows, the states
// it keeps and the frame it draws, under openbox and under metacity.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>
#include <thread>

#include "assets/assets.h"
#include "engine/card.h"
#include "support/real_x_client.h"
#include "shell/application_start.h"
#include "shell/look.h"
#include "shell/splash_window.h"
#include "shell/window_frame.h"
#include "shell/window_system.h"
#include "support/case_name.h"
#include "support/fake_wave_output.h"
#include "support/scripted_random_source.h"
#include "support/xvfb_server.h"
#include "table/frm_game_j.h"
#include "own_x_main.h"
#include "window_manager.h"
#include "window_thread.h"
#include "wm_view.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;
using testing::WaitFor;
using testing::WmView;
using testing::XClient;
using testing::XWindow;

QString g_display;
testing::XvfbServer* g_x = nullptr;

int Heart(int rank) {
  for (int card = 4 * (rank - 2) + 1; card <= 4 * (rank - 2) + 4; ++card)
    if (SuitTable[card] == 3) return card;
  return 0;
}

enum class Opened { Table, Splash, About, Award, NameDialog };

struct FrameCase {
  const char* name;
  const char* manager;  // "openbox" or "metacity"
  Opened window;
  const char* objectName;
  WindowFrame frame;
  bool titleBar;
  // What the manager must allow, and must not, by _NET_WM_ACTION_ name.
  QStringList allowed;
  QStringList refused;
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

std::vector<FrameCase> Cases() {
  const QStringList noSizeChange{"RESIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"};
  const QStringList noButtons{"MINIMIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT", "CLOSE"};
  return {
      // Openbox keeps its close on every framed window whatever the hints
      // say, and minimise and maximise on all but a torn-off toolbar: the
      // type a titled window without minimise is given there.
      {"openbox_table", "openbox", Opened::Table, "frmGameJ", frames::kTable, true,
       {"MOVE", "MINIMIZE", "CLOSE"}, noSizeChange},
      {"openbox_splash", "openbox", Opened::Splash, "frmSplash", frames::kSplash, false, {}, noButtons},
      {"openbox_about", "openbox", Opened::About, "frmAbout", frames::kAbout, true, {"MOVE", "CLOSE"},
       {"MINIMIZE", "RESIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"}},
      {"openbox_award", "openbox", Opened::Award, "frmRoyalFlush", frames::kAward, true, {"MOVE", "CLOSE"},
       {"MINIMIZE", "RESIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"}},
      {"openbox_name_dialog", "openbox", Opened::NameDialog, "frmHighScore", frames::kNameDialog, true,
       {"MOVE", "RESIZE"}, {"MINIMIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"}},
      // Metacity takes every hint at its word.
      {"metacity_table", "metacity", Opened::Table, "frmGameJ", frames::kTable, true,
       {"MOVE", "MINIMIZE", "CLOSE"}, noSizeChange},
      {"metacity_splash", "metacity", Opened::Splash, "frmSplash", frames::kSplash, false, {}, noButtons},
      {"metacity_about", "metacity", Opened::About, "frmAbout", frames::kAbout, true, {"MOVE", "CLOSE"},
       {"MINIMIZE", "RESIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"}},
      {"metacity_award", "metacity", Opened::Award, "frmRoyalFlush", frames::kAward, true,
       {"MOVE", "CLOSE"}, {"MINIMIZE", "RESIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"}},
      {"metacity_name_dialog", "metacity", Opened::NameDialog, "frmHighScore", frames::kNameDialog, true,
       {"MOVE", "RESIZE"}, noButtons},
  };
}

// The game's windows under a window manager of the test's choosing.
class GameWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    SetProgramFolder(folder_.path());
    WriteItem("High.inf", "5");  // a plain number: the display stays as it is
    WriteItem("Score.inf", "0");  // the 90 credits are a high score
    table_ = std::make_unique<frmGameJ>(cards_);
  }

  // Ends the manager that holds the display, if any, and starts this one.
  void StartManager(const char* manager) {
    wm_.reset();
    wm_ = std::make_unique<testing::WindowManager>(QLatin1String(manager), g_display);
    ASSERT_TRUE(wm_->ready()) << wm_->error();
  }

  void TearDown() override {
    table_.reset();
    wm_.reset();
    SetProgramFolder(QString());
  }

  void WriteItem(const char* name, const char* item) {
    ASSERT_TRUE(testing::WriteQuotedItem(folder_.filePath(QString::fromLatin1(name)), item));
  }

  // Opens the window the way the game opens it.
  void Open(Opened window) {
    switch (window) {
      case Opened::Table:
        table_->ShowTable();
        break;
      case Opened::Splash:
        ShowSplashWindow({});
        break;
      case Opened::About:
        table_->ShowTable();
        testing::OnWindowThread([this] { table_->mnuHelpAbout_Click(); }, 200);
        break;
      case Opened::Award:
        cards_.SetCards({Heart(10), Heart(11), Heart(12), Heart(13), Heart(14), Heart(2), Heart(3), Heart(4),
                         Heart(5), Heart(6)});
        table_->ShowTable();
        testing::OnWindowThread([this] { table_->cmdDeal->click(); }, 200);
        break;
      case Opened::NameDialog:
        table_->ShowTable();
        testing::OnWindowThread([this] { table_->mnuCashOut_Click(); }, 200);
        break;
    }
  }

  // The native window of the shown window of that name, asked from the
  // player's thread.
  static XWindow WindowNamed(const char* objectName) {
    XWindow found = 0;
    QMetaObject::invokeMethod(
        qApp,
        [&] {
          for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == QLatin1String(objectName))
              found = static_cast<XWindow>(w->winId());
        },
        Qt::BlockingQueuedConnection);
    return found;
  }

  QTemporaryDir folder_;
  testing::FakeWaveOutput waves_;
  testing::ScriptedRandomSource cards_;
  std::unique_ptr<testing::WindowManager> wm_;
  std::unique_ptr<frmGameJ> table_;
};

class WindowFramesTest : public GameWindowsTest, public ::testing::WithParamInterface<FrameCase> {
 protected:
  void SetUp() override {
    GameWindowsTest::SetUp();
    StartManager(GetParam().manager);
  }
};

QStringList WithPrefix(const QStringList& names, const char* prefix) {
  QStringList full;
  for (const QString& n : names) full << QLatin1String(prefix) + n;
  return full;
}

TEST_P(WindowFramesTest, IsFramedAsDesigned) {
  const FrameCase& c = GetParam();
  Open(c.window);
  testing::PlayFromOwnThread(g_display, table_.get(), [&](XClient&) {
    WmView view(g_display);
    ASSERT_TRUE(view.ok());
    XWindow w = 0;
    ASSERT_TRUE(WaitFor([&] { return (w = WindowNamed(c.objectName)) != 0; }, 10s)) << "it did not show";
    // Managed: the manager has said what it allows.
    ASSERT_TRUE(WaitFor([&] { return !view.Atoms(w, "_NET_WM_ALLOWED_ACTIONS").isEmpty(); }, 10s))
        << "the window manager did not take the window";
    std::this_thread::sleep_for(200ms);  // the frame is drawn
    if (!qEnvironmentVariableIsEmpty("MORVANE_FRAME_SHOTS"))  // to look at it
      g_x->Run(QStringLiteral("import"), {"-window", "root", qEnvironmentVariable("MORVANE_FRAME_SHOTS") +
                                                                  "/" + c.name + ".png"});

    const std::vector<long> motif = view.Longs(w, "_MOTIF_WM_HINTS");
    ASSERT_EQ(motif.size(), 5u);
    EXPECT_EQ(motif[0], 3) << "functions and decorations are both given";
    EXPECT_EQ(motif[1], static_cast<long>(c.frame.functions)) << "the functions";
    EXPECT_EQ(motif[2], static_cast<long>(c.frame.decorations)) << "the decorations";

    const QStringList actions = view.Atoms(w, "_NET_WM_ALLOWED_ACTIONS");
    const std::string said = actions.join(' ').toStdString();
    for (const QString& a : WithPrefix(c.allowed, "_NET_WM_ACTION_"))
      EXPECT_TRUE(actions.contains(a)) << a.toStdString() << " is missing from " << said;
    for (const QString& a : WithPrefix(c.refused, "_NET_WM_ACTION_"))
      EXPECT_FALSE(actions.contains(a)) << a.toStdString() << " is allowed: " << said;

    const QStringList states = view.Atoms(w, "_NET_WM_STATE");
    // A manager may leave a dialog out of the task bar of its own accord;
    // the table belongs in it.
    const bool skipsTaskbar = states.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR"));
    if (c.frame.skipTaskbar) {
      EXPECT_TRUE(skipsTaskbar) << states.join(' ').toStdString();
    }
    if (c.window == Opened::Table) {
      EXPECT_FALSE(skipsTaskbar) << states.join(' ').toStdString();
    }

    // An icon that shows nothing, or the manager shows the table's.
    if (c.frame.blankIcon) {
      const std::vector<long> icon = view.Longs(w, "_NET_WM_ICON");  // width, height, ARGB pixels
      ASSERT_GE(icon.size(), 3u) << "no icon of its own";
      for (std::size_t i = 2; i < icon.size(); ++i)
        EXPECT_EQ((static_cast<unsigned long>(icon[i]) >> 24) & 0xff, 0u) << "a pixel shows at " << i - 2;
    }

    const std::vector<long> extents = view.Longs(w, "_NET_FRAME_EXTENTS");  // left, right, top, bottom
    const long top = extents.size() == 4 ? extents[2] : 0;
    if (c.titleBar)
      EXPECT_GE(top, 15) << "a title bar";
    else
      EXPECT_LE(top, 2) << "no title bar";
  });
}

// The name dialog stays loaded between high scores: shown first under
// openbox, it is a dialog again once metacity holds the display, with its
// title bar, not a toolbar that metacity would leave unframed.
TEST_F(GameWindowsTest, ANameDialogShownAgainUnderAnotherManagerIsFramedThere) {
  StartManager("openbox");
  table_->ShowTable();
  testing::OnWindowThread([this] { table_->mnuCashOut_Click(); }, 200);
  XWindow first = 0;
  testing::PlayFromOwnThread(g_display, table_.get(), [&](XClient&) {
    WmView view(g_display);
    ASSERT_TRUE(WaitFor([&] { return (first = WindowNamed("frmHighScore")) != 0; }, 10s)) << "it did not show";
    ASSERT_TRUE(WaitFor([&] { return !view.Atoms(first, "_NET_WM_ALLOWED_ACTIONS").isEmpty(); }, 10s));
  });  // hidden, and kept for the next high score

  StartManager("metacity");
  testing::OnWindowThread([this] {
    table_->Command3->click();  // Clear High Score: the 90 credits are a high score again
    table_->mnuCashOut_Click();
  }, 200);
  testing::PlayFromOwnThread(g_display, table_.get(), [&](XClient&) {
    WmView view(g_display);
    XWindow w = 0;
    ASSERT_TRUE(WaitFor([&] { return (w = WindowNamed("frmHighScore")) != 0; }, 10s)) << "it did not show";
    EXPECT_EQ(w, first) << "not the same dialog: nothing is left of the first showing";
    ASSERT_TRUE(WaitFor([&] { return !view.Atoms(w, "_NET_WM_ALLOWED_ACTIONS").isEmpty(); }, 10s));
    EXPECT_EQ(view.Atoms(w, "_NET_WM_WINDOW_TYPE").value(0).toStdString(), "_NET_WM_WINDOW_TYPE_DIALOG");
    EXPECT_TRUE(view.Atoms(w, "_NET_WM_ALLOWED_ACTIONS").contains(QStringLiteral("_NET_WM_ACTION_MOVE")));
    EXPECT_TRUE(WaitFor(
        [&] {
          const std::vector<long> extents = view.Longs(w, "_NET_FRAME_EXTENTS");  // left, right, top, bottom
          return extents.size() == 4 && extents[2] >= 15;
        },
        5s))
        << "no title bar";
  });
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowFramesTest, ::testing::ValuesIn(Cases()), testing::ByCaseName());

}  // namespace
}  // namespace morvane

// Each case starts its own window manager.
int main(int argc, char** argv) {
  morvane::testing::OwnX how;
  how.quitOnLastWindowClosed = false;
  how.ready = [](morvane::testing::XvfbServer& x) {
    morvane::g_x = &x;
    morvane::g_display = x.name();
  };
  return morvane::testing::RunOnOwnX(argc, argv, how);
}
