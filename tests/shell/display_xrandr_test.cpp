// The X11 display service against a real X server: an Xvfb of our own,
// started for each test and killed after it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <chrono>
#include <optional>
#include <string>

#include "shell/display_mode.h"
#include "shell/display_xrandr.h"
#include "support/fake_window_system.h"

namespace morvane {
namespace {

bool Exists(const QString& path) {
  struct stat st;
  return ::stat(path.toLocal8Bit().constData(), &st) == 0;
}

// An Xvfb on the first free display number from 90 up. Several test
// processes may start at once, so a server only counts as ours when its
// lock file carries our child's pid.
class Xvfb {
 public:
  Xvfb() {
    if (!Exists(QStringLiteral("/usr/bin/Xvfb"))) {
      error_ = "Xvfb is not installed (Debian package xvfb)";
      return;
    }
    for (int n = 90; n < 140 && !ready_; ++n) {
      if (Exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) ||
          Exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
        continue;
      ready_ = Start(n);
    }
    if (!ready_ && error_.empty()) error_ = "Xvfb did not start on any display from :90 up";
  }
  ~Xvfb() { Kill(); }

  bool ready() const { return ready_; }
  const std::string& error() const { return error_; }
  QString name() const { return QStringLiteral(":%1").arg(display_); }

  // Runs an X client on this display; true when it exits with 0.
  bool Run(const QString& program, const QStringList& args, QByteArray* out = nullptr) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), name());
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(10000)) {
      p.kill();
      p.waitForFinished(1000);
      return false;
    }
    if (out) *out = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  }

 private:
  bool Start(int n) {
    pid_ = fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);  // gone with the test, even on a crash
      int null = open("/dev/null", O_RDWR);
      dup2(null, 1);
      dup2(null, 2);
      const std::string display = ":" + std::to_string(n);
      execl("/usr/bin/Xvfb", "Xvfb", display.c_str(), "-noreset", "-nolisten", "tcp", "-screen",
            "0", "1280x1024x24", static_cast<char*>(nullptr));
      _exit(127);
    }
    display_ = n;
    // Bounded: up to 15 s for the server to take connections.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {  // lost the display to another
        pid_ = -1;
        return false;
      }
      if (OwnsLock(n) && Exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) &&
          XRandrDisplayService(name()).Connected())
        return true;
      QThread::msleep(20);
    }
    Kill();
    return false;
  }

  bool OwnsLock(int n) const {
    QFile lock(QStringLiteral("/tmp/.X%1-lock").arg(n));
    if (!lock.open(QIODevice::ReadOnly)) return false;
    return lock.readAll().trimmed().toLongLong() == pid_;
  }

  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    for (int i = 0; i < 100 && waitpid(pid_, &status, WNOHANG) == 0; ++i) QThread::msleep(20);
    if (waitpid(pid_, &status, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
    pid_ = -1;
  }

  pid_t pid_ = -1;
  int display_ = -1;
  bool ready_ = false;
  std::string error_;
};

std::optional<DisplayModeRecord> Find(const std::vector<DisplayModeRecord>& modes, int width,
                                      int height) {
  for (const DisplayModeRecord& m : modes)
    if (m.width == width && m.height == height) return m;
  return std::nullopt;
}

class XRandrDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x.ready()) << x.error();
    // A 1024 x 768 mode beside the server's own 1280 x 1024.
    QByteArray modeline;
    ASSERT_TRUE(x.Run(QStringLiteral("cvt"), {"1024", "768", "60"}, &modeline))
        << "cvt (Debian package xcvt) is needed";
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Modeline\\s+\"([^\"]+)\"\\s+(.*)"))
            .match(QString::fromLatin1(modeline));
    ASSERT_TRUE(m.hasMatch()) << modeline.toStdString();
    const QString name = m.captured(1);
    QStringList newmode{QStringLiteral("--newmode"), name};
    newmode += m.captured(2).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    ASSERT_TRUE(x.Run(QStringLiteral("xrandr"), newmode));
    ASSERT_TRUE(x.Run(QStringLiteral("xrandr"), {"--addmode", "screen", name}));
    service.emplace(x.name());
    ASSERT_TRUE(service->Connected());
  }

  Xvfb x;
  std::optional<XRandrDisplayService> service;
};

TEST_F(XRandrDisplayTest, OffersTheOutputsModesAtTheScreensDepth) {
  const auto modes = service->Modes();
  const auto large = Find(modes, 1280, 1024);
  const auto small = Find(modes, 1024, 768);
  ASSERT_TRUE(large.has_value());
  ASSERT_TRUE(small.has_value());
  for (const DisplayModeRecord& mode : modes)
    EXPECT_EQ(mode.bitsPerPixel, 24) << mode.width << " x " << mode.height;
  EXPECT_EQ(service->ScreenWidth(), 1280);
  EXPECT_EQ(service->ScreenHeight(), 1024);
  EXPECT_EQ(service->Planes(), 1);
  EXPECT_EQ(service->BitsPixel(), 24);
}

TEST_F(XRandrDisplayTest, ChangesTheModeAndBack) {
  const auto modes = service->Modes();
  const auto large = Find(modes, 1280, 1024);
  const auto small = Find(modes, 1024, 768);
  ASSERT_TRUE(large && small);

  EXPECT_EQ(service->ChangeMode(*small), 0);
  EXPECT_EQ(service->ScreenWidth(), 1024);
  EXPECT_EQ(service->ScreenHeight(), 768);
  // Another client sees the same.
  EXPECT_EQ(XRandrDisplayService(x.name()).ScreenWidth(), 1024);

  EXPECT_EQ(service->ChangeMode(*small), 0) << "the current mode is applied again";

  EXPECT_EQ(service->ChangeMode(*large), 0);
  EXPECT_EQ(service->ScreenWidth(), 1280);
  EXPECT_EQ(service->ScreenHeight(), 1024);
}

TEST_F(XRandrDisplayTest, AnUnknownModeIsRefused) {
  DisplayModeRecord unknown{1024, 768, 24, 0x7ffffff0ul};
  EXPECT_EQ(service->ChangeMode(unknown), -2);
  EXPECT_EQ(service->ScreenWidth(), 1280);
}

TEST_F(XRandrDisplayTest, SetDisplayModeSwitchesAndRestoresSilently) {
  testing::FakeWindowSystem ws;
  SetDisplayService(&*service);
  const auto width = static_cast<std::int16_t>(service->ScreenWidth());
  const auto height = static_cast<std::int16_t>(service->ScreenHeight());
  const std::int16_t depth = GetColorDepth();
  EXPECT_EQ(depth, 24);
  SetDisplayMode(1024, 768, 24);
  EXPECT_EQ(service->ScreenWidth(), 1024);
  SetDisplayMode(width, height, depth);
  EXPECT_EQ(service->ScreenWidth(), 1280);
  EXPECT_EQ(service->ScreenHeight(), 1024);
  EXPECT_TRUE(ws.messages.empty());
  SetDisplayService(nullptr);
}

TEST(XRandrNoDisplayTest, AServiceWithoutADisplayOffersNothing) {
  XRandrDisplayService none(QStringLiteral(":4093"));
  EXPECT_FALSE(none.Connected());
  EXPECT_TRUE(none.Modes().empty());
  EXPECT_EQ(none.ScreenWidth(), 0);
  EXPECT_EQ(none.BitsPixel(), 0);
}

}  // namespace
}  // namespace morvane
