// The built game's record files on a real X server: names that stand for
// no plain file neither hold the start nor get replaced, a program folder
// the player cannot write still takes a high score in its writable files,
// the name dialog shows no icon, and a name pasted with a line break never
// splits "High.inf".
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <X11/keysym.h>
#include <unistd.h>

#include <memory>

#include "support/real_x_client.h"
#include "support/odd_files.h"
#include "support/child_process.h"
#include "support/other_user.h"
#include "support/xvfb_server.h"
#include "wm_view.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;
using testing::GameFolder;
using testing::XClient;
using testing::XWindow;

constexpr const char* kRecordFiles[] = {"High.inf", "Score.inf", "Poker.ini"};

QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

class RealXRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x.ready()) << x.error();
    ASSERT_TRUE(folder.ok()) << "cannot set up a program folder";
    ASSERT_TRUE(client.ok());
  }

  void TearDown() override {
    if (game.state() != QProcess::NotRunning) {
      game.kill();
      game.waitForFinished(5000);
    }
    // Writable again, so the folder can be removed.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  // Starts the built game; with another user's rights when the test runs as
  // root, who would write anywhere.
  void StartGame(bool asAnotherUser = false) {
    game.setProcessEnvironment(testing::GameEnvironment(x.name()));
    game.setWorkingDirectory(QDir::tempPath());
    game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (asAnotherUser && geteuid() == 0) {
      otherUser = std::make_unique<testing::OtherUser>(testing::GameEnvironment(x.name()));
      ASSERT_TRUE(otherUser->ok()) << "cannot put the sanitizers' files where that user reads";
      game.setProcessEnvironment(otherUser->environment());
      game.start(testing::OtherUser::Program(), testing::OtherUser::Arguments(folder.executable()));
    } else {
      game.start(folder.executable(), {});
    }
    ASSERT_TRUE(game.waitForStarted(10000));
  }

  // Closing the table with more credits than the best score opens the name
  // dialog: the player types a name, moves to OK with Tab and presses it.
  void CloseAndName(XWindow table) {
    client.AskToClose(table);
    const std::optional<XWindow> dialog =
        testing::WaitForWindow(client, testing::IsTitled(client, QStringLiteral("High score")), 10s);
    ASSERT_TRUE(dialog.has_value()) << "the name dialog did not show";
    EXPECT_TRUE(client.HasProperty(table, "_NET_WM_ICON")) << "the table has its chest";
    // An icon of its own that shows nothing, or a window manager may show
    // the table's in its place.
    testing::WmView view(x.name());
    const std::vector<long> icon = view.Longs(*dialog, "_NET_WM_ICON");  // width, height, ARGB pixels
    EXPECT_GE(icon.size(), 3u) << "the name dialog has no icon of its own";
    for (std::size_t i = 2; i < icon.size(); ++i)
      EXPECT_EQ((static_cast<unsigned long>(icon[i]) >> 24) & 0xff, 0u) << "a pixel of its icon shows";
    for (unsigned long key : {XK_a, XK_n, XK_n, XK_Tab, XK_space}) client.PressKey(*dialog, key);
  }

  void ExpectCleanEnd() {
    ASSERT_TRUE(game.waitForFinished(15000)) << "the game did not end after its window closed";
    EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(game.exitCode(), 0);
  }

  testing::XvfbServer x;
  GameFolder folder;
  XClient client{x.name()};
  std::unique_ptr<testing::OtherUser> otherUser;  // outlives the game, which reads its files
  QProcess game;
};

class OddRecordFilesTest : public RealXRecordsTest,
                           public ::testing::WithParamInterface<testing::OddKind> {};

