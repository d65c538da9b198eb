// Opening and closing the table: the records and the display mode at
// start-up, Cash Out and the restore at closing, File > Exit, Help > About.
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <optional>

#include "records/high_score_dialog.h"
#include "records/settings_file.h"
#include "shell/about_window.h"
#include "support/case_name.h"
#include "support/fake_display_service.h"
#include "table/card_pictures.h"
#include "table/card_place.h"
#include "table/table_surface.h"
#include "table_fixture.h"

namespace morvane::testing {
namespace {

// Opens and closes the table against a fake display and files in a temporary program folder, and
// checks which modes were asked for, which boxes came up and what was written. The table is built
// but not loaded by the fixture, so a test first writes its files or changes the display and then
// calls Form_Load or ShowTable. Loading measures the display and may switch it; closing runs Cash
// Out when credits remain and then puts the measured mode back. Modal windows are answered by
// handlers that must be queued before the call that opens them.
class StartupTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    // The first mode is the one the tests expect to be measured and restored, the second the one
    // the table switches to.
    display.Offer(1280, 1024, 24).Offer(1024, 768, 24).Offer(800, 600, 24);
    // Fixes the currency format, so that "$22.50" does not depend on the machine's locale;
    // TearDown sets the system's again for later tests.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  }
  void TearDown() override {
    QLocale::setDefault(QLocale::system());
    TableTest::TearDown();
  }

