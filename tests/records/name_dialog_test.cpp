// The name dialog as the player meets it: its layout, what the name box
// takes, and the keys that must not leave it.
#include <QClipboard>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "records/cash_out.h"
#include "records/high_score_dialog.h"
#include "records/record_paths.h"
#include "records_fixture.h"

namespace morvane {
namespace {

using testing::Bytes;
using testing::FakeScoreBoard;

// The checks of a test fall in two places: those in the function handed to CashOutWith() see the
// dialog while it is open, and those after the call see what the finished cash-out left on the
// board and in the files.
class NameDialogTest : public testing::RecordsTest {
 protected:
  // Cash Out at 135 credits over a best of 0, the player acting in the
  // dialog through the handler.
  void CashOutWith(std::function<void(frmHighScore&)> player) {
    board_.best = QStringLiteral("0");
    board_.credits = QStringLiteral("135");
    // Queued before CashOut(), because the dialog meets its handler inside that call. The cast is
    // to a reference, so a window of another type throws std::bad_cast instead of passing on a
    // null pointer.
    ws_.modalHandlers.push_back(
        [player](QWidget& w) { player(dynamic_cast<frmHighScore&>(w)); });
    desk_.CashOut();
  }

  // Must stay above desk_, which is built from it: members are constructed in the order they are
  // declared.
  FakeScoreBoard board_;
  CashOutDesk desk_{board_};
};

TEST_F(NameDialogTest, IsLaidOutAsDesigned) {
  CashOutWith([](frmHighScore& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("High score"));
    const Qt::WindowFlags flags = d.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinMaxButtonsHint);
    EXPECT_EQ(d.geometry(), QRect(376, 361, 312, 106));
    // A window of fixed size would have equal minimum and maximum sizes.
    EXPECT_NE(d.minimumSize(), d.maximumSize()) << "resizable";
    EXPECT_EQ(d.Label1()->text(), QStringLiteral("Please enter your name:"));
    EXPECT_EQ(d.Label1()->geometry(), QRect(8, 8, 289, 17));
    EXPECT_EQ(d.Text1()->geometry(), QRect(8, 32, 289, 25));
    EXPECT_EQ(d.Command1()->text(), QStringLiteral("OK"));
    EXPECT_EQ(d.Command1()->geometry(), QRect(112, 72, 81, 25));
    EXPECT_EQ(d.focusWidget(), d.Text1());
    EXPECT_EQ(d.Text1()->nextInFocusChain(), d.Command1());
    // QDialog clicks a default or autoDefault button on Enter, so both must be off for Enter in
    // the name box to leave OK alone.
    EXPECT_FALSE(d.Command1()->isDefault());
    EXPECT_FALSE(d.Command1()->autoDefault());
    d.Command1()->click();  // answer the empty-name message and leave
    d.Text1()->setText(QStringLiteral("X"));
    d.Command1()->click();
  });
}

TEST_F(NameDialogTest, ShowsNoIconNotEvenTheTables) {
  QWidget table;
  QPixmap chest(32, 32);
  chest.fill(Qt::darkYellow);
  // A Qt widget with no icon of its own reports its parent's, so the table needs a real one here
  // for a null icon in the dialog to prove anything.
  table.setWindowIcon(QIcon(chest));
  CashOutDesk desk(board_, &table);
  // The best score stays at the fake board's initial 0, which 135 beats.
  board_.credits = QStringLiteral("135");
  // Starts false, so the test also fails if the dialog never opens.
  bool iconless = false;
  ws_.modalHandlers.push_back([&](QWidget& w) {
    iconless = w.windowIcon().isNull();
    dynamic_cast<frmHighScore&>(w).Text1()->setText(QStringLiteral("ANN"));
    dynamic_cast<frmHighScore&>(w).Command1()->click();
  });
  desk.CashOut();
  EXPECT_TRUE(iconless);
}

