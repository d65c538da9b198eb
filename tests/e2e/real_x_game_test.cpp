// The built game on a real X server: it switches the display to 1024 x 768
// when its table shows and puts the old mode back when the player closes
// the window, unless "High.inf" holds a plain number of 1 or more.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSize>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <functional>
#include <optional>

#include "shell/display_xrandr.h"
#include "support/xvfb_server.h"

// X11 last: its macros clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace morvane {
namespace {

using Clock = std::chrono::steady_clock;

// Polls until the condition holds; false once the time is up.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (Clock::now() < deadline) {
    if (condition()) return true;
    QThread::msleep(50);
  }
  return condition();
}

// A plain X client that looks at the game's windows as a window manager would.
class XClient {
 public:
  explicit XClient(const QString& display) : dpy_(XOpenDisplay(display.toLatin1().constData())) {}
  ~XClient() {
    if (dpy_) XCloseDisplay(dpy_);
  }
  bool ok() const { return dpy_ != nullptr; }

  // The mapped top-level windows titled "Morvane Poker".
  std::vector<Window> GameWindows() {
    std::vector<Window> found;
    Window root = DefaultRootWindow(dpy_), parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(dpy_, root, &root, &parent, &children, &count)) return found;
    for (unsigned int i = 0; i < count; ++i) {
      XWindowAttributes a;
      if (!XGetWindowAttributes(dpy_, children[i], &a) || a.map_state != IsViewable) continue;
      char* name = nullptr;
      if (XFetchName(dpy_, children[i], &name) && name) {
        if (QString::fromUtf8(name) == QStringLiteral("Morvane Poker")) found.push_back(children[i]);
        XFree(name);
      }
    }
    if (children) XFree(children);
    return found;
  }

  QSize Size(Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy_, w, &a)) return {};
    return QSize(a.width, a.height);
  }

  // What the close box does: the window manager asks the window to close.
  void AskToClose(Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(dpy_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy_, w, False, NoEventMask, &e);
    XFlush(dpy_);
  }

  // The player presses Enter in the window.
  void PressEnter(Window w) {
    XSetInputFocus(dpy_, w, RevertToParent, CurrentTime);
    const KeyCode enter = XKeysymToKeycode(dpy_, XK_Return);
    XTestFakeKeyEvent(dpy_, enter, True, CurrentTime);
    XTestFakeKeyEvent(dpy_, enter, False, CurrentTime);
    XFlush(dpy_);
  }

 private:
  ::Display* dpy_;
};

class RealXGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x.ready()) << x.error();
    ASSERT_FALSE(x.AddMode(1024, 768).isEmpty()) << "cvt (xcvt) and xrandr are needed";
    ASSERT_TRUE(folder.isValid());
    // A fresh program folder: the game and its sounds, nothing else yet.
    ASSERT_TRUE(QFile::copy(QStringLiteral(MORVANE_GAME), folder.filePath("morvane-poker")));
    QFile::setPermissions(folder.filePath("morvane-poker"),
                          QFile::permissions(QStringLiteral(MORVANE_GAME)));
    for (const char* wav : {"deal.wav", "win.wav"})
      QFile::copy(QStringLiteral(MORVANE_BUILD_DIR "/") + wav, folder.filePath(wav));
  }

  void TearDown() override {
    if (game.state() != QProcess::NotRunning) {
      game.kill();
      game.waitForFinished(5000);
    }
  }

  void WriteScoreFile(const char* name, const char* item) {
    QFile f(folder.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\"") + item + "\"\r\n");
  }

  int ScreenWidth() { return XRandrDisplayService(x.name()).ScreenWidth(); }
  int ScreenHeight() { return XRandrDisplayService(x.name()).ScreenHeight(); }

  void StartGame() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.name());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    game.setProcessEnvironment(env);
    game.setWorkingDirectory(QDir::tempPath());  // the program folder is the executable's
    game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    game.start(folder.filePath("morvane-poker"), {});
    ASSERT_TRUE(game.waitForStarted(10000));
  }

  // The table: the game's titled window of 709 pixels' width, once the
  // splash has handed over (3 s).
  std::optional<Window> WaitForTable(XClient& client) {
    std::optional<Window> table;
    WaitFor(
        [&] {
          for (Window w : client.GameWindows())
            if (client.Size(w).width() == 709) table = w;
          return table.has_value();
        },
        std::chrono::seconds(20));
    return table;
  }

  // Closes the table as the player does; closing with credits runs Cash Out,
  // whose "Not a high score today." the player dismisses with Enter.
  void CloseAndDismissCashOut(XClient& client, Window table) {
    client.AskToClose(table);
    std::optional<Window> box;
    ASSERT_TRUE(WaitFor(
        [&] {
          for (Window w : client.GameWindows())
            if (w != table) box = w;
          return box.has_value();
        },
        std::chrono::seconds(10)))
        << "Cash Out's message did not show";
    client.PressEnter(*box);
    ASSERT_TRUE(game.waitForFinished(15000)) << "the game did not end after its window closed";
    EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
  }

  testing::XvfbServer x;
  QTemporaryDir folder;
  QProcess game;
};

TEST_F(RealXGameTest, SwitchesTo1024x768AndRestoresOnClose) {
  WriteScoreFile("High.inf", "ANN: 1000");  // a name line: the switch runs
  WriteScoreFile("Score.inf", "1000");      // above the 90 credits: no name dialog
  XClient client(x.name());
  ASSERT_TRUE(client.ok());
  ASSERT_EQ(ScreenWidth(), 1280);

  StartGame();
  const std::optional<Window> table = WaitForTable(client);
  ASSERT_TRUE(table.has_value()) << "the table window did not show";
  EXPECT_EQ(ScreenWidth(), 1024);
  EXPECT_EQ(ScreenHeight(), 768);

  CloseAndDismissCashOut(client, *table);
  EXPECT_TRUE(WaitFor([&] { return ScreenWidth() == 1280; }, std::chrono::seconds(5)));
  EXPECT_EQ(ScreenHeight(), 1024);
}

TEST_F(RealXGameTest, APlainNumberInHighInfKeepsTheDisplayAsItIs) {
  WriteScoreFile("High.inf", "5");
  WriteScoreFile("Score.inf", "1000");
  XClient client(x.name());
  ASSERT_TRUE(client.ok());

  StartGame();
  const std::optional<Window> table = WaitForTable(client);
  ASSERT_TRUE(table.has_value()) << "the table window did not show";
  EXPECT_EQ(ScreenWidth(), 1280);
  EXPECT_EQ(ScreenHeight(), 1024);

  CloseAndDismissCashOut(client, *table);
  EXPECT_EQ(ScreenWidth(), 1280);
  EXPECT_EQ(ScreenHeight(), 1024);
}

}  // namespace
}  // namespace morvane
