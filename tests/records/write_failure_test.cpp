// A program folder or score file that cannot be written: the player is
// told, the game goes on, and the old files stay whole.
#include <QDir>
#include <functional>
#include <QLineEdit>
#include <QPushButton>

#include "records/cash_out.h"
#include "records/high_score_dialog.h"
#include "records/record_paths.h"
#include "records_fixture.h"

namespace morvane {
namespace {

using testing::Bytes;
using testing::FakeScoreBoard;
using testing::PutBytes;

// These bytes match the values SetUp gives the board, so files and table start out showing the
// same record.
const QByteArray kOldHigh = "\"ANN: 135\"\r\n";
const QByteArray kOldBest = "\"135\"\r\n";

class WriteFailureTest : public testing::RecordsTest {
 protected:
  // The balance of 200 beats the best score of 135, so a Cash Out asks for a name. The base set-up
  // runs before the files are written into the test's folder.
  void SetUp() override {
    RecordsTest::SetUp();
    PutBytes(HighScoreFilePath(), kOldHigh);
    PutBytes(BestScoreFilePath(), kOldBest);
    board_.best = QStringLiteral("135");
    board_.credits = QStringLiteral("200");
    board_.line = QStringLiteral("ANN: 135");
  }

  // Only queues the answer, so it must be called before the Cash Out that opens the dialog. The
  // name is captured by value because the handler runs after this method has returned. The
  // reference cast throws if a window of another type is shown.
  void NameAndOk(const QString& name) {
    ws_.modalHandlers.push_back([name](QWidget& w) {
      auto& dialog = dynamic_cast<frmHighScore&>(w);
      dialog.Text1()->setText(name);
      dialog.Command1()->click();
    });
  }