  void WriteFile(const char* name, const QByteArray& bytes) {
    QFile f(dir_.filePath(name));
    // A failed ASSERT leaves only this helper; the test itself goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // Quotes and a CR LF around the item, the same form in which the table writes "High.inf".
  void WriteItem(const char* name, const QByteArray& item) {
    WriteFile(name, "\"" + item + "\"\r\n");
  }

  // The sizes of the modes handed to the display, in order.
  std::vector<QSize> Changes() const {
    std::vector<QSize> sizes;
    for (const DisplayModeRecord& m : display.changes) sizes.emplace_back(m.width, m.height);
    return sizes;
  }

  // A straight dealt and drawn with all five held: 10 at bet 2, counting in.
  void PlayStraight() {
    // The deal itself holds the five cards, so HoldOnly is not needed. Mixed suits keep it from
    // being a straight flush. Timer1 is left unticked, so the caller decides how far the win has
    // counted in: 88 at first, 98 at the end.
    DealHand({CardOf(5, kClubs), CardOf(6, kHearts), CardOf(7, kSpades), CardOf(8, kDiamonds),
              CardOf(9, kClubs), CardOf(2, kHearts), CardOf(3, kHearts), CardOf(4, kHearts),
              CardOf(10, kHearts), CardOf(11, kHearts)});
    DrawHand();
  }

  FakeDisplayService display;
};

// The pay values are those for the opening bet of 2.
TEST_F(StartupTest, LoadPreparesTheTableAndShowsIt) {
  WriteItem("Score.inf", "135");
  table.Form_Load();
  EXPECT_TRUE(table.isVisible());
  EXPECT_FALSE(table.HasBackgroundPicture());
  for (CardPlace* place : table.imgCards) EXPECT_EQ(place->ShownPicture(), kCardBackPicture);
  EXPECT_EQ(PayValues(),
            QStringList({"600", "200", "80", "16", "12", "10", "6", "2", "2"}));
  EXPECT_EQ(table.Text1->text(), "135");
  EXPECT_EQ(Credits(), "90");
  EXPECT_EQ(table.lblBetAmount->text(), "2");
  EXPECT_TRUE(table.cmdDeal->isEnabled());
  EXPECT_EQ(table.cmdDeal->text(), "Deal");
  EXPECT_EQ(table.IniPath, dir_.path() + "/Poker.ini");
  EXPECT_TRUE(ws.messages.empty());
}

// Loading again would measure the already switched display and lose the mode to be restored.
TEST_F(StartupTest, ShowTableLoadsOnlyAtTheFirstShowing) {
  table.ShowTable();
  ASSERT_EQ(Changes().size(), 1u);
  table.hide();
  table.ShowTable();
  EXPECT_TRUE(table.isVisible());
  EXPECT_EQ(Changes().size(), 1u) << "a second showing must not switch again";
}

// The window is made while the splash stands; its start-up still waits for
// the first showing.
TEST_F(StartupTest, PrepareShowingNeitherShowsNorLoads) {
  WriteItem("Score.inf", "135");
  table.PrepareShowing();
  // A window handle exists once the native window is made, even while it is hidden.
  EXPECT_NE(table.windowHandle(), nullptr);
  EXPECT_FALSE(table.isVisible());
  EXPECT_TRUE(Changes().empty());
  // Still the designed text: "Score.inf" holds 135 but has not been read.
  EXPECT_EQ(table.Text1->text(), "0");
  table.ShowTable();
  EXPECT_TRUE(table.isVisible());
  EXPECT_EQ(Changes(), std::vector<QSize>{QSize(1024, 768)});
  EXPECT_EQ(table.Text1->text(), "135");
}

// What "High.inf" holds decides whether the display is switched, and so
// whether closing restores it.
struct HighInfCase {
  const char* name;
  std::optional<QByteArray> item;  // nullopt: no file
  const char* line;                // the high-score line shown
  bool switches;
};

// GoogleTest finds this by the argument's namespace and prints the name instead of the raw bytes
// of the case.
void PrintTo(const HighInfCase& c, std::ostream* os) { *os << c.name; }

// StartupTest is already a test class, so only the parameter interface is added.
class HighInfTest : public StartupTest, public ::testing::WithParamInterface<HighInfCase> {};

// A saved width of 0 marks that nothing was measured, and closing then leaves the display alone.
TEST_P(HighInfTest, DecidesTheSwitchAndTheRestore) {
  const HighInfCase& c = GetParam();
  if (c.item) WriteItem("High.inf", *c.item);
  table.Form_Load();
  EXPECT_EQ(table.lblHighScore->text(), c.line);
  if (c.switches) {
    EXPECT_EQ(Changes(), std::vector<QSize>{QSize(1024, 768)});
    EXPECT_EQ(table.SavedWidth, 1280);
    EXPECT_EQ(table.SavedHeight, 1024);
    EXPECT_EQ(table.SavedDepth, 24);
  } else {
    EXPECT_TRUE(Changes().empty());
    EXPECT_EQ(table.SavedWidth, 0);
  }

  SetCredits("0");  // no Cash Out on the way out
  table.close();
  if (c.switches)
    EXPECT_EQ(Changes(), (std::vector<QSize>{QSize(1024, 768), QSize(1280, 1024)}));
  else
    EXPECT_TRUE(Changes().empty()) << "nothing was measured, so nothing is restored";
  EXPECT_TRUE(ws.messages.empty());
}

// The missing case has no file at all, while the empty one has a file with just a pair of quotes.
// Of the numbers, 0 and 0.5 still switch, 1 and 5 do not.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HighInfTest,
    ::testing::Values(HighInfCase{"missing", std::nullopt, "", true},
                      HighInfCase{"empty", QByteArray(""), "", true},
                      HighInfCase{"name_line", QByteArray("ANN: 135"), "ANN: 135", true},
                      HighInfCase{"zero", QByteArray("0"), "0", true},
                      HighInfCase{"below_one", QByteArray("0.5"), "0.5", true},
                      HighInfCase{"five", QByteArray("5"), "5", false},
                      HighInfCase{"one", QByteArray("1"), "1", false}),
    ByCaseName());

// 1024 by 768 is on offer, but only at 32 bits, and that is not taken in place of the wanted mode.
// The measuring has still been done, so closing applies the saved mode though nothing was
// switched.
TEST_F(StartupTest, ADisplayWithoutTheModeChangesNothingAndSaysNothing) {
  display.modes.clear();
  display.Offer(1280, 1024, 32).Offer(1024, 768, 32);
  display.bitsPixel = 32;
  table.Form_Load();
  EXPECT_TRUE(display.changes.empty());
  EXPECT_EQ(table.SavedDepth, 32);
  SetCredits("0");
  table.close();
  EXPECT_EQ(Changes(), std::vector<QSize>{QSize(1280, 1024)}) << "the measured mode, applied again";
  EXPECT_TRUE(ws.messages.empty());
}

TEST_F(StartupTest, ARefusedSwitchIsReportedAndTheStartGoesOn) {
  // Makes the fake display refuse each change from here on.
  display.result = -1;
  table.Form_Load();
  ASSERT_EQ(ws.messages.size(), 1u);
  EXPECT_EQ(ws.messages[0].text, "The display driver failed the specified graphics mode");
  EXPECT_EQ(ws.messages[0].icon, MsgIcon::Critical);
  EXPECT_TRUE(table.isVisible());
  EXPECT_EQ(PayValues()[0], "600");
}

// An end that cannot wait (a signal): the measured mode goes back without a
// box, whatever the display answers, and only when the switch ran.
TEST_F(StartupTest, RestoreDisplayNowPutsTheModeBackWithoutAMessage) {
  table.Form_Load();
  // Set only after loading, so the switch succeeds and just the restore is refused. The same
  // answer brings up a box at start-up; here it must not. The request is recorded even though it
  // is refused.
  display.result = -1;
  table.RestoreDisplayNow();
  EXPECT_EQ(Changes(), (std::vector<QSize>{QSize(1024, 768), QSize(1280, 1024)}));
  EXPECT_TRUE(ws.messages.empty());
}

TEST_F(StartupTest, RestoreDisplayNowWithoutTheSwitchChangesNothing) {
  // A 5 in "High.inf" keeps loading from switching, so no mode is saved.
  WriteItem("High.inf", "5");
  table.Form_Load();
  table.RestoreDisplayNow();
  EXPECT_TRUE(Changes().empty());
}

struct LastPaidCase {
  const char* name;
  std::optional<QByteArray> ini;  // nullopt: no "Poker.ini"
  const char* caption;
};

void PrintTo(const LastPaidCase& c, std::ostream* os) { *os << c.name; }

class LastPaidTest : public StartupTest, public ::testing::WithParamInterface<LastPaidCase> {};

// The file's number counts quarters: 90 / 4 = 22.50 and 40 / 4 = 10.00. A missing file or a text
// that is no number gives zero.
TEST_P(LastPaidTest, ShowsTheAmountAsCurrency) {
  const LastPaidCase& c = GetParam();
  if (c.ini) WriteFile("Poker.ini", *c.ini);
  table.Form_Load();
  EXPECT_EQ(table.lblPaid->text(), c.caption);
}

// The forty case also shows that section and key match in any letter case and that a bare LF ends
// a line.
INSTANTIATE_TEST_SUITE_P(
    Values, LastPaidTest,
    ::testing::Values(
        LastPaidCase{"missing_file", std::nullopt, "$0.00"},
        LastPaidCase{"ninety", QByteArray("[Video Poker]\r\nLastPaidJacks=90\r\n"), "$22.50"},
        LastPaidCase{"forty", QByteArray("[video poker]\nlastpaidjacks=40\n"), "$10.00"},
        LastPaidCase{"not_a_number", QByteArray("[Video Poker]\nLastPaidJacks=lots\n"), "$0.00"},
        // Only the first 19 characters count: 40, not 401.
        LastPaidCase{"twenty_characters",
                     QByteArray("[Video Poker]\nLastPaidJacks=00000000000000000401\n"), "$10.00"}),
    ByCaseName());

TEST_F(StartupTest, ClosingWithNoCreditsRunsNoCashOut) {
  WriteItem("Score.inf", "0");
  table.Form_Load();
  SetCredits("0");
  // Watches from before the close, as the signal comes during it.
  QSignalSpy unloaded(&table, &frmGameJ::Unloaded);
  table.close();
  EXPECT_TRUE(ws.messages.empty());
  EXPECT_TRUE(ws.modalShown.empty());
  EXPECT_EQ(unloaded.count(), 1);
  // The last change is the restore, which does not depend on Cash Out having run.
  EXPECT_EQ(Changes().back(), QSize(1280, 1024));
}

// The opening 90 credits only equal the best score, and a high score must exceed it.
TEST_F(StartupTest, ClosingAtOrBelowTheBestScoreSaysSo) {
  WriteItem("Score.inf", "90");
  table.Form_Load();
  table.close();
  ASSERT_EQ(ws.messages.size(), 1u);
  EXPECT_EQ(ws.messages[0].text, "Not a high score today.");
  EXPECT_EQ(Changes().back(), QSize(1280, 1024)) << "restored after Cash Out";
}

TEST_F(StartupTest, ClosingAboveTheBestScoreAsksForTheNameAndWritesTheFiles) {
  WriteItem("Score.inf", "50");
  table.Form_Load();
  SetCredits("135");
  // The dialog opens inside close(), so its answer has to be waiting. The cast to a reference
  // throws if some other window is shown.
  ws.modalHandlers.push_back([](QWidget& w) {
    auto& dialog = dynamic_cast<frmHighScore&>(w);
    dialog.Text1()->setText("ANN");
    dialog.Command1()->click();
  });
  table.close();
  EXPECT_EQ(ws.modalShown, std::vector<QString>{"frmHighScore"});
  QFile high(dir_.filePath("High.inf"));
  ASSERT_TRUE(high.open(QIODevice::ReadOnly));
  EXPECT_EQ(high.readAll(), QByteArray("\"ANN: 135\"\r\n"));
  EXPECT_EQ(table.CashOutRecords().NameDialog(), nullptr) << "closing unloads the name dialog";
}

TEST_F(StartupTest, ClosingCountsARunningWinInBeforeCashOut) {
  WriteItem("Score.inf", "95");
  table.Form_Load();
  // 88 + 10 beats 95 only as a whole.
  PlayStraight();
  ASSERT_TRUE(table.Timer1.isActive());
  // One tick puts the count under way, so closing has to add what is left of the 10. Left partly
  // counted, the total could stay at or below 95 and no name would be asked for.
  table.Timer1_Timer();
  ws.modalHandlers.push_back([](QWidget& w) {
    auto& dialog = dynamic_cast<frmHighScore&>(w);
    dialog.Text1()->setText("BOB");
    dialog.Command1()->click();
  });
  table.close();
  EXPECT_EQ(table.lblHighScore->text(), "BOB: 98");
}

// With 90 credits against a best score of 0, a Cash Out would open the name dialog, so its absence
// shows that none ran. The fake only counts the request to end the program, which lets the test go
// on and look.
TEST_F(StartupTest, FileExitEndsAtOnceWithoutCashOutOrRestore) {
  WriteItem("Score.inf", "0");
  table.Form_Load();
  QSignalSpy unloaded(&table, &frmGameJ::Unloaded);
  table.mnuFileExit->trigger();
  EXPECT_EQ(ws.endProgramCalls, 1);
  EXPECT_TRUE(ws.messages.empty());
  EXPECT_TRUE(ws.modalShown.empty());
  EXPECT_EQ(unloaded.count(), 0);
  EXPECT_EQ(Changes(), std::vector<QSize>{QSize(1024, 768)}) << "the start-up mode stays";
  EXPECT_FALSE(QFile::exists(dir_.filePath("High.inf")));
}

// However About closes, the table comes back; it is hidden meanwhile.
struct AboutCloseCase {
  const char* name;
  // A plain function pointer takes only lambdas without captures, so the window comes in as the
  // argument.
  void (*close)(frmAbout& about);
};

void PrintTo(const AboutCloseCase& c, std::ostream* os) { *os << c.name; }

class AboutTest : public StartupTest, public ::testing::WithParamInterface<AboutCloseCase> {};

TEST_P(AboutTest, HidesTheTableAndBringsItBack) {
  table.Form_Load();
  bool tableHidden = false;
  ws.modalHandlers.push_back([&](QWidget& w) {
    // Looked at while About is open; once the menu action returns, the table is visible again.
    tableHidden = !table.isVisible();
    GetParam().close(dynamic_cast<frmAbout&>(w));
  });
  table.mnuHelpAbout->trigger();
  EXPECT_EQ(ws.modalShown, std::vector<QString>{"frmAbout"});
  EXPECT_TRUE(tableHidden);
  EXPECT_TRUE(table.isVisible());
}

// Enter and Escape go to the window as key presses, so its default and cancel handling is tested
// too, not just the handler of OK.
INSTANTIATE_TEST_SUITE_P(
    EveryWay, AboutTest,
    ::testing::Values(
        AboutCloseCase{"OK", [](frmAbout& about) { about.cmdOK_Click(); }},
        AboutCloseCase{"Enter", [](frmAbout& about) { QTest::keyClick(&about, Qt::Key_Return); }},
        AboutCloseCase{"Escape", [](frmAbout& about) { QTest::keyClick(&about, Qt::Key_Escape); }},
        AboutCloseCase{"close_box", [](frmAbout& about) { about.close(); }}),
    ByCaseName());

// The handler ticks Timer1 by hand, standing in for the event loop that would run behind a modal
// window.
TEST_F(StartupTest, AboutDuringACountUpLetsTheCreditsGoOnCounting) {
  table.Form_Load();
  PlayStraight();
  ws.modalHandlers.push_back([&](QWidget& w) {
    while (table.Timer1.isActive()) table.Timer1_Timer();  // ticks behind the window
    dynamic_cast<frmAbout&>(w).cmdOK_Click();
  });
  table.mnuHelpAbout_Click();
  // 88 after the bet plus the whole win of 10.
  EXPECT_EQ(Credits(), "98");
}

}  // namespace
}  // namespace morvane::testing

namespace morvane::testing {
namespace {

// Another window is made active first, for otherwise the table might have the keyboard already and
// the move would prove nothing.
TEST_F(StartupTest, APointerMoveOverTheTableGivesItTheKeyboard) {
  table.Form_Load();
  QWidget other;
  other.show();
  other.activateWindow();
  // Activation arrives as an event, so it must be processed before the active window is asked for.
  QApplication::processEvents();
  ASSERT_NE(QApplication::activeWindow(), &table);
  // Over the pay table's frame, which leaves the pointer to the background.
  QTest::mouseMove(table.windowHandle(), table.Surface->mapTo(&table, QPoint(26, 100)));
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), &table);
}

}  // namespace
}  // namespace morvane::testing
