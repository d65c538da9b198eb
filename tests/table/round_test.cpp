// The round's phases: what each press and tick does, the broke test, New
// Game, and Enter as the Default button's key.
#include <QLineEdit>
#include <QTest>

#include "table/card_place.h"
#include "table/colors.h"
#include "table_fixture.h"

namespace morvane::testing {
namespace {

// Plays rounds on a started table through its handlers, menu, buttons and keys, and checks
// controls, credits and state after each step. A round is two presses of Deal, each followed by
// Timer3 ticks until its phase ends. The bet is tested against the credits at the first press and
// taken from them at the second. The scripted cards must be set before the dealing press, which
// starts using them. What the table says in boxes is read back from the fake window system's list.
class RoundTest : public StartedTableTest {
 protected:
  void SetUp() override {
    StartedTableTest::SetUp();
    table.Text1->setText("1000");  // Cash Out then only says it is no high score
  }

  // The caption changes at the press, GameState only when the phase ends: a running deal is "Draw"
  // with 0, a running draw "Deal" with 1.
  struct Phase {
    const char* caption;
    bool deal, bets;
    int cards;  // -1: as they were
    int gameState;
    bool revealing;
  };
  void ExpectPhase(const Phase& p) {
    EXPECT_EQ(table.cmdDeal->text(), p.caption);
    EXPECT_EQ(table.cmdDeal->isEnabled(), p.deal);
    EXPECT_EQ(table.Command1->isEnabled(), p.bets);
    EXPECT_EQ(table.Command2->isEnabled(), p.bets);
    if (p.cards >= 0) {
      for (CardPlace* place : table.imgCards) EXPECT_EQ(place->isEnabled(), p.cards == 1);
    }
    EXPECT_EQ(table.GameState, p.gameState);
    EXPECT_EQ(table.Timer3.isActive(), p.revealing);
  }
  // The first message with this text decides; with an icon other than Information it counts as not
  // shown.
  bool BrokeMessageShown() const {
    for (const auto& m : ws.messages)
      if (m.text == "You are broke, add money to play.") return m.icon == MsgIcon::Information;
    return false;
  }
};

// The blocks follow one another on the same table, so each expects what the step before it left
// behind.
TEST_F(RoundTest, PhasesSetTheButtonsAsTheRoundGoes) {
  {
    SCOPED_TRACE("ready to deal at start-up");
    ExpectPhase({"Deal", true, true, 1, 0, false});
  }
  random.SetCards(QuietRound());
  table.cmdDeal_Click();
  {
    SCOPED_TRACE("dealing");
    ExpectPhase({"Draw", false, false, 1, 0, true});
    // The deal has taken nothing yet: the bet of 2 leaves the 90 credits only at the draw press,
    // giving 88.
    EXPECT_EQ(Credits(), "90");
  }
  FinishPhase();
  {
    SCOPED_TRACE("ready to draw");
    ExpectPhase({"Draw", true, false, 1, 1, false});
  }
  table.cmdDeal_Click();
  {
    SCOPED_TRACE("drawing: the bet stays as taken");
    ExpectPhase({"Deal", false, false, 0, 1, true});
    EXPECT_EQ(Credits(), "88");
    // A disabled button ignores click(), which a direct call of its handler would not show.
    table.Command1->click();
    EXPECT_EQ(table.lblBetAmount->text(), "2");
  }
  FinishPhase();
  {
    SCOPED_TRACE("ready to deal after a draw");
    ExpectPhase({"Deal", true, true, 0, 0, false});
    EXPECT_EQ(table.DealPosition, 0);
  }
  random.SetCards(QuietRound());
  table.cmdDeal_Click();
  // The draw had disabled the places; the next deal press must enable them again at once.
  for (CardPlace* place : table.imgCards) EXPECT_TRUE(place->isEnabled());
}

// Credits equal to the bet are enough (3 against 3 leaves 0). QuietRound pays nothing, so a hand
// played out ends at credits less bet: 10 - 8 = 2.
TEST_F(RoundTest, BrokeTestAtTheDealPress) {
  struct Case {
    const char* credits;
    int bet;
    bool broke;
    const char* afterDraw;
  };
  const Case cases[] = {
      {"5", 8, true, nullptr}, {"7", 2, false, "5"}, {"3", 3, false, "0"},
      {"0", 3, true, nullptr},  // where 3 credits against a bet of 3 led
      {"0", 1, true, nullptr}, {"10", 8, false, "2"},
      {"", 2, true, nullptr},  // not a number: the first test holds
  };
  // All cases share one table, so a case that can pay plays its round to the end and leaves it
  // ready to deal.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.credits) + " credits, bet " + std::to_string(c.bet));
    ws.messages.clear();
    table.VScroll1.SetValue(c.bet);
    SetCredits(QString::fromLatin1(c.credits));
    random.SetCards(QuietRound());
    table.cmdDeal_Click();
    EXPECT_EQ(BrokeMessageShown(), c.broke);
    if (c.broke) {
      ASSERT_EQ(ws.messages.size(), 2u);
      EXPECT_EQ(ws.messages[1].text, "Not a high score today.");  // New Game's Cash Out
      EXPECT_EQ(Credits(), "90");
      // The places stay as the case before left them, enabled at start-up but disabled after a
      // draw, hence -1.
      ExpectPhase({"Deal", true, true, -1, 0, false});
      EXPECT_EQ(table.VScroll1.Value(), c.bet);
    } else {
      FinishPhase();
      DrawHand();
      EXPECT_EQ(Credits(), QString::fromLatin1(c.afterDraw));
    }
  }
}

TEST_F(RoundTest, BrokePressLeavesTheBlinkingAndTheHandAlone) {
  // A winning draw: a pair of Jacks held.
  DealHand({CardOf(11, kSpades), CardOf(11, kHearts), CardOf(3, kClubs), CardOf(5, kDiamonds),
            CardOf(7, kSpades), CardOf(2, kHearts), CardOf(4, kDiamonds), CardOf(6, kClubs),
            CardOf(8, kHearts), CardOf(9, kSpades)});
  // The kept Jacks with 2, 4 and 6 make just the pair.
  HoldOnly({0, 1});
  DrawHand();
  CountUp();
  ASSERT_TRUE(table.Timer2.isActive());
  // A bet of 8 against 5 credits makes the next press a broke one while the win still blinks.
  table.VScroll1.SetValue(8);
  SetCredits("5");
  const auto ranks = table.Hand.RankCount;
  table.cmdDeal_Click();
  EXPECT_TRUE(BrokeMessageShown());
  EXPECT_TRUE(table.Timer2.isActive());
  EXPECT_TRUE(table.Hand.IsJacksOrBetter);
  EXPECT_EQ(table.Hand.RankCount, ranks);
}

// Each case gets a window of its own, stopped at a chosen point. After a deal press four ticks
// show the other cards and the fifth ends the phase, so 2 stops midway and 5 is ready to draw.
TEST_F(RoundTest, NewGameInAnyPhaseOnlyResetsTheCredits) {
  struct Case {
    const char* phase;
    int ticksAfterDeal;  // -1: no deal
    bool draw;
    int ticksAfterDraw;
  };
  const Case cases[] = {{"ready to deal", -1, false, 0},
                        {"dealing", 2, false, 0},
                        {"ready to draw", 5, false, 0},
                        {"drawing", 5, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    frmGameJ fresh(random);
    fresh.Form_Load();
    fresh.Text1->setText("1000");
    if (c.ticksAfterDeal >= 0) {
      random.SetCards(QuietRound());
      fresh.cmdDeal_Click();
      for (int i = 0; i < c.ticksAfterDeal; ++i) fresh.Timer3_Timer();
      fresh.cmdHold_Click(1);
    }
    if (c.draw) {
      fresh.cmdDeal_Click();
      for (int i = 0; i < c.ticksAfterDraw; ++i) fresh.Timer3_Timer();
    }
    // Neither 90 nor a total the round could leave, so the reset shows; it is also below the best
    // score of 1000.
    fresh.lblTotalCredits->setText("40");
    ws.messages.clear();
    const auto state = std::make_tuple(fresh.GameState, fresh.DealPosition, fresh.Timer3.isActive(),
                                       fresh.Cards.NextCardIndex, fresh.IsHeld(1),
                                       fresh.cmdDeal->text(), fresh.cmdDeal->isEnabled(),
                                       fresh.imgCards[2]->ShownPicture());
    fresh.mnuNewgame_Click();
    EXPECT_EQ(fresh.lblTotalCredits->text(), "90");
    ASSERT_EQ(ws.messages.size(), 1u);
    EXPECT_EQ(ws.messages[0].text, "Not a high score today.");
    EXPECT_EQ(std::make_tuple(fresh.GameState, fresh.DealPosition, fresh.Timer3.isActive(),
                              fresh.Cards.NextCardIndex, fresh.IsHeld(1), fresh.cmdDeal->text(),
                              fresh.cmdDeal->isEnabled(), fresh.imgCards[2]->ShownPicture()),
              state);
    EXPECT_EQ(fresh.lblBetAmount->text(), "2");
  }
}

// The draw takes the bet from the new credits, 90 - 2 = 88, and not from the 12 that stood at the
// deal.
TEST_F(RoundTest, NewGameBeforeTheDrawGivesNinetyToTakeTheBetFrom) {
  DealHand(QuietRound());
  SetCredits("12");
  table.mnuNewgame->trigger();
  DrawHand();
  EXPECT_EQ(Credits(), "88");
}

// 90 credits beat a best score of 50, so Cash Out asks for a name before the credits are reset.
TEST_F(RoundTest, NewGameHighScoreOpensTheNameDialog) {
  table.Text1->setText("50");
  table.mnuNewgame_Click();
  EXPECT_EQ(ws.modalShown, std::vector<QString>{"frmHighScore"});
  EXPECT_EQ(Credits(), "90");
}

TEST_F(RoundTest, EnterPressesDealUnlessAFocusedButtonTakesIt) {
  table.show();
  random.SetCards(QuietRound());
  QTest::keyClick(&table, Qt::Key_Return);  // the focus on no button
  EXPECT_EQ(table.cmdDeal->text(), "Draw");
  // An ignored key must take no further card from the round.
  const int taken = table.Cards.NextCardIndex;
  QTest::keyClick(&table, Qt::Key_Enter);  // disabled while the cards come
  EXPECT_EQ(table.Cards.NextCardIndex, taken);
  FinishPhase();

  // A focused Hold button keeps Return for itself; if Deal took it, the draw would start and place
  // 3 would not be held.
  table.cmdHold[3]->setFocus(Qt::TabFocusReason);
  QTest::keyClick(table.cmdHold[3], Qt::Key_Return);
  EXPECT_EQ(HeldPlaces(), std::vector<int>{3});
  QTest::keyClick(table.cmdDeal, Qt::Key_Return);
  EXPECT_EQ(table.cmdDeal->text(), "Deal");
  EXPECT_EQ(table.GameState, 1);
}

// Deal is disabled while cards come, and Qt moves the focus off a widget that is disabled, so the
// table has to give it back.
TEST_F(RoundTest, DealTakesTheFocusBackWhenThePhaseEnds) {
  table.show();
  ASSERT_EQ(table.focusWidget(), table.cmdDeal);
  random.SetCards(QuietRound());
  table.cmdDeal->click();
  // Not handed on to a Hold button, where Enter would toggle a hold.
  EXPECT_NE(table.focusWidget(), table.cmdHold[0]);
  FinishPhase();
  EXPECT_EQ(table.focusWidget(), table.cmdDeal);
}

// SetUp left 1000 in Text1, so the 0 can only come from the button.
TEST_F(RoundTest, ClearHighScoreEmptiesTheRecords) {
  table.lblHighScore->setText("ANN: 300");
  table.Command3->click();
  EXPECT_EQ(table.lblHighScore->text(), "");
  EXPECT_EQ(table.Text1->text(), "0");
}

}  // namespace
}  // namespace morvane::testing
