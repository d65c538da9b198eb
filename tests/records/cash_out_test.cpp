// Cash Out's high-score test, the name dialog's OK, and Clear High Score,
// against a stand-in for the table.
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <algorithm>
#include <sys/stat.h>

#include "records/cash_out.h"
#include "records/high_score_dialog.h"
#include "records/record_paths.h"
#include "records_fixture.h"

namespace morvane {
namespace {

using testing::Bytes;
using testing::FakeScoreBoard;
using testing::Hex;

// Plays Cash Out, the name dialog and Clear High Score against FakeScoreBoard, whose best, credits
// and line the tests set and read back. CashOut compares the two number texts: a higher balance
// goes into best and line at once and opens the name dialog, anything else brings a message.
// Pressing OK with a name then writes both record files and puts the name in the line, so a dialog
// closed otherwise leaves the table changed and the files unwritten. Handlers queued in
// ws_.modalHandlers act on the dialog while CashOut is still running.
frmHighScore& AsNameDialog(QWidget& w) { return dynamic_cast<frmHighScore&>(w); }

// What the player does in the name dialog: type a name, then OK.
auto EnterName(const QString& name) {
  // The name is captured by value because the handler usually runs later, from inside CashOut. It
  // can also be called directly on a dialog that is already open.
  return [name](QWidget& w) {
    auto& dialog = AsNameDialog(w);
    dialog.Text1()->setText(name);
    dialog.Command1()->click();
  };
}

class CashOutTest : public testing::RecordsTest {
 protected:
  // Declared before desk_, which takes it in its initializer: members are built in this order and
  // destroyed in reverse.
  FakeScoreBoard board_;
  CashOutDesk desk_{board_};
};

TEST_F(CashOutTest, HighScoreTestReadsTheLeadingNumbers) {
  struct Case {
    const char* best;
    const char* credits;
    bool highScore;
  };
  // Text without a leading number counts as 0, so "" and "abc" lose to any balance above 0. "1e2"
  // reads as 100 and ties with "100", "135abc" reads as 135, and blanks in front are skipped.
  const Case cases[] = {
      {"100", "100", false},  // a tie is not a high score
      {"100", "99", false},    {"100", "101", true},  {"", "0", false},
      {"", "1", true},         {"0", "135", true},    {"  120", "100", false},
      {"99.5", "100", true},   {"1e2", "100", false}, {"abc", "5", true},
      {"135abc", "135", false}, {"0", "-5", false},   {"", "abc", false},
      {"1e400", "1000000", false},  // beyond a double, yet larger than any balance
      {"99999999999999999999999", "1000000", false},
  };
  auto& ws = ws_;
  for (const Case& c : cases) {
    // All cases share one fixture, so what the last case recorded has to go before the counts
    // below mean anything.
    ws.messages.clear();
    ws.modalShown.clear();
    board_.best = QString::fromLatin1(c.best);
    board_.credits = QString::fromLatin1(c.credits);
    // A marker that shows whether CashOut touched the line.
    board_.line = QStringLiteral("OLD: 1");
    desk_.CashOut();
    const std::string label = std::string(c.best) + " vs " + c.credits;
    if (c.highScore) {
      EXPECT_TRUE(ws.messages.empty()) << label;
      EXPECT_EQ(ws.modalShown, std::vector<QString>{"frmHighScore"}) << label;
      // No handler enters a name here, so the line holds the credit text alone.
      EXPECT_EQ(board_.line, board_.credits) << label;
      EXPECT_EQ(board_.best, board_.credits) << label;
    } else {
      ASSERT_EQ(ws.messages.size(), 1u) << label;
      EXPECT_EQ(ws.messages[0].text, QStringLiteral("Not a high score today."));
      EXPECT_EQ(ws.messages[0].icon, MsgIcon::None);
      EXPECT_TRUE(ws.modalShown.empty()) << label;
      EXPECT_EQ(board_.line, QStringLiteral("OLD: 1")) << label;
      EXPECT_EQ(board_.best, QString::fromLatin1(c.best)) << label;
    }
  }
  EXPECT_EQ(Bytes(HighScoreFilePath()), QByteArray("<missing>")) << "Cash Out writes no file itself";
}

TEST_F(CashOutTest, ANewHighScoreIsNamedAndWritten) {
  board_.best = QStringLiteral("0");
  board_.credits = QStringLiteral("135");
  ws_.modalHandlers.push_back([&](QWidget& w) {
    auto& dialog = AsNameDialog(w);
    // While the dialog is open the table shows the bare credit text.
    EXPECT_EQ(board_.line, QStringLiteral("135"));
    EXPECT_EQ(board_.best, QStringLiteral("135"));
    EXPECT_EQ(dialog.Text1()->text(), QString());

    // OK without a name must keep the dialog open and write nothing, so the player can still enter
    // one.
    dialog.Command1()->click();  // nothing typed
    ASSERT_EQ(ws_.messages.size(), 1u);
    EXPECT_EQ(ws_.messages[0].text, QStringLiteral("Please enter your name."));
    EXPECT_EQ(ws_.messages[0].icon, MsgIcon::None);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Bytes(HighScoreFilePath()), QByteArray("<missing>"));

    EnterName(QStringLiteral("ANN"))(w);
    EXPECT_FALSE(dialog.isVisible());
  });
  desk_.CashOut();