  // The board is declared first because the desk is built from it, and members are constructed in
  // the order of their declaration.
  FakeScoreBoard board_;
  CashOutDesk desk_{board_};
};

TEST_F(WriteFailureTest, OkReportsAFailedWriteAndTheGameGoesOn) {
  NameAndOk(QStringLiteral("BOB"));
  {
    // The block limits how long writes fail: the guard ends with it, and the second Cash Out below
    // needs a folder that can be written again.
    testing::WritesFail fail(dir_.path());
    if (!fail.Active()) GTEST_SKIP() << "no way to make a write fail here";
    // The write throws, but the exception must end inside CashOut and come out as one critical
    // message naming the file.
    EXPECT_NO_THROW(desk_.CashOut());
  }
  ASSERT_EQ(ws_.messages.size(), 1u);
  EXPECT_EQ(ws_.messages[0].icon, MsgIcon::Critical);
  EXPECT_TRUE(ws_.messages[0].text.contains(QStringLiteral("High.inf"))) << ws_.messages[0].text.toStdString();
  EXPECT_EQ(Bytes(HighScoreFilePath()), kOldHigh);
  EXPECT_EQ(Bytes(BestScoreFilePath()), kOldBest);
  EXPECT_EQ(board_.line, QStringLiteral("ANN: 135")) << "the records as before that Cash Out";
  EXPECT_EQ(board_.best, QStringLiteral("135"));
  ASSERT_NE(desk_.NameDialog(), nullptr);
  EXPECT_FALSE(desk_.NameDialog()->isVisible()) << "hidden so the game can go on";

  // Once the folder can be written again, the same balance is offered again.
  QString offered;
  // This handler types no name. It notes what the box already holds and clicks OK, so BOB in the
  // file proves that the first entry was kept.
  ws_.modalHandlers.push_back([&](QWidget& w) {
    offered = dynamic_cast<frmHighScore&>(w).Text1()->text();
    dynamic_cast<frmHighScore&>(w).Command1()->click();
  });
  desk_.CashOut();
  EXPECT_EQ(ws_.modalShown.size(), 2u) << "the name dialog again, not \"Not a high score today.\"";
  EXPECT_EQ(offered, QStringLiteral("BOB")) << "the name stays in the box";
  // Still the one message from the failed attempt; the second Cash Out adds none.
  EXPECT_EQ(ws_.messages.size(), 1u);
  EXPECT_EQ(Bytes(HighScoreFilePath()), QByteArray("\"BOB: 200\"\r\n"));
  EXPECT_EQ(Bytes(BestScoreFilePath()), QByteArray("\"200\"\r\n"));
  EXPECT_EQ(board_.line, QStringLiteral("BOB: 200"));
  EXPECT_EQ(board_.best, QStringLiteral("200"));
}

// The two score files change together: when "Score.inf" cannot be written,
// "High.inf" is put back as it was (or removed again when it was new), so
// the table, the files and the next start all show the old pair.
TEST_F(WriteFailureTest, AFailureAtTheBestScoreLeavesBothFilesAsBefore) {
  // blockBest puts something at the path of Score.inf that a write cannot replace, and returns
  // whether that worked. highExisted picks the way back to be tested: restoring the old bytes or
  // deleting the new file.
  struct Case {
    const char* name;
    bool highExisted;
    std::function<bool(const QString&)> blockBest;
  } cases[] = {
      {"a folder", true, [](const QString& p) { return QDir().mkdir(p); }},
      {"a link to /dev/zero", true, [](const QString& p) { return QFile::link("/dev/zero", p); }},
      {"a folder, no High.inf before", false, [](const QString& p) { return QDir().mkdir(p); }},
  };
  // Each round rebuilds the files, the table values and the message list, so a failed round cannot
  // spoil the next. The list of shown dialogs is not cleared; its total is used after the loop.
  for (const Case& c : cases) {
    PutBytes(HighScoreFilePath(), kOldHigh);
    if (!c.highExisted) QFile::remove(HighScoreFilePath());
    QFile::remove(BestScoreFilePath());
    ASSERT_TRUE(c.blockBest(BestScoreFilePath())) << c.name;
    board_.line = QStringLiteral("ANN: 135");
    board_.best = QStringLiteral("135");
    ws_.messages.clear();
    NameAndOk(QStringLiteral("BOB"));
    desk_.CashOut();
    ASSERT_EQ(ws_.messages.size(), 1u) << c.name;
    EXPECT_EQ(ws_.messages[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(ws_.messages[0].text.contains(QStringLiteral("Score.inf"))) << ws_.messages[0].text.toStdString();
    EXPECT_FALSE(ws_.messages[0].text.contains('\n')) << "High.inf was put back: " << ws_.messages[0].text.toStdString();
    // Bytes gives the text <missing> when there is no file, so a High.inf left behind by the
    // failed attempt would show as a difference.
    EXPECT_EQ(Bytes(HighScoreFilePath()), c.highExisted ? kOldHigh : QByteArray("<missing>")) << c.name;
    EXPECT_EQ(board_.line, QStringLiteral("ANN: 135")) << c.name;
    EXPECT_EQ(board_.best, QStringLiteral("135")) << c.name;
    EXPECT_FALSE(desk_.NameDialog()->isVisible());
    // Looks for leftovers whose names extend a score file's name, hidden ones included.
    EXPECT_EQ(QDir(dir_.path()).entryList({"*.inf.*"}, QDir::Files | QDir::Hidden), QStringList()) << c.name;
    // One call for each kind of obstacle: remove takes away the link and rmdir the folder. The
    // call that does not apply simply fails.
    QFile::remove(BestScoreFilePath());
    QDir().rmdir(BestScoreFilePath());
  }

  PutBytes(BestScoreFilePath(), kOldBest);
  NameAndOk(QStringLiteral("BOB"));
  desk_.CashOut();
  // Three failed rounds and this one make four dialogs. A desk that had kept 200 as the best score
  // after a failure would not have asked again.
  EXPECT_EQ(ws_.modalShown.size(), 4u) << "the same balance is a high score still";
  EXPECT_EQ(Bytes(HighScoreFilePath()), QByteArray("\"BOB: 200\"\r\n"));
  EXPECT_EQ(Bytes(BestScoreFilePath()), QByteArray("\"200\"\r\n"));
  EXPECT_EQ(board_.line, QStringLiteral("BOB: 200"));
}

// Clearing differs from a Cash Out when writes fail: no message appears and the table is reset all
// the same, so it shows "0" while both files still hold the old record.
TEST_F(WriteFailureTest, ClearHighScoreSkipsFailedStepsSilently) {
  {
    testing::WritesFail fail(dir_.path());
    if (!fail.Active()) GTEST_SKIP() << "no way to make a write fail here";
    desk_.ClearHighScore();
  }
  EXPECT_TRUE(ws_.messages.empty());
  EXPECT_EQ(Bytes(HighScoreFilePath()), kOldHigh);
  EXPECT_EQ(Bytes(BestScoreFilePath()), kOldBest);
  EXPECT_EQ(board_.line, QString());
  EXPECT_EQ(board_.best, QStringLiteral("0"));
}

TEST_F(WriteFailureTest, ClearHighScoreGoesOnPastOneFailedFile) {
  QFile::remove(HighScoreFilePath());
  // A folder in the place of High.inf makes only that write fail. The best score must still be
  // cleared, which leaves an empty quoted item in its file while the table shows "0".
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("High.inf")));
  desk_.ClearHighScore();
  EXPECT_TRUE(ws_.messages.empty());
  EXPECT_EQ(Bytes(BestScoreFilePath()), QByteArray("\"\"\r\n"));
  EXPECT_EQ(board_.line, QString());
  EXPECT_EQ(board_.best, QStringLiteral("0"));
}

}  // namespace
}  // namespace morvane