// A FIFO held the start for good; a write put a plain file in place of a
// device node. Now they read as missing, and the name dialog's write is
// refused with a message.
TEST_P(OddRecordFilesTest, StartCleanlyAndStayAsTheyAre) {
  for (const char* name : kRecordFiles)
    ASSERT_TRUE(testing::MakeOdd(folder.filePath(QLatin1String(name)), GetParam())) << name;

  StartGame();
  const std::optional<XWindow> table = testing::WaitForWindow(client, testing::IsTable(client), 20s);
  ASSERT_TRUE(table.has_value()) << "the table window did not show";

  CloseAndName(*table);  // the best score read as empty, so 90 credits beat it
  const std::optional<XWindow> box =
      testing::WaitForWindow(client, testing::IsGameWindowBesides(client, {*table}), 10s);
  ASSERT_TRUE(box.has_value()) << "no message that High.inf cannot be written";
  client.PressEnter(*box);
  ExpectCleanEnd();
  for (const char* name : kRecordFiles) {
    const mode_t type = testing::TypeAt(folder.filePath(QLatin1String(name)));
    EXPECT_TRUE(type == S_IFIFO || type == S_IFCHR || type == S_IFLNK) << name << " was replaced";
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, OddRecordFilesTest,
                         ::testing::Values(testing::OddKind::Fifo, testing::OddKind::Device),
                         [](const auto& info) {
                           return std::string(info.param == testing::OddKind::Fifo ? "fifo" : "device");
                         });

// The folder takes no new file, yet the player may write both score files:
// they are written in place.
TEST_F(RealXRecordsTest, AReadOnlyFolderWithWritableFilesTakesTheHighScore) {
  const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
                        QFile::ReadOther | QFile::WriteOther;
  for (const char* name : {"High.inf", "Score.inf"})
    ASSERT_TRUE(folder.WriteScoreFile(QLatin1String(name), ""));
  ASSERT_TRUE(testing::ShareWithEveryone(folder.path())) << "the game and its sounds";
  for (const char* name : {"High.inf", "Score.inf"})
    ASSERT_TRUE(QFile::setPermissions(folder.filePath(QLatin1String(name)), everyone));
  ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                       QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));

  StartGame(/*asAnotherUser=*/true);
  const std::optional<XWindow> table = testing::WaitForWindow(client, testing::IsTable(client), 20s);
  ASSERT_TRUE(table.has_value()) << "the table window did not show";
  CloseAndName(*table);
  ExpectCleanEnd();  // no message came between
  EXPECT_EQ(Bytes(folder.filePath(QStringLiteral("High.inf"))), QByteArray("\"ann: 90\"\r\n"));
  EXPECT_EQ(Bytes(folder.filePath(QStringLiteral("Score.inf"))), QByteArray("\"90\"\r\n"));
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 5) << "nothing else made";
}

// The real clipboard holding text, served by xclip for a given number of
// requests; it ends by itself once they are served.
class Clipboard {
 public:
  Clipboard(const QString& display, const QByteArray& text, int requests) {
    if (!file_.open() || file_.write(text) != text.size() || !file_.flush()) return;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    const QString xclip = QStandardPaths::findExecutable(QStringLiteral("xclip"));
    ok_ = !xclip.isEmpty() &&
          xclip_.Start(xclip,
                       {QStringLiteral("-quiet"), QStringLiteral("-loops"), QString::number(requests),
                        QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i"),
                        file_.fileName()},
                       env);
  }
  bool ok() const { return ok_; }
  bool AllServed() {
    return testing::WaitFor([&] { return !xclip_.running(); }, 10s);
  }

 private:
  QTemporaryFile file_;
  testing::ChildProcess xclip_;
  bool ok_ = false;
};

// "High.inf" holds one line: a name with a line break, pasted through the
// real clipboard, is refused whole, and a plain one pasted after it is
// taken. The next start reads the pair back, so 90 credits are no high
// score then.
TEST_F(RealXRecordsTest, APastedLineBreakNeverReachesTheRecord) {
  StartGame();
  std::optional<XWindow> table = testing::WaitForWindow(client, testing::IsTable(client), 20s);
  ASSERT_TRUE(table.has_value()) << "the table window did not show";
  client.AskToClose(*table);
  const std::optional<XWindow> dialog =
      testing::WaitForWindow(client, testing::IsTitled(client, QStringLiteral("High score")), 10s);
  ASSERT_TRUE(dialog.has_value()) << "the name dialog did not show";
  for (const QByteArray& text : {QByteArray("AB\r\nCD"), QByteArray("AB\nCD"), QByteArray("AB\rCD"),
                                 QByteArray("AB\xe2\x80\xa8" "CD"), QByteArray("Zed")}) {
    Clipboard clipboard(x.name(), text, 2);
    ASSERT_TRUE(clipboard.ok()) << "xclip is missing (scripts/deps.sh installs it)";
    // Until xclip holds the selection a read finds none, and serves nothing.
    QByteArray held;
    testing::WaitFor(
        [&] {
          return x.Run(QStringLiteral("xclip"),
                       {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")}, &held) &&
                 held == text;
        },
        10s);
    ASSERT_EQ(held, text) << "the clipboard does not hold the text";
    client.PressWith(*dialog, XK_Control_L, XK_v);
    ASSERT_TRUE(clipboard.AllServed()) << "the name box did not ask for the clipboard";
  }
  for (unsigned long key : {XK_Tab, XK_space}) client.PressKey(*dialog, key);
  ExpectCleanEnd();
  EXPECT_EQ(Bytes(folder.filePath(QStringLiteral("High.inf"))), QByteArray("\"Zed: 90\"\r\n"));
  EXPECT_EQ(Bytes(folder.filePath(QStringLiteral("Score.inf"))), QByteArray("\"90\"\r\n"));

  StartGame();
  table = testing::WaitForWindow(client, testing::IsTable(client), 20s);
  ASSERT_TRUE(table.has_value()) << "the table window did not show again";
  client.AskToClose(*table);
  const std::optional<XWindow> box =
      testing::WaitForWindow(client, testing::IsGameWindowBesides(client, {*table}), 10s);
  ASSERT_TRUE(box.has_value()) << "no \"Not a high score today.\": the best score was not read back";
  client.PressEnter(*box);
  ExpectCleanEnd();
}

}  // namespace
}  // namespace morvane
