// A kill at any system call of the score files' write leaves each file with
// its old record or its new one, never empty or cut short: in a folder the
// player may write (the file is replaced), in a read-only folder with
// writable files and in a shared sticky folder (both written in place).
// The writer runs alone (score-writer) as another user where the folder's
// rules need one; strace attaches once it has stopped itself, and kills it
// at the n-th call of one system call for every call the write makes.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include "records/text_item_file.h"
#include "support/child_process.h"
#include "support/other_user.h"

namespace morvane {
namespace {

// Old records longer and shorter than the new ones: an in-place write that
// cuts the file before its new text stands shows in both directions.
const QByteArray kOldHigh = "\"OLDTIMER: 1000\"\r\n";
const QByteArray kOldBest = "\"5\"\r\n";
const QString kNewLine = QStringLiteral("ANN: 90");
const QString kNewBest = QStringLiteral("90");

constexpr uid_t kPlayer = 65534;

struct Folder {
  const char* name;
  mode_t folderMode;
  bool filesOfAnother;  // root's files, mode 666, the player writing them
  mode_t fileMode;
};

const Folder kFolders[] = {
    {"a folder the player may write", 0755, false, 0644},
    {"a read-only folder with writable files", 0555, true, 0666},
    {"a shared sticky folder", 01777, true, 0666},
};

bool IsRoot() { return ::geteuid() == 0; }

// What strace saw of the writer from the moment it went on.
struct Trace {
  QStringList calls;  // the system calls' names, in order, up to getppid()
  bool killed = false;
};

Trace ParseTrace(const QString& logPath) {
  QFile file(logPath);
  Trace trace;
  if (!file.open(QIODevice::ReadOnly)) return trace;
  static const QRegularExpression call(QStringLiteral("^([a-z0-9_]+)\\("));
  bool going = false, ended = false;
  for (const QByteArray& raw : file.readAll().split('\n')) {
    const QString line = QString::fromUtf8(raw);
    if (line.startsWith(QStringLiteral("--- SIGCONT"))) going = true;
    if (line.startsWith(QStringLiteral("+++ killed by SIGKILL"))) trace.killed = true;
    const QRegularExpressionMatch m = call.match(line);
    if (!going || ended || !m.hasMatch()) continue;
    if (m.captured(1) == QStringLiteral("getppid")) {
      ended = true;
      continue;
    }
    trace.calls << m.captured(1);
  }
  return trace;
}

class KillDuringWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    strace_ = QStandardPaths::findExecutable(QStringLiteral("strace"));
    setpriv_ = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    ASSERT_FALSE(strace_.isEmpty()) << "strace is missing (scripts/deps.sh installs it)";
    ASSERT_TRUE(top_.isValid());
    // Another user must reach the writer and the folder: the test's own
    // build may lie in a home only its owner can enter.
    writer_ = top_.filePath(QStringLiteral("score-writer"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(MORVANE_SCORE_WRITER), writer_));
    ASSERT_TRUE(testing::ShareWithEveryone(top_.path()));
    folder_ = top_.filePath(QStringLiteral("game"));
  }

