// The built game where no display or no window system can be opened, or
// no program folder: one line on stderr and status 1, not the toolkit's
// abort with a core file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <unistd.h>

#include "support/real_x_client.h"

namespace morvane {
namespace {

// A display number with no server: far above the :90 and up of the tests'
// own servers, so none of them can take it meanwhile.
QString UnusedDisplay() {
  for (int n = 400; n < 500; ++n)
    if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) &&
        !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
      return QStringLiteral(":%1").arg(n);
  return {};
}

// Each names its own cause: the display only when it is the display, else
// the toolkit's own reason.
TEST(NoDisplayTest, SaysWhyInOneLineAndEndsWithStatusOne) {
  testing::GameFolder folder;
  ASSERT_TRUE(folder.ok());
  const QString unused = UnusedDisplay();
  ASSERT_FALSE(unused.isEmpty());
  struct Case {
    const char* name;
    QString display;  // empty: DISPLAY unset
    QString platform;
    QString line;
  };
  const Case cases[] = {
      {"no server", unused, QStringLiteral("xcb"),
       QStringLiteral("morvane-poker: cannot open the display \"%1\"\n").arg(unused)},
      {"DISPLAY unset", QString(), QStringLiteral("xcb"),
       QStringLiteral("morvane-poker: cannot open a display: DISPLAY is not set\n")},
      {"no such platform plugin", unused, QStringLiteral("bogus"),
       QStringLiteral("morvane-poker: cannot start the window system: "
                      "Could not find the Qt platform plugin \"bogus\" in \"\"\n")},
  };
  for (const Case& c : cases) {
    QProcessEnvironment env = testing::GameEnvironment(c.display);
    if (c.display.isEmpty()) env.remove(QStringLiteral("DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), c.platform);
    QProcess game;
    game.setProcessEnvironment(env);
    game.setWorkingDirectory(QDir::tempPath());
    game.start(folder.executable(), {});
    ASSERT_TRUE(game.waitForFinished(20000)) << c.name;
    EXPECT_EQ(game.exitStatus(), QProcess::NormalExit) << c.name << ": no abort";
    EXPECT_EQ(game.exitCode(), 1) << c.name;
    EXPECT_EQ(QString::fromLocal8Bit(game.readAllStandardError()), c.line) << c.name;
  }
}

// With no /proc the executable's own path cannot be read, so no folder is
// known: the game ends before any window rather than look for its files
// anywhere else. /proc is hidden in a mount namespace of the child's own.
TEST(NoProgramFolderTest, SaysSoInOneLineAndEndsWithStatusOne) {
  if (geteuid() != 0) GTEST_SKIP() << "a mount namespace of its own needs root";
  testing::GameFolder folder;
  ASSERT_TRUE(folder.ok());
  QProcess game;
  QProcessEnvironment env = testing::GameEnvironment(UnusedDisplay());
  // LeakSanitizer's check at the end needs /proc as well.
  env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
  game.setProcessEnvironment(env);
  game.setWorkingDirectory(QDir::tempPath());
  game.start(QStringLiteral("unshare"),
             {QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
              QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("mount -t tmpfs none /proc && exec \"$0\""),
              folder.executable()});
  ASSERT_TRUE(game.waitForFinished(20000));
  EXPECT_EQ(game.exitCode(), 1);
  // What a sanitizer's runtime says of the missing /proc is not the game's.
  QStringList lines = QString::fromLocal8Bit(game.readAllStandardError()).split(QLatin1Char('\n'));
  lines.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("==")); });
  EXPECT_EQ(lines.join(QLatin1Char('\n')),
            QStringLiteral("morvane-poker: cannot find the program folder: /proc/self/exe: "
                           "No such file or directory\n"));
}

}  // namespace
}  // namespace morvane
