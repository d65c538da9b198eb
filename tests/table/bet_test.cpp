// Bet Up, Bet Down, the Bet's holder and the pay-table values.
#include "table_fixture.h"

namespace morvane {
namespace {

using testing::StartedTableTest;

const QStringList kPayForBet2{"600", "200", "80", "16", "12", "10", "6", "2", "2"};

// The nine pay rows as text, each multiplier times the bet: bet 3 gives 900, 300, 120, 24, 18, 15,
// 9, 3, 3.
QStringList PayFor(int bet) {
  QStringList values;
  for (int m : {300, 100, 40, 8, 6, 5, 3, 1, 1}) values << QString::number(bet * m);
  return values;
}

TEST_F(StartedTableTest, StartsAtBetTwoWithItsPayValues) {
  EXPECT_EQ(table.lblBetAmount->text(), "2");
  EXPECT_EQ(table.BetText(), "2");
  EXPECT_EQ(PayValues(), kPayForBet2);
  // Checks PayFor itself against written-out values, since the other tests take their expectations
  // from it.
  EXPECT_EQ(PayFor(1), QStringList({"300", "100", "40", "8", "6", "5", "3", "1", "1"}));
}

TEST_F(StartedTableTest, BetUpRaisesOneStepPerPressUpToEight) {
  // The bet starts at 2, so the first press gives 3 and the sixth gives 8; the last two presses
  // stay there.
  for (int bet = 3; bet <= 10; ++bet) {
    SCOPED_TRACE(bet);
    // At 8 the new values equal the old ones, so only the overwritten marker shows that the rows
    // were written again.
    MarkPayValues("x");
    table.Command1->click();
    const int expected = std::min(bet, 8);
    EXPECT_EQ(table.VScroll1.Value(), expected);
    EXPECT_EQ(table.lblBetAmount->text(), QString::number(expected));
    EXPECT_EQ(PayValues(), PayFor(expected));  // rewritten also at 8
  }
  EXPECT_EQ(PayFor(8), QStringList({"2400", "800", "320", "64", "48", "40", "24", "8", "8"}));
}

TEST_F(StartedTableTest, BetUpNeedsMoreCreditsThanTheBet) {
  struct Case {
    const char* credits;
    int bet;
    int after;
    bool rewritten;
  };
  // The credits must be strictly more than the bet, and fractions count: 2.5 allows a step up from
  // 2, while 2 does not. With 9 credits at bet 8 the test passes but the bet is already at its
  // top, so only the rows change.
  const Case cases[] = {
      {"2", 2, 2, false},   // credits equal to the bet
      {"5", 4, 5, true},
      {"3", 8, 8, false},   // credits below the bet after a draw
      {"0", 1, 1, false},
      {"9", 8, 8, true},    // at 8 the values are written again
      {"abc", 2, 2, false}, // not a number: nothing at all
      {"", 2, 2, false},
      {"2.5", 2, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.credits) + " credits, bet " + std::to_string(c.bet));
    ASSERT_TRUE(table.VScroll1.SetValue(c.bet));
    SetCredits(QString::fromLatin1(c.credits));
    // Marked after the bet and credits are set, so nothing written during the setup can pass for
    // the work of the click.
    MarkPayValues("x");
    table.Command1_Click();
    EXPECT_EQ(table.VScroll1.Value(), c.after);
    EXPECT_EQ(table.lblBetAmount->text(), QString::number(c.after));
    EXPECT_EQ(PayValues(), c.rewritten ? PayFor(c.after) : QStringList(9, "x"));
    // Raising the bet takes no credits; their text stays as it was, even when it is no number.
    EXPECT_EQ(Credits(), QString::fromLatin1(c.credits));
  }
}

TEST_F(StartedTableTest, BetDownLowersWithoutACreditTestAndAlwaysRewrites) {
  table.VScroll1.SetValue(8);
  // Three credits are below the bet of 8, a state in which Bet Up would refuse.
  SetCredits("3");
  // Seven presses lead from 8 to 1; the last two stay at 1 and must still rewrite the rows.
  for (int expected : {7, 6, 5, 4, 3, 2, 1, 1, 1}) {
    MarkPayValues("x");
    table.Command2->click();
    EXPECT_EQ(table.VScroll1.Value(), expected);
    EXPECT_EQ(table.lblBetAmount->text(), QString::number(expected));
    EXPECT_EQ(PayValues(), PayFor(expected));
  }
  EXPECT_EQ(Credits(), "3");
}

TEST_F(StartedTableTest, BetHolderRefusesValuesOutsideOneToEight) {
  int changes = 0;
  BetHolder bet(1, 8, 2);
  bet.OnChange([&] { ++changes; });
  for (int refused : {0, 9, -1, 100}) EXPECT_FALSE(bet.SetValue(refused)) << refused;
  EXPECT_EQ(bet.Value(), 2);
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(bet.SetValue(8));
  EXPECT_TRUE(bet.SetValue(1));
  EXPECT_TRUE(bet.SetValue(1));  // no change, no notification
  // Only 2 to 8 and 8 to 1 count; setting 1 again is accepted without a call.
  EXPECT_EQ(changes, 2);

  // On the table the change writes the bet text before the assignment returns.
  table.VScroll1.SetValue(5);
  EXPECT_EQ(table.lblBetAmount->text(), "5");
  EXPECT_FALSE(table.VScroll1.SetValue(9));
  EXPECT_EQ(table.lblBetAmount->text(), "5");
}

TEST_F(StartedTableTest, PayRowsKeepTheirTextWhenTheBetTextIsNoNumber) {
  // Writing the label directly leaves VScroll1 at 2, so the rows for 3 further down show that
  // UpdatePayTable goes by the label's text and not by the holder.
  table.lblBetAmount->setText("two");
  table.UpdatePayTable();
  EXPECT_EQ(PayValues(), kPayForBet2);
  table.lblBetAmount->setText("3");
  table.UpdatePayTable();
  EXPECT_EQ(PayValues(), PayFor(3));
}

}  // namespace
}  // namespace morvane