  // A fresh folder of the setup's kind holding the old records.
  void Prepare(const Folder& s) {
    Unlock();
    QDir(folder_).removeRecursively();
    ASSERT_TRUE(QDir().mkdir(folder_));
    const QByteArray dir = QFile::encodeName(folder_);
    for (auto [name, bytes] : {std::pair{"High.inf", kOldHigh}, std::pair{"Score.inf", kOldBest}}) {
      const QString path = folder_ + QLatin1Char('/') + QLatin1String(name);
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
      file.close();
      ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), s.fileMode), 0);
      if (IsRoot() && !s.filesOfAnother) {
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kPlayer, kPlayer), 0);
      }
    }
    if (IsRoot() && !s.filesOfAnother) {
      ASSERT_EQ(::chown(dir.constData(), kPlayer, kPlayer), 0);
    }
    ASSERT_EQ(::chmod(dir.constData(), s.folderMode), 0);
  }

  void TearDown() override { Unlock(); }

  // The folder writable again, so that it can be removed.
  void Unlock() const { ::chmod(QFile::encodeName(folder_).constData(), 0755); }

  // Runs the writer to its end, or to the kill at the when-th call of
  // syscall; gives what strace saw.
  Trace Run(const QString& syscall = QString(), int when = 0) {
    const QString log = top_.filePath(QStringLiteral("trace.log"));
    QFile::remove(log);
    const QStringList args{folder_, kNewLine, kNewBest};
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LeakSanitizer's check at the end would trace the writer itself.
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    testing::OtherUser player(env);
    if (!player.ok()) {
      ADD_FAILURE() << "cannot put the sanitizers' files where the player reads them";
      return {};
    }
    const QString program = IsRoot() ? setpriv_ : writer_;
    const QStringList programArgs = IsRoot() ? testing::OtherUser::Arguments(writer_, args) : args;
    testing::ChildProcess writer;
    if (!writer.Start(program, programArgs, IsRoot() ? player.environment() : env)) {
      ADD_FAILURE() << "cannot start the writer";
      return {};
    }
    if (!WaitUntilStopped(writer.pid())) {
      ADD_FAILURE() << "the writer did not stop itself";
      return {};
    }
    QStringList straceArgs{QStringLiteral("-p"), QString::number(writer.pid()), QStringLiteral("-o"), log};
    if (!syscall.isEmpty())
      straceArgs << QStringLiteral("-e") << QStringLiteral("inject=%1:signal=KILL:when=%2").arg(syscall).arg(when);
    QProcess tracer;
    tracer.setReadChannel(QProcess::StandardError);
    tracer.start(strace_, straceArgs);
    QByteArray said;
    while (!said.contains("attached") && tracer.waitForReadyRead(10000)) said += tracer.readAllStandardError();
    if (!said.contains("attached")) {
      ADD_FAILURE() << "strace did not attach: " << said.toStdString();
      return {};
    }
    ::kill(writer.pid(), SIGCONT);
    if (!tracer.waitForFinished(20000)) {
      ADD_FAILURE() << "the writer did not end";
      tracer.kill();
      tracer.waitForFinished(5000);
    }
    return ParseTrace(log);
  }

  static bool WaitUntilStopped(pid_t pid) {
    const QString stat = QStringLiteral("/proc/%1/stat").arg(pid);
    for (int i = 0; i < 500; ++i) {
      QFile file(stat);
      if (file.open(QIODevice::ReadOnly)) {
        const QByteArray text = file.readAll();
        const qsizetype close = text.lastIndexOf(')');
        if (close > 0 && text.mid(close + 2, 1) == "T") return true;
      }
      QThread::msleep(10);
    }
    return false;
  }

  // Each file holds its old record or its new one, as the next start reads it.
  void ExpectOldOrNew(const char* where) {
    const QString high = ReadTextItemFile(folder_ + QStringLiteral("/High.inf"));
    const QString best = ReadTextItemFile(folder_ + QStringLiteral("/Score.inf"));
    EXPECT_TRUE(high == QStringLiteral("OLDTIMER: 1000") || high == kNewLine) << where << ": High.inf " << high.toStdString();
    EXPECT_TRUE(best == QStringLiteral("5") || best == kNewBest) << where << ": Score.inf " << best.toStdString();
  }

  QString strace_, setpriv_, writer_, folder_;
  QTemporaryDir top_;
};

TEST_F(KillDuringWriteTest, EveryKillLeavesTheOldRecordOrTheNew) {
  for (const Folder& s : kFolders) {
    if (s.filesOfAnother && !IsRoot()) {
      if (s.folderMode & S_ISVTX) continue;  // another user's files need root
    }
    Prepare(s);
    const Trace whole = Run();
    ASSERT_FALSE(whole.calls.isEmpty()) << s.name;
    EXPECT_EQ(ReadTextItemFile(folder_ + QStringLiteral("/High.inf")), kNewLine) << s.name;
    EXPECT_EQ(ReadTextItemFile(folder_ + QStringLiteral("/Score.inf")), kNewBest) << s.name;
    EXPECT_EQ(whole.calls.contains(QStringLiteral("renameat")), !s.filesOfAnother)
        << s.name << ": " << whole.calls.join(' ').toStdString();

    std::map<QString, int> seen;
    for (qsizetype i = 0; i < whole.calls.size(); ++i) {
      const QString& call = whole.calls[i];
      const int when = ++seen[call];
      const std::string where = std::string(s.name) + ", killed at " + call.toStdString() + " #" +
                                std::to_string(when) + " (call " + std::to_string(i + 1) + ")";
      Prepare(s);
      const Trace cut = Run(call, when);
      ASSERT_TRUE(cut.killed) << where;
      ASSERT_EQ(cut.calls.size(), i + 1) << where << ": the write took another road";
      EXPECT_EQ(cut.calls.last(), call) << where;
      ExpectOldOrNew(where.c_str());
    }
  }
}

}  // namespace
}  // namespace morvane
