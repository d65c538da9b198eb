// What an evaluation shows: the highlight after the deal, the pay, sound,
// blinking and count-up after the draw, and the award window.
#include <QLineEdit>

#include "table/colors.h"
#include "table_fixture.h"

namespace morvane::testing {
namespace {

// The colours expected of the nine hand names with one row lit; -1 means none is lit.
std::vector<QColor> OnlyHighlighted(int row) {
  std::vector<QColor> colors(9, PayTableColor);
  if (row >= 0) colors[row] = HighlightColor;
  return colors;
}

// Counts the set flags, each adding 1. Tests expect exactly one after a paying draw, because every
// set flag makes its name blink.
int FlagsSet(const HandState& hand) {
  int n = 0;
  for (int row = 0; row < kHandRows; ++row) n += hand.Flag(row);
  return n;
}

class OutcomeTest : public StartedTableTest {
 protected:
  // Five replacements that pair with nothing used below.
  std::vector<int> With(std::vector<int> five, std::vector<int> replacements) {
    // The first five cards are dealt to places 0 to 4; the rest replace the places not held, in
    // order. The argument is a copy, so the caller's list is untouched.
    five.insert(five.end(), replacements.begin(), replacements.end());
    return five;
  }
};

TEST_F(OutcomeTest, DealtPairOfJacksIsHighlightedAndHeldButNotPaid) {
  DealHand(With({CardOf(11, kSpades), CardOf(3, kClubs), CardOf(11, kHearts), CardOf(5, kDiamonds),
                 CardOf(7, kSpades)},
                {CardOf(2, kHearts), CardOf(4, kDiamonds), CardOf(6, kClubs), CardOf(8, kHearts),
                 CardOf(9, kSpades)}));
  EXPECT_EQ(NameColors(), OnlyHighlighted(kJacksOrBetter));
  EXPECT_EQ(table.Label2->text(), "0");
  EXPECT_EQ(HeldPlaces(), std::vector<int>({0, 2}));
  EXPECT_EQ(table.Hand.HandWinnings, 0);
  // The bet is not taken by the deal but when Draw is pressed, so the credits are still at their
  // starting 90.
  EXPECT_EQ(Credits(), "90");
  EXPECT_EQ(wave.Plays("win.wav"), 0);
  EXPECT_FALSE(table.Timer1.isActive());
  EXPECT_FALSE(table.Timer2.isActive());
}

TEST_F(OutcomeTest, DealtHandThatPaysNothingShowsOnlyTheAutomaticHolds) {
  // A marker value: finding the 7 again afterwards proves that a hand without pay does not write
  // to the label.
  table.Label2->setText("7");
  DealHand(With({CardOf(5, kSpades), CardOf(13, kClubs), CardOf(8, kDiamonds), CardOf(5, kHearts),
                 CardOf(2, kClubs)},
                {CardOf(2, kHearts), CardOf(4, kDiamonds), CardOf(6, kClubs), CardOf(8, kHearts),
                 CardOf(9, kSpades)}));
  EXPECT_EQ(NameColors(), OnlyHighlighted(-1));
  EXPECT_EQ(table.Label2->text(), "7");
  EXPECT_EQ(HeldPlaces(), std::vector<int>({0, 1, 3}));  // the low pair and the King
}

TEST_F(OutcomeTest, DrawnStraightAtBetEightIsPaidCountedAndBlinks) {
  table.VScroll1.SetValue(8);
  DealHand(With({CardOf(5, kSpades), CardOf(6, kHearts), CardOf(7, kClubs), CardOf(8, kDiamonds),
                 CardOf(13, kSpades)},
                {CardOf(9, kHearts), CardOf(2, kClubs), CardOf(3, kDiamonds), CardOf(4, kHearts),
                 CardOf(10, kSpades)}));
  // Overrides whatever the deal held by itself. The King at place 4 is then replaced by the first
  // spare card, the 9, which makes 5-6-7-8-9.
  HoldOnly({0, 1, 2, 3});
  DrawHand();
  EXPECT_EQ(table.Label2->text(), "40");
  EXPECT_EQ(wave.Plays("win.wav"), 1);
  EXPECT_EQ(HeldPlaces(), std::vector<int>{});
  EXPECT_TRUE(table.Timer1.isActive());
  EXPECT_TRUE(table.Timer2.isActive());
  EXPECT_TRUE(table.Hand.IsStraight);
  EXPECT_EQ(FlagsSet(table.Hand), 1);
  // 90 less the bet of 8. The 40 won, 8 x 5, is not in the credits until Timer1 counts it in.
  EXPECT_EQ(Credits(), "82");

  table.Timer2_Timer();
  EXPECT_EQ(NameColors(), OnlyHighlighted(kStraight));
  // Two steps of 10 bring 40 down to 20, then twenty steps of 1 follow: 22 ticks, and 82 + 40 =
  // 122.
  EXPECT_EQ(CountUp(), 22);
  EXPECT_EQ(Credits(), "122");
  EXPECT_EQ(table.Label2->text(), "40");  // the whole win stays shown
}

TEST_F(OutcomeTest, DrawThatFindsNothingClearsTheHoldsAndLeavesTheRest) {
  DealHand(With({CardOf(11, kSpades), CardOf(11, kHearts), CardOf(3, kClubs), CardOf(5, kDiamonds),
                 CardOf(7, kSpades)},
                {CardOf(2, kHearts), CardOf(4, kDiamonds), CardOf(6, kClubs), CardOf(8, kHearts),
                 CardOf(9, kSpades)}));
  // Throws the Jacks away on purpose: 2, 4 and 6 join the held 5 and 7, which pays nothing.
  HoldOnly({3, 4});
  table.Label2->setText("7");
  DrawHand();
  EXPECT_EQ(HeldPlaces(), std::vector<int>{});
  EXPECT_EQ(wave.Plays("win.wav"), 0);
  EXPECT_FALSE(table.Timer1.isActive());
  EXPECT_FALSE(table.Timer2.isActive());
  EXPECT_EQ(table.Label2->text(), "7");
  EXPECT_TRUE(table.cmdDeal->isEnabled());
  // The deal's highlight stays until the next Deal press.
  EXPECT_EQ(NameColors(), OnlyHighlighted(kJacksOrBetter));
  random.SetCards(With({CardOf(2, kHearts), CardOf(4, kDiamonds), CardOf(6, kSpades), CardOf(8, kClubs),
                        CardOf(10, kHearts)},
                       {CardOf(3, kSpades), CardOf(5, kClubs), CardOf(7, kHearts), CardOf(9, kDiamonds),
                        CardOf(12, kSpades)}));
  // Only the press itself, without finishing the reveal, so it is the press that must clear the
  // highlight.
  table.cmdDeal_Click();
  EXPECT_EQ(NameColors(), OnlyHighlighted(-1));
}

// In both cases the dealt hand pays too, so a flag left over from the deal would make two set
// flags or light the wrong name.
TEST_F(OutcomeTest, DrawPaysOnlyTheHandItMakes) {
  struct Case {
    const char* name;
    std::vector<int> cards;
    std::vector<int> held;
    HandRow dealt, drawn;
    const char* paid;  // at the bet of 2
  };
  // First case: the two Jacks stay and 5, 5, 8 become Jack, 2, 9, giving three Jacks. Second: two
  // 7s stay and 7, 4, 2 become 9, 9, 3, giving two pair.
  const Case cases[] = {
      {"two pair kept as one pair makes three of a kind",
       {CardOf(11, kSpades), CardOf(11, kHearts), CardOf(5, kClubs), CardOf(5, kDiamonds),
        CardOf(8, kSpades), CardOf(11, kClubs), CardOf(2, kHearts), CardOf(9, kDiamonds),
        CardOf(4, kClubs), CardOf(6, kHearts)},
       {0, 1}, kTwoPair, kThreeOfAKind, "6"},
      {"three of a kind kept as a pair makes two pair",
       {CardOf(7, kSpades), CardOf(7, kHearts), CardOf(7, kClubs), CardOf(4, kDiamonds),
        CardOf(2, kSpades), CardOf(9, kHearts), CardOf(9, kDiamonds), CardOf(3, kClubs),
        CardOf(12, kHearts), CardOf(6, kSpades)},
       {0, 1}, kThreeOfAKind, kTwoPair, "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DealHand(c.cards);
    EXPECT_EQ(NameColors(), OnlyHighlighted(c.dealt));
    // cmdHold_Click toggles, so a place held by the deal must be cleared first or the click would
    // release it.
    table.HideAllHoldMarks();
    for (int place : c.held) table.cmdHold_Click(place);
    DrawHand();
    EXPECT_EQ(table.Label2->text(), c.paid);
    EXPECT_TRUE(table.Hand.Flag(c.drawn));
    EXPECT_EQ(FlagsSet(table.Hand), 1);
    table.Timer2_Timer();
    EXPECT_EQ(NameColors(), OnlyHighlighted(c.drawn));
    // Pays the win out in full, so that nothing is still owed when the next case deals.
    CountUp();
  }
}

TEST_F(OutcomeTest, PayIsReadFromTheBetTextWhenTheHandIsJudged) {
  DealHand(With({CardOf(11, kSpades), CardOf(11, kHearts), CardOf(3, kClubs), CardOf(5, kDiamonds),
                 CardOf(7, kSpades)},
                {CardOf(2, kHearts), CardOf(4, kDiamonds), CardOf(6, kClubs), CardOf(8, kHearts),
                 CardOf(9, kSpades)}));
  HoldOnly({0, 1});
  table.cmdDeal_Click();
  EXPECT_EQ(Credits(), "88");
  // Changed between the press and the evaluation: 2 has already been taken, yet the Jacks pay 1 x
  // 5. This is why the draw is split into a press and FinishPhase.
  table.lblBetAmount->setText("5");
  FinishPhase();
  EXPECT_EQ(table.Label2->text(), "5");
}

TEST_F(OutcomeTest, DealtRoyalFlushOpensTheAwardThenPaysOnlyAfterTheDraw) {
  std::vector<int> winningsWhileOpen;
  // Runs while the award window is open. It notes the winnings at that moment, lets the reveal
  // tick once more, then hides the window so that the game goes on.
  auto award = [&](QWidget& window) {
    winningsWhileOpen.push_back(table.Hand.HandWinnings);
    table.Timer3_Timer();  // the reveal's timer keeps ticking behind it
    window.hide();
  };
  ws.modalHandlers.push_back(award);
  DealHand({CardOf(10, kHearts), CardOf(11, kHearts), CardOf(12, kHearts), CardOf(13, kHearts),
            CardOf(14, kHearts), CardOf(2, kClubs), CardOf(3, kDiamonds), CardOf(4, kSpades),
            CardOf(5, kClubs), CardOf(6, kDiamonds)});
  EXPECT_EQ(ws.modalShown, std::vector<QString>{"frmRoyalFlush"});
  EXPECT_EQ(table.GameState, 1);  // the phase ended while the window was open
  EXPECT_EQ(NameColors(), OnlyHighlighted(kRoyalFlush));
  EXPECT_EQ(table.Label2->text(), "0");
  EXPECT_EQ(HeldPlaces(), std::vector<int>({0, 1, 2, 3, 4}));

  // A second handler, because the award opens again when the held hand is judged after the draw.
  ws.modalHandlers.push_back(award);
  DrawHand();
  EXPECT_EQ(ws.modalShown.size(), 2u);
  // Zero both times: even after the draw, the winnings are set only once the window has closed.
  EXPECT_EQ(winningsWhileOpen, std::vector<int>({0, 0}));
  EXPECT_EQ(table.Label2->text(), "600");
  // Five cards were dealt and all were held, so the draw takes none and the sixth is still next.
  EXPECT_EQ(table.Cards.NextCardIndex, 6);
  CountUp();
  // 90 - 2 + 600.
  EXPECT_EQ(Credits(), "688");
}

}  // namespace
}  // namespace morvane::testing
