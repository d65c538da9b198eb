// The real player on a machine without a sound server: every call returns,
// and nothing is shown or printed. (tests/e2e plays it on a real server.)
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "sound/pulse_output.h"
#include "sound/wave.h"
#include "shell/window_system.h"
#include "support/fake_window_system.h"
#include "support/pulse_server.h"

namespace morvane {
namespace {

// Records what reaches the console.
std::vector<QString> g_console;
void Record(QtMsgType, const QMessageLogContext&, const QString& text) { g_console.push_back(text); }

// Before the real player exists: it must find no server, whatever this
// machine runs.
class NoSoundServer : public ::testing::Environment {
 public:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    testing::PulseServer::UseNoServerInThisProcess(folder_.path());
    qInstallMessageHandler(Record);
  }

 private:
  QTemporaryDir folder_;
};
const auto* const kNoServer = ::testing::AddGlobalTestEnvironment(new NoSoundServer);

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
  void Write(const char* name, const QByteArray& bytes) {
    QFile file(QDir(folder.path()).filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QTemporaryDir folder;
  testing::FakeWindowSystem ws;
};

TEST_F(SoundPlayerTest, MissingBrokenAndGoodFilesPlaySilentlyWithoutAServer) {
  Write("win.wav", "RIFF but not a wave");
  QFile::copy(QStringLiteral(MORVANE_SOUNDS "/deal.wav"), QDir(folder.path()).filePath("good.wav"));
  PrepareSound();
  for (const char* file : {"deal.wav", "win.wav", "good.wav", "deal.wav", "good.wav"})
    EXPECT_TRUE(PlayWave(QString::fromLatin1(file)).isEmpty()) << file;
  StopWave();
  StopWave();  // with nothing playing
  QCoreApplication::processEvents();
  EXPECT_TRUE(ws.messages.empty());
  EXPECT_TRUE(g_console.empty()) << g_console.front().toStdString();
}

TEST_F(SoundPlayerTest, AnOutputWithoutAServerPlaysStopsAndClosesQuietly) {
  QFile::copy(QStringLiteral(MORVANE_SOUNDS "/deal.wav"), QDir(folder.path()).filePath("good.wav"));
  // Made and ended again, as at the end of the program. (Whether it stays
  // unconnected shows only once its attempt in the background is over: the
  // real-audio tests see that on a server that has gone.)
  for (int i = 0; i < 3; ++i) {
    PulseOutput output;
    output.Play(QStringLiteral("good.wav"));
    output.Stop();
  }
  EXPECT_TRUE(g_console.empty()) << g_console.front().toStdString();
}

}  // namespace
}  // namespace morvane
