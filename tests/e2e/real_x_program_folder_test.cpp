// The built game in a program folder whose name is not valid text (bytes
// 0xFF 0xE9, as old archives and memory cards have them), started through a
// link: it reads the folder's own records, writes the high score there, and
// never opens a record or one of their temporary files anywhere else.
// strace watches every system call that takes a file name; the game runs as
// another user, so that a fault could not leave files in "/" either.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <X11/keysym.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "support/other_user.h"
#include "support/real_x_client.h"
#include "support/xvfb_server.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;
using testing::XClient;
using testing::XWindow;

const QByteArray kBadName = "bad\xff\xe9" "dir";

bool PutBytes(const QByteArray& path, const QByteArray& bytes, mode_t mode = 0644) {
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) return false;
  const bool written = ::write(fd, bytes.constData(), static_cast<std::size_t>(bytes.size())) == bytes.size();
  return ::close(fd) == 0 && written && ::chmod(path.constData(), mode) == 0;
}

QByteArray BytesAt(const QByteArray& path) {
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "<missing>";
  QByteArray bytes(4096, '\0');
  const ssize_t n = ::read(fd, bytes.data(), static_cast<std::size_t>(bytes.size()));
  ::close(fd);
  return n < 0 ? QByteArray("<unreadable>") : bytes.first(n);
}

// strace's spelling of a path: bytes outside printable ASCII as octal escapes.
QByteArray StraceSpelling(const QByteArray& path) {
  QByteArray out;
  for (char c : path) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7f && c != '"' && c != '\\')
      out += c;
    else
      out += '\\' + QByteArray::number(u, 8);
  }
  return out;
}

class RealXProgramFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x.ready()) << x.error();
    ASSERT_TRUE(client.ok());
    ASSERT_TRUE(top.isValid());
    strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    ASSERT_FALSE(strace.isEmpty()) << "strace is missing (scripts/deps.sh installs it)";
    folder = QFile::encodeName(top.path()) + '/' + kBadName;
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    testing::GameFolder built;  // the game and its sounds, copied byte for byte
    ASSERT_TRUE(built.ok());
    for (const char* name : {"morvane-poker", "deal.wav", "win.wav"}) {
      QFile from(built.filePath(QLatin1String(name)));
      ASSERT_TRUE(from.open(QIODevice::ReadOnly)) << name;
      ASSERT_TRUE(PutBytes(folder + '/' + name, from.readAll(), name[0] == 'm' ? 0755 : 0644)) << name;
    }
    ASSERT_TRUE(PutBytes(folder + "/High.inf", "\"OLD: 10\"\r\n"));
    ASSERT_TRUE(PutBytes(folder + "/Score.inf", "\"10\"\r\n"));
    ASSERT_TRUE(PutBytes(folder + "/Poker.ini", "[Video Poker]\r\nLastPaidJacks=40\r\n"));
    ASSERT_TRUE(testing::ShareWithEveryone(top.path()));
    if (::geteuid() == 0) {
      for (const char* name : {"", "/High.inf", "/Score.inf", "/Poker.ini"})
        ASSERT_EQ(::chown((folder + name).constData(), 65534, 65534), 0) << name;
    }
    // Started through a link with a plain name: the game finds its folder
    // from its own executable, not from how it was called.
    link = top.filePath(QStringLiteral("poker"));
    ASSERT_EQ(::symlink((kBadName + "/morvane-poker").constData(), QFile::encodeName(link).constData()), 0);
  }

  void TearDown() override {
    if (game.state() != QProcess::NotRunning) {
      game.kill();
      game.waitForFinished(5000);
    }
  }

  testing::XvfbServer x;
  XClient client{x.name()};
  QTemporaryDir top;
  QByteArray folder;
  QString link, strace;
  std::unique_ptr<testing::OtherUser> otherUser;  // outlives the game, which reads its files
  QProcess game;
};

TEST_F(RealXProgramFolderTest, ReadsAndWritesOnlyInsideAFolderNamedWithInvalidBytes) {
  const QString log = top.filePath(QStringLiteral("files.log"));
  QStringList args{QStringLiteral("-f"), QStringLiteral("-y"), QStringLiteral("-s"), QStringLiteral("256"),
                   QStringLiteral("-o"), log, QStringLiteral("-e"), QStringLiteral("trace=%file")};
  QProcessEnvironment env = testing::GameEnvironment(x.name());
  // LeakSanitizer's check at the end cannot run under strace.
  env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
  otherUser = std::make_unique<testing::OtherUser>(env);
  ASSERT_TRUE(otherUser->ok());
  if (::geteuid() == 0) {
    args << testing::OtherUser::Program() << testing::OtherUser::Arguments(link);
    game.setProcessEnvironment(otherUser->environment());
  } else {
    args << link;
    game.setProcessEnvironment(env);
  }
  game.setWorkingDirectory(QStringLiteral("/"));
  game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  game.start(strace, args);
  ASSERT_TRUE(game.waitForStarted(10000));

  const std::optional<XWindow> table = testing::WaitForWindow(client, testing::IsTable(client), 30s);
  ASSERT_TRUE(table.has_value()) << "the table window did not show";
  // 90 credits beat the folder's own best of 10: the name dialog shows.
  client.AskToClose(*table);
  const std::optional<XWindow> dialog =
      testing::WaitForWindow(client, testing::IsTitled(client, QStringLiteral("High score")), 10s);
  ASSERT_TRUE(dialog.has_value()) << "the name dialog did not show: the folder's records were not read";
  for (unsigned long key : {XK_a, XK_n, XK_n, XK_Tab, XK_space}) client.PressKey(*dialog, key);
  ASSERT_TRUE(game.waitForFinished(20000)) << "the game did not end after its window closed";
  EXPECT_EQ(game.exitCode(), 0);

  EXPECT_EQ(BytesAt(folder + "/High.inf"), QByteArray("\"ann: 90\"\r\n"));
  EXPECT_EQ(BytesAt(folder + "/Score.inf"), QByteArray("\"90\"\r\n"));

  // Every system call that names a record, or a temporary file of one, names
  // it relative to the program folder's descriptor.
  QFile trace(log);
  ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
  const QByteArray inFolder = '<' + StraceSpelling(folder) + ">, \"";
  static const QRegularExpression named(QStringLiteral("\"[^\"]*(High\\.inf|Score\\.inf|Poker\\.ini)[^\"]*\""));
  int inside = 0;
  QStringList outside;
  bool renamed = false;
  for (const QByteArray& line : trace.readAll().split('\n')) {
    const QString text = QString::fromLatin1(line);
    auto match = named.globalMatch(text);
    while (match.hasNext()) {
      const QRegularExpressionMatch m = match.next();
      const qsizetype start = m.capturedStart();
      if (line.mid(start - inFolder.size() + 1, inFolder.size() - 1) == inFolder.chopped(1)) {
        ++inside;
      } else {
        outside << text;
      }
    }
    if (line.contains("renameat(") && line.contains("\"High.inf\")")) renamed = true;
  }
  EXPECT_TRUE(outside.isEmpty()) << "opened outside the program folder:\n"
                                 << outside.join('\n').toStdString();
  EXPECT_GE(inside, 6) << "the records were not reached through the folder at all";
  EXPECT_TRUE(renamed) << "High.inf was not replaced in the folder";
}

}  // namespace
}  // namespace morvane