TEST_F(NameDialogTest, NameBoxTakesEightCharactersAndNoQuote) {
  CashOutWith([&](frmHighScore& d) {
    QLineEdit* box = d.Text1();
    QTest::keyClicks(box, QStringLiteral("ABCDEFGHI"));
    EXPECT_EQ(box->text(), QStringLiteral("ABCDEFGH")) << "a ninth character";

    box->clear();
    // Keys arrive one at a time, so only the quote is dropped and A and B stay.
    QTest::keyClicks(box, QStringLiteral("A\"B"));
    EXPECT_EQ(box->text(), QStringLiteral("AB")) << "a typed quote";

    box->clear();
    // An insert is taken or refused as a whole: X and Y go with the quote. Three characters are
    // well under the limit of eight, so length is not the cause.
    box->insert(QStringLiteral("X\"Y"));
    EXPECT_EQ(box->text(), QString()) << "an inserted quote";

    QGuiApplication::clipboard()->setText(QStringLiteral("P\"Q"));
    // The paste is checked only where the platform's clipboard gives the text back; elsewhere the
    // box would be handed something else.
    if (QGuiApplication::clipboard()->text() == QStringLiteral("P\"Q")) {
      box->paste();
      EXPECT_EQ(box->text(), QString()) << "a pasted quote";
    }

    QTest::keyClicks(box, QStringLiteral(" a,b' "));
    EXPECT_EQ(box->text(), QStringLiteral(" a,b' ")) << "everything else as typed";
    box->clear();
    box->insert(QStringLiteral("Zoë€"));
    EXPECT_EQ(box->text(), QStringLiteral("Zoë€"));
    box->clear();
    QTest::keyClicks(box, QStringLiteral("ANN"));
    d.Command1()->click();
  });
  EXPECT_EQ(board_.line, QStringLiteral("ANN: 135"));
}

// "High.inf" is one line: a break in the name would split it, and the next
// start would show only the part before it.
TEST_F(NameDialogTest, NameBoxTakesNoLineOrParagraphBreak) {
  const char16_t breaks[] = {u'\r', u'\n', u'\v', u'\f', 0x0085, 0x2028, 0x2029};
  CashOutWith([&](frmHighScore& d) {
    QLineEdit* box = d.Text1();
    for (char16_t b : breaks) {
      // Five characters with the break, so a refusal cannot come from the limit of eight.
      const QString name = QStringLiteral("AB") + QChar(b) + QStringLiteral("CD");
      box->clear();
      box->insert(name);
      EXPECT_EQ(box->text(), QString()) << "inserted U+" << std::hex << int(b);
      QGuiApplication::clipboard()->setText(name);
      if (QGuiApplication::clipboard()->text() == name) {
        box->paste();
        EXPECT_EQ(box->text(), QString()) << "pasted U+" << std::hex << int(b);
      }
    }
    box->clear();
    box->insert(QStringLiteral("AB\r\nCD"));
    EXPECT_EQ(box->text(), QString()) << "CR LF";
    QTest::keyClicks(box, QStringLiteral("AB"));
    // Return must neither add a character nor close the dialog: the insert on the next line still
    // lands right after AB.
    QTest::keyClick(box, Qt::Key_Return);
    box->insert(QStringLiteral("\tCD"));
    EXPECT_EQ(box->text(), QStringLiteral("AB\tCD")) << "a tab is no break";
    d.Command1()->click();
  });
  EXPECT_EQ(Bytes(HighScoreFilePath()), QByteArray("\"AB\tCD: 135\"\r\n"));
}

TEST_F(NameDialogTest, EightBlanksAreAName) {
  CashOutWith([](frmHighScore& d) {
    // Exactly fills the box; the blanks must be neither trimmed nor taken for an empty name, which
    // would bring up a message.
    QTest::keyClicks(d.Text1(), QStringLiteral("        "));
    d.Command1()->click();
  });
  EXPECT_TRUE(ws_.messages.empty());
  EXPECT_EQ(Bytes(HighScoreFilePath()), QByteArray("\"        : 135\"\r\n"));
  EXPECT_EQ(board_.line, QStringLiteral("        : 135"));
}

TEST_F(NameDialogTest, EnterAndEscapeDoNothing) {
  CashOutWith([&](frmHighScore& d) {
    QTest::keyClicks(d.Text1(), QStringLiteral("ANN"));
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
      // Each key goes to the box and then to the dialog itself, since a QDialog by default closes
      // on Escape and may click a button on Enter.
      QTest::keyClick(d.Text1(), key);
      QTest::keyClick(&d, key);
      EXPECT_TRUE(d.isVisible()) << key;
      EXPECT_FALSE(d.Discarded()) << key;
    }
    EXPECT_TRUE(ws_.messages.empty());
    // Bytes() gives this text for a file it cannot open, so no record was written before OK.
    EXPECT_EQ(Bytes(HighScoreFilePath()), QByteArray("<missing>"));
    EXPECT_EQ(d.Text1()->text(), QStringLiteral("ANN"));
    d.Command1()->click();
  });
  EXPECT_EQ(board_.line, QStringLiteral("ANN: 135"));
}

}  // namespace
}  // namespace morvane
