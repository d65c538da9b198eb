// The count-up of a win into the credits, the blinking of its name, and the
// rules that keep a won hand from being lost or paid twice.
#include <QLineEdit>

#include "table/colors.h"
#include "table_fixture.h"

namespace morvane::testing {
namespace {

// Jacks dealt at places 0 and 1 and held; the draw pays Bet x 1.
std::vector<int> PairOfJacks() {
  return {CardOf(11, kSpades), CardOf(11, kHearts), CardOf(3, kClubs),  CardOf(5, kDiamonds),
          CardOf(7, kSpades),  CardOf(2, kHearts),  CardOf(4, kDiamonds), CardOf(6, kClubs),
          CardOf(8, kHearts),  CardOf(9, kSpades)};
}

// 5-6-7-8 dealt and held, the 9 drawn at place 4: Bet x 5.
std::vector<int> StraightDrawn() {
  return {CardOf(5, kSpades),  CardOf(6, kHearts), CardOf(7, kClubs),   CardOf(8, kDiamonds),
          CardOf(13, kSpades), CardOf(9, kHearts), CardOf(2, kClubs),   CardOf(3, kDiamonds),
          CardOf(4, kHearts),  CardOf(10, kSpades)};
}

class CountUpTest : public StartedTableTest {
 protected:
  // A draw that wins, revealed to the end of its phase.
  void WinStraight(int bet) {
    table.VScroll1.SetValue(bet);
    DealHand(StraightDrawn());
    HoldOnly({0, 1, 2, 3});
    DrawHand();
  }
};

TEST_F(CountUpTest, WinIsCountedInBigStepsThenSmallOnes) {
  struct Case {
    int won, bigSteps, ticks;
  };
  const Case cases[] = {{1, 0, 1}, {20, 0, 20}, {21, 1, 12}, {40, 2, 22}, {300, 28, 48}, {2400, 238, 258}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.won);
    // As after a winning draw's phase has ended: Deal enabled, Timer1 counting.
    SetCredits("100");
    table.Hand.HandWinnings = c.won;
    table.Label2->setText(QString::number(c.won));
    table.Timer1.start();
    wave.calls.clear();
    int ticks = 0, bigSteps = 0;
    while (table.Timer1.isActive() && ticks < 1000) {
      const double before = Credits().toDouble();
      table.Timer1_Timer();
      ++ticks;
      const double added = Credits().toDouble() - before;
      ASSERT_TRUE(added == 10 || added == 1) << added;
      if (added == 10) {
        ++bigSteps;
        EXPECT_EQ(ticks, bigSteps) << "big steps come first";
      }
      // After the first big step Deal stays disabled until the count-up ends.
      EXPECT_EQ(table.cmdDeal->isEnabled(), c.bigSteps == 0 || !table.Timer1.isActive()) << ticks;
    }
    EXPECT_EQ(ticks, c.ticks);
    EXPECT_EQ(bigSteps, c.bigSteps);
    EXPECT_EQ(Credits(), QString::number(100 + c.won));
    EXPECT_EQ(table.Hand.HandWinnings, 0);
    EXPECT_EQ(wave.calls, std::vector<QString>{"stop"});
    EXPECT_EQ(table.Label2->text(), QString::number(c.won));
  }
}

TEST_F(CountUpTest, WinningNameBlinksUntilTheNextDeal) {
  WinStraight(2);
  ASSERT_TRUE(table.Timer2.isActive());
  std::vector<QColor> straight;
  for (int tick = 0; tick < 4; ++tick) {
    table.Timer2_Timer();
    straight.push_back(ForeColor(*table.Label8[kStraight]));
    for (int row = 0; row < kHandRows; ++row) {
      if (row == kStraight) continue;
      EXPECT_EQ(ForeColor(*table.Label8[row]), PayTableColor) << row;
    }
  }
  EXPECT_EQ(straight, std::vector<QColor>({HighlightColor, PayTableColor, HighlightColor, PayTableColor}));

  // Every set flag's name blinks; a name in any other colour lights up.
  table.Hand.IsFlush = true;
  SetForeColor(*table.Label8[kFlush], Qt::white);
  table.Timer2_Timer();
  EXPECT_EQ(ForeColor(*table.Label8[kFlush]), HighlightColor);
  EXPECT_EQ(ForeColor(*table.Label8[kStraight]), HighlightColor);
  table.Hand.IsFlush = false;

  CountUp();
  EXPECT_TRUE(table.Timer2.isActive());  // it goes on after the count-up
  table.Timer2_Timer();
  random.SetCards(QuietRound());
  table.cmdDeal_Click();
  EXPECT_FALSE(table.Timer2.isActive());
  EXPECT_EQ(NameColors(), std::vector<QColor>(9, PayTableColor));
}

TEST_F(CountUpTest, SoundsOfARound) {
  WinStraight(2);
  EXPECT_EQ(wave.Plays("deal.wav"), 6);  // five dealt, one replaced
  EXPECT_EQ(wave.Plays("win.wav"), 1);
  EXPECT_EQ(wave.Stops(), 0);
  CountUp();
  EXPECT_EQ(wave.Stops(), 1);
  EXPECT_EQ(wave.calls.back(), "stop");
  EXPECT_TRUE(wave.calls.front().endsWith(dir_.path() + "/deal.wav"));

  wave.calls.clear();
  DealHand(PairOfJacks());  // a paying hand dealt plays no win sound
  table.HideAllHoldMarks();
  DrawHand();
  EXPECT_EQ(wave.Plays("deal.wav"), 10);
  EXPECT_EQ(wave.Plays("win.wav"), 0);
}

TEST_F(CountUpTest, DealDuringTheCountUpPaysTheRestFirst) {
  table.VScroll1.SetValue(8);
  DealHand(StraightDrawn());
  HoldOnly({0, 1, 2, 3});
  table.cmdDeal_Click();  // place 4 drawn at once: 40 won
  ASSERT_EQ(Credits(), "82");
  table.Timer1_Timer();
  table.Timer1_Timer();
  FinishPhase();  // the big steps are over before the phase ends
  table.Timer1_Timer();
  ASSERT_EQ(Credits(), "103");
  ASSERT_TRUE(table.cmdDeal->isEnabled());
  wave.calls.clear();

  random.SetCards(QuietRound());
  table.cmdDeal_Click();
  EXPECT_EQ(Credits(), "122");  // all 40, at once
  EXPECT_FALSE(table.Timer1.isActive());
  EXPECT_EQ(table.Hand.HandWinnings, 0);
  ASSERT_GE(wave.calls.size(), 2u);
  EXPECT_EQ(wave.calls[0], "stop");  // the win sound ends before the first card
  EXPECT_EQ(table.cmdDeal->text(), "Draw");

  FinishPhase();
  EXPECT_EQ(Credits(), "122");  // nothing dropped, nothing from nowhere
  EXPECT_FALSE(table.Timer1.isActive());
  DrawHand();
  EXPECT_EQ(Credits(), "114");
}

TEST_F(CountUpTest, BrokeTestSeesTheWholeWin) {
  WinStraight(1);  // 5 won
  SetCredits("0");
  table.VScroll1.SetValue(3);
  random.SetCards(QuietRound());
  table.cmdDeal_Click();
  EXPECT_TRUE(ws.messages.empty());
  EXPECT_EQ(Credits(), "5");
  EXPECT_EQ(table.cmdDeal->text(), "Draw");
}

TEST_F(CountUpTest, CashOutComparesTheBalanceWithTheWholeWin) {
  struct Case {
    const char* how;
    void (frmGameJ::*command)();
    const char* creditsAfter;
  };
  const Case cases[] = {{"Cash Out", &frmGameJ::mnuCashOut_Click, "96"},
                        {"New Game", &frmGameJ::mnuNewgame_Click, "90"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    frmGameJ fresh(random);
    fresh.Form_Load();
    fresh.Text1->setText("95");  // beaten only with the win counted in
    fresh.Hand.HandWinnings = 10;
    fresh.Timer1.start();
    fresh.lblTotalCredits->setText("86");
    ws.messages.clear();
    ws.modalShown.clear();
    (fresh.*c.command)();
    EXPECT_EQ(ws.modalShown, std::vector<QString>{"frmHighScore"});
    EXPECT_TRUE(ws.messages.empty());
    EXPECT_EQ(fresh.Text1->text(), "96");
    EXPECT_FALSE(fresh.Timer1.isActive());
    EXPECT_EQ(fresh.lblTotalCredits->text(), c.creditsAfter);
  }
}

TEST_F(CountUpTest, ShortCountUpLeavesDealDisabledUntilTheRevealEnds) {
  table.VScroll1.SetValue(1);
  DealHand(PairOfJacks());
  HoldOnly({0, 1});
  table.cmdDeal_Click();
  table.Timer3_Timer();
  table.Timer3_Timer();  // place 4 revealed: 1 credit won
  ASSERT_TRUE(table.Timer1.isActive());
  ASSERT_TRUE(table.Timer3.isActive());
  table.Timer1_Timer();
  EXPECT_FALSE(table.Timer1.isActive());
  EXPECT_FALSE(table.cmdDeal->isEnabled());  // the phase is still being revealed

  const int taken = table.Cards.NextCardIndex;
  table.cmdDeal->click();
  EXPECT_EQ(table.GameState, 1);
  EXPECT_EQ(table.Cards.NextCardIndex, taken);
  EXPECT_EQ(Credits(), "90");

  table.Timer3_Timer();
  EXPECT_TRUE(table.cmdDeal->isEnabled());
  EXPECT_EQ(table.GameState, 0);
  EXPECT_TRUE(table.Command1->isEnabled());
}

TEST_F(CountUpTest, CountUpOfAllHeldHandEndsBeforeThePhaseToo) {
  table.VScroll1.SetValue(1);
  DealHand(PairOfJacks());
  table.ShowAllHoldMarks();
  table.cmdDeal_Click();  // evaluates at once: nothing to replace
  table.Timer1_Timer();
  EXPECT_FALSE(table.Timer1.isActive());
  EXPECT_FALSE(table.cmdDeal->isEnabled());
  table.Timer3_Timer();
  EXPECT_TRUE(table.cmdDeal->isEnabled());
}

}  // namespace
}  // namespace morvane::testing
