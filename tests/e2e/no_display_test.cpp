// The built game where no display can be opened: one line on stderr and
// status 1, not the toolkit's abort with a core file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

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

TEST(NoDisplayTest, SaysSoInOneLineAndEndsWithStatusOne) {
  testing::GameFolder folder;
  ASSERT_TRUE(folder.ok());
  const QString unused = UnusedDisplay();
  ASSERT_FALSE(unused.isEmpty());
  struct Case {
    const char* name;
    QString display;  // empty: DISPLAY unset
  };
  for (const Case& c : {Case{"no server", unused}, Case{"DISPLAY unset", QString()}}) {
    QProcessEnvironment env = testing::GameEnvironment(c.display);
    if (c.display.isEmpty()) env.remove(QStringLiteral("DISPLAY"));
    QProcess game;
    game.setProcessEnvironment(env);
    game.setWorkingDirectory(QDir::tempPath());
    game.start(folder.executable(), {});
    ASSERT_TRUE(game.waitForFinished(20000)) << c.name;
    EXPECT_EQ(game.exitStatus(), QProcess::NormalExit) << c.name << ": no abort";
    EXPECT_EQ(game.exitCode(), 1) << c.name;
    const QString err = QString::fromLocal8Bit(game.readAllStandardError());
    EXPECT_EQ(err.count('\n'), 1) << c.name << ":\n" << err.toStdString();
    EXPECT_TRUE(err.startsWith(QStringLiteral("morvane-poker: cannot open"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("display"))) << err.toStdString();
  }
}

}  // namespace
}  // namespace morvane
