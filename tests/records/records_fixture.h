#pragma once
// Shared by the record tests: a table stand-in, a fresh program folder per
// test, byte helpers, and a way to make writes into a folder fail.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <signal.h>
#include <sys/resource.h>

#include "support/fake_window_system.h"
#include "records/score_board.h"
#include "shell/window_system.h"

namespace morvane::testing {

class FakeScoreBoard : public ScoreBoard {
 public:
  QString CreditText() const override { return credits; }
  QString BestScoreText() const override { return best; }
  void SetBestScoreText(const QString& text) override { best = text; }
  QString HighScoreLine() const override { return line; }
  void SetHighScoreLine(const QString& text) override { line = text; }

  QString credits = QStringLiteral("90");
  QString best = QStringLiteral("0");
  QString line;
};

inline QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline void PutBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  ASSERT_EQ(file.write(bytes), bytes.size());
}

inline std::string Hex(const QByteArray& bytes) { return bytes.toHex(' ').toStdString(); }

// Every test gets an empty program folder of its own and a window system
// that answers instead of the player.
class RecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    SetProgramFolder(dir_.path());
  }
  void TearDown() override { SetProgramFolder(QString()); }

  QString InFolder(const QString& name) const { return dir_.path() + QLatin1Char('/') + name; }

  QTemporaryDir dir_;
  FakeWindowSystem ws_;
};

// While alive, files in the folder cannot be written. A read-only folder
// with read-only files is enough for an ordinary user (a writable file would
// be written in place); root writes through both, so then the file size
// limit drops to 0, which binds root as well (the signal it raises is
// ignored, so the write just fails).
class WritesFail {
 public:
  explicit WritesFail(const QString& folder) : folder_(folder) {
    SetFilesWritable(false);
    QFile::setPermissions(folder_, QFile::ReadOwner | QFile::ExeOwner);
    QFile probe(folder_ + QStringLiteral("/.probe"));
    if (!probe.open(QIODevice::WriteOnly)) {
      active_ = true;
      return;
    }
    probe.close();
    probe.remove();
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit none = saved_;
    none.rlim_cur = 0;
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    limited_ = active_ = setrlimit(RLIMIT_FSIZE, &none) == 0;
  }
  ~WritesFail() { Restore(); }
  WritesFail(const WritesFail&) = delete;
  WritesFail& operator=(const WritesFail&) = delete;

  bool Active() const { return active_; }

  // Ends the failure early, before the test looks at the files.
  void Restore() {
    if (limited_) {
      setrlimit(RLIMIT_FSIZE, &saved_);
      signal(SIGXFSZ, oldHandler_);
      limited_ = false;
    }
    QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    SetFilesWritable(true);
  }

 private:
  void SetFilesWritable(bool writable) {
    const QFile::Permissions read = QFile::ReadOwner;
    for (const QFileInfo& file : QDir(folder_).entryInfoList(QDir::Files | QDir::Hidden))
      QFile::setPermissions(file.filePath(), writable ? read | QFile::WriteOwner : read);
  }

  QString folder_;
  rlimit saved_{};
  sighandler_t oldHandler_ = SIG_DFL;
  bool limited_ = false;
  bool active_ = false;
};

}  // namespace morvane::testing