  // Each record is its text between double quotes (22), ended by CR LF (0d 0a).
  EXPECT_EQ(Hex(Bytes(HighScoreFilePath())), "22 41 4e 4e 3a 20 31 33 35 22 0d 0a");
  EXPECT_EQ(Hex(Bytes(BestScoreFilePath())), "22 31 33 35 22 0d 0a");
  EXPECT_EQ(board_.line, QStringLiteral("ANN: 135"));
  EXPECT_EQ(board_.best, QStringLiteral("135"));
  EXPECT_EQ(board_.credits, QStringLiteral("135"));
  EXPECT_EQ(ws_.messages.size(), 1u);
  ASSERT_NE(desk_.NameDialog(), nullptr) << "hidden, still loaded";
  EXPECT_EQ(desk_.NameDialog()->Text1()->text(), QStringLiteral("ANN"));

  // The best score is now 135 as well, and a tie is not a high score.
  desk_.CashOut();  // the same balance again
  ASSERT_EQ(ws_.messages.size(), 2u);
  EXPECT_EQ(ws_.messages[1].text, QStringLiteral("Not a high score today."));
}

// A program folder whose path is 4,082 bytes long: the records' own paths
// still fit the system's limit, their temporary files' would not, and the
// files are reached through the folder by name all the same.
TEST_F(CashOutTest, AFolderPathNearTheSystemLimitTakesTheHighScore) {
  QByteArray deep = QFile::encodeName(dir_.path());
  while (deep.size() < 4082) {
    // Adds a slash and up to 200 characters per level, the last level taking just what is left:
    // from 4000 bytes, 4082 - 4000 - 1 = 81 characters and the slash reach 4082. Each folder is
    // made before the next, since mkdir does not create parents.
    deep += '/' + QByteArray(std::min<qsizetype>(200, 4082 - deep.size() - 1), 'd');
    ASSERT_EQ(::mkdir(deep.constData(), 0700), 0);
  }
  SetProgramFolder(QFile::decodeName(deep));
  board_.credits = QStringLiteral("135");
  ws_.modalHandlers.push_back(EnterName(QStringLiteral("ANN")));
  desk_.CashOut();
  EXPECT_TRUE(ws_.messages.empty()) << ws_.messages[0].text.toStdString();
  EXPECT_EQ(Bytes(HighScoreFilePath()), QByteArray("\"ANN: 135\"\r\n"));
  EXPECT_EQ(Bytes(BestScoreFilePath()), QByteArray("\"135\"\r\n"));
  EXPECT_EQ(board_.line, QStringLiteral("ANN: 135"));
}

TEST_F(CashOutTest, TheNextHighScoreOffersTheLastName) {
  board_.credits = QStringLiteral("135");
  ws_.modalHandlers.push_back(EnterName(QStringLiteral("ANN")));
  desk_.CashOut();
  // Kept to show below that the second high score reuses this very dialog, which is why the name
  // is still in it.
  frmHighScore* first = desk_.NameDialog();

  board_.credits = QStringLiteral("200");
  QString offered;
  ws_.modalHandlers.push_back([&](QWidget& w) {
    offered = AsNameDialog(w).Text1()->text();
    // OK is pressed without typing, so the offered name has to be good enough for the record.
    AsNameDialog(w).Command1()->click();
  });
  desk_.CashOut();
  EXPECT_EQ(offered, QStringLiteral("ANN"));
  EXPECT_EQ(desk_.NameDialog(), first);
  EXPECT_EQ(board_.line, QStringLiteral("ANN: 200"));
  EXPECT_EQ(Bytes(HighScoreFilePath()), QByteArray("\"ANN: 200\"\r\n"));
  EXPECT_EQ(Bytes(BestScoreFilePath()), QByteArray("\"200\"\r\n"));
}

TEST_F(CashOutTest, ADialogClosedOtherwiseIsDiscardedAndWritesNothing) {
  board_.credits = QStringLiteral("135");
  QPointer<QWidget> shown;
  bool aliveAfterClose = false;
  ws_.modalHandlers.push_back([&](QWidget& w) {
    shown = &w;
    AsNameDialog(w).Text1()->setText(QStringLiteral("ANN"));
    w.close();  // the program's own close, not the window manager's
    // Sampled inside the handler: the dialog may be deleted only once its modal loop has ended.
    aliveAfterClose = !shown.isNull();
  });
  desk_.CashOut();
  EXPECT_TRUE(aliveAfterClose) << "deleted inside its own modal loop";
  EXPECT_TRUE(shown.isNull());
  EXPECT_EQ(desk_.NameDialog(), nullptr);
  EXPECT_EQ(Bytes(HighScoreFilePath()), QByteArray("<missing>"));
  EXPECT_EQ(Bytes(BestScoreFilePath()), QByteArray("<missing>"));
  // Best and line were set before the dialog opened, and closing it does not take them back.
  EXPECT_EQ(board_.line, QStringLiteral("135"));
  EXPECT_EQ(board_.best, QStringLiteral("135"));

  // Has to be above 135, which stayed on the table as the best score although no file holds it.
  board_.credits = QStringLiteral("140");
  // Tells a dialog that never opened from one that opened with an empty name.
  QString offered = QStringLiteral("<not shown>");
  ws_.modalHandlers.push_back([&](QWidget& w) {
    offered = AsNameDialog(w).Text1()->text();
    EnterName(QStringLiteral("BOB"))(w);
  });
  desk_.CashOut();
  EXPECT_EQ(offered, QString()) << "a fresh dialog";
  EXPECT_EQ(board_.line, QStringLiteral("BOB: 140"));
}

TEST_F(CashOutTest, UnloadingTheTableUnloadsTheDialog) {
  board_.credits = QStringLiteral("135");
  ws_.modalHandlers.push_back(EnterName(QStringLiteral("ANN")));
  desk_.CashOut();
  // Becomes null when the dialog is deleted, so it proves more than NameDialog() returning null.
  QPointer<frmHighScore> dialog = desk_.NameDialog();
  ASSERT_TRUE(dialog);
  desk_.UnloadNameDialog();
  EXPECT_TRUE(dialog.isNull());
  EXPECT_EQ(desk_.NameDialog(), nullptr);
  desk_.UnloadNameDialog();  // nothing loaded: nothing happens
}

TEST_F(CashOutTest, ClearHighScoreEmptiesBothRecords) {
  board_.credits = QStringLiteral("135");
  ws_.modalHandlers.push_back(EnterName(QStringLiteral("ANN")));
  desk_.CashOut();

  desk_.ClearHighScore();
  // The files are kept and hold an empty text in quotes, rather than being removed.
  EXPECT_EQ(Hex(Bytes(HighScoreFilePath())), "22 22 0d 0a");
  EXPECT_EQ(Hex(Bytes(BestScoreFilePath())), "22 22 0d 0a");
  EXPECT_EQ(board_.line, QString());
  // The table shows "0" although the file holds an empty text; the high-score test reads both as
  // 0.
  EXPECT_EQ(board_.best, QStringLiteral("0"));
  EXPECT_EQ(board_.credits, QStringLiteral("135"));
  EXPECT_EQ(ws_.messages.size(), 0u);

  ws_.modalHandlers.push_back(EnterName(QStringLiteral("ANN")));
  desk_.CashOut();  // any balance above 0 is now a high score
  // One dialog from before the clearing and one after it: the same 135 that would have tied now
  // beats 0.
  EXPECT_EQ(ws_.modalShown.size(), 2u);
  EXPECT_EQ(board_.line, QStringLiteral("ANN: 135"));
}

}  // namespace
}  // namespace morvane
