// The real player, on a machine that may have no sound at all.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include "shell/wave.h"
#include "shell/window_system.h"
#include "support/fake_window_system.h"

namespace morvane {
namespace {

Q_LOGGING_CATEGORY(lcMultimediaLike, "qt.multimedia.audio")
Q_LOGGING_CATEGORY(lcOther, "morvane.table")

// Records what reaches the console. Installed before the real player
// exists, so the player's filter sits in front of it.
std::vector<QString> g_console;
void Record(QtMsgType, const QMessageLogContext&, const QString& text) { g_console.push_back(text); }

class ConsoleRecorder : public ::testing::Environment {
 public:
  void SetUp() override { qInstallMessageHandler(Record); }
};
const auto* const kRecorder = ::testing::AddGlobalTestEnvironment(new ConsoleRecorder);

class SoundPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    SetProgramFolder(folder.path());
    g_console.clear();
  }
  void TearDown() override {
    StopWave();
    SetProgramFolder(QString());
  }
  QTemporaryDir folder;
  testing::FakeWindowSystem ws;
};

TEST_F(SoundPlayerTest, AMissingFilePlaysNothingAndShowsNothing) {
  EXPECT_TRUE(PlayWave(QStringLiteral("deal.wav")).isEmpty());
  PlayWave(QStringLiteral("deal.wav"));  // again, from the cache
  QCoreApplication::processEvents();
  StopWave();
  EXPECT_TRUE(ws.messages.empty());
  EXPECT_TRUE(g_console.empty()) << g_console.front().toStdString();
}

TEST_F(SoundPlayerTest, ABrokenFilePlaysNothingAndShowsNothing) {
  QFile broken(QDir(folder.path()).filePath(QStringLiteral("win.wav")));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("RIFF but not a wave");
  broken.close();
  PlayWave(QStringLiteral("win.wav"));
  QCoreApplication::processEvents();
  EXPECT_TRUE(ws.messages.empty());
}

TEST_F(SoundPlayerTest, StopWaveWithNothingPlayingDoesNothing) {
  StopWave();
  StopWave();
  EXPECT_TRUE(ws.messages.empty());
}

TEST_F(SoundPlayerTest, DropsMultimediaWarningsAndPassesTheRest) {
  Sound();  // the real player, which installs the filter
  qCWarning(lcMultimediaLike) << "device lost";
  qWarning("QSoundEffect(qaudio): Error decoding source file:///x/deal.wav");
  qWarning("No audio device detected");
  ASSERT_TRUE(g_console.empty()) << g_console.front().toStdString();

  qCWarning(lcOther) << "a warning of the game";
  qWarning("an ordinary warning");
  qCInfo(lcMultimediaLike) << "not a warning";
  EXPECT_EQ(g_console.size(), 3u);
}

}  // namespace
}  // namespace morvane
