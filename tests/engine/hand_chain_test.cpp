// The whole chain of checks on one hand: which flag it leaves, the pay, and
// the holds it shows. Ranks 23456789TJQKA, suits C S H D.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <ostream>
#include <string>

#include "engine/hand.h"
#include "fake_table.h"
#include "hand_builder.h"
#include "support/case_name.h"

namespace morvane {
namespace {

using testing::FakeTable;
using testing::Holds;
using testing::MakeHand;
using testing::SetFlags;

// One hand with all that the chain must leave behind. The holds are written for the card order
// given in cards, and a test that moves the cards has to move them along.
struct ChainCase {
  const char* cards;
  const char* flag;   // pay-table name of the one flag left set, "" for none
  int32_t winnings;   // at Bet 1
  const char* holds;  // 'H' for a held place
};

// GoogleTest finds this overload by argument lookup and prints the cards when a case fails,
// instead of the raw bytes of the struct.
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.cards; }

class ChainOutcomeTest : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ChainOutcomeTest, FlagPayAndHolds) {
  const ChainCase& c = GetParam();
  HandState hand = MakeHand(c.cards);
  FakeTable table("1");
  RunCheckChain(hand, table);
  // SetFlags joins all set flags with "+", so equality with a single name also proves that no
  // second flag was left, such as a pair inside a full house.
  EXPECT_EQ(SetFlags(hand), c.flag);
  // The conversion to std::string makes this compare text; two const char pointers would be
  // compared by address.
  EXPECT_EQ(hand.HandFound, std::string(c.flag) != "");
  EXPECT_EQ(hand.HandWinnings, c.winnings);
  EXPECT_EQ(Holds(table), c.holds);
  EXPECT_EQ(table.awardWindows, std::string(c.flag) == "Royal Flush" ? 1 : 0);
}

// Runs each hand through all 120 orders of its cards. order[p] names the original place whose card
// now lies at p, and the expected holds are moved by the same index. For "JC 3S JH 6D 8C" with
// holds "H.H..", the order 1 0 2 3 4 puts the three first and expects ".HH..".
TEST_P(ChainOutcomeTest, SameResultInEveryOrderOfThePlaces) {
  const ChainCase& c = GetParam();
  const HandState base = MakeHand(c.cards);
  // Must start ascending: next_permutation stops after the last order in sorting sequence, so any
  // other start would skip the orders before it.
  std::array<int, 5> order{0, 1, 2, 3, 4};
  do {
    HandState hand;
    std::string holds;
    for (int p = 0; p < 5; ++p) {
      hand.CardRank[p] = base.CardRank[order[p]];
      hand.CardSuit[p] = base.CardSuit[order[p]];
      holds += c.holds[order[p]];
    }
    // A new table for each order is needed because the chain adds hold marks and does not take old
    // ones away; marks from the previous order would spoil the comparison.
    FakeTable table("1");
    RunCheckChain(hand, table);
    ASSERT_EQ(SetFlags(hand), c.flag);
    ASSERT_EQ(hand.HandWinnings, c.winnings);
    ASSERT_EQ(Holds(table), holds);
  } while (std::next_permutation(order.begin(), order.end()));
}

// The holds are more than the paying cards: Kings and Aces are held even when they add nothing to
// the hand, so "4C KS 4H AD 4D" holds all five places while "QC 5S QH 9D QD" holds just the
// Queens. A low pair is held without being paid, and a lone Jack or Queen is not held. Test names
// come from the cards text, which therefore has to differ from row to row, since GoogleTest
// refuses duplicate names.
INSTANTIATE_TEST_SUITE_P(
    Hands, ChainOutcomeTest,
    ::testing::Values(
        // Royal and straight flushes, the runs through the Ace included.
        ChainCase{"TH JH QH KH AH", "Royal Flush", 300, "HHHHH"},
        ChainCase{"AS KS QS JS TS", "Royal Flush", 300, "HHHHH"},
        ChainCase{"5D 6D 7D 8D 9D", "Straight Flush", 100, "HHHHH"},
        ChainCase{"9C TC JC QC KC", "Straight Flush", 100, "HHHHH"},
        ChainCase{"AC 2C 3C 4C 5C", "Straight Flush", 100, "HHHHH"},
        ChainCase{"KS AS 2S 3S 4S", "Straight Flush", 100, "HHHHH"},
        ChainCase{"QH KH AH 2H 3H", "Straight Flush", 100, "HHHHH"},
        ChainCase{"JD QD KD AD 2D", "Straight Flush", 100, "HHHHH"},
        // Equal ranks.
        ChainCase{"7C 7S 7H 7D KC", "4 of a Kind", 40, "HHHHH"},
        ChainCase{"7C 7S 3H 7H 7D", "4 of a Kind", 40, "HH.HH"},
        ChainCase{"AC AS AH AD 2C", "4 of a Kind", 40, "HHHH."},
        ChainCase{"QC 5S QH 5D QD", "Full House", 8, "HHHHH"},
        ChainCase{"2C 2S 2H AD AC", "Full House", 8, "HHHHH"},
        // Flushes that are not runs; the straight check cannot rescue them.
        ChainCase{"2H 5H 9H JH 7H", "Flush", 6, "HHHHH"},
        ChainCase{"9S JS QS KS AS", "Flush", 6, "HHHHH"},
        ChainCase{"2C 3C 4C 5C 7C", "Flush", 6, "HHHHH"},
        // Straights of mixed suits.
        ChainCase{"9C TS JH QD KC", "Straight", 5, "HHHHH"},
        ChainCase{"TC JS QH KD AC", "Straight", 5, "HHHHH"},
        ChainCase{"AS KH QD JC TH", "Straight", 5, "HHHHH"},
        ChainCase{"AC 2S 3H 4D 5C", "Straight", 5, "HHHHH"},
        ChainCase{"KC AS 2H 3D 4C", "Straight", 5, "HHHHH"},
        ChainCase{"QC KS AH 2D 3C", "Straight", 5, "HHHHH"},
        ChainCase{"JC QS KH AD 2C", "Straight", 5, "HHHHH"},
        ChainCase{"2C 3S 4H 5D 6C", "Straight", 5, "HHHHH"},
        ChainCase{"6C 4S 2H 5D 3C", "Straight", 5, "HHHHH"},
        // Three of a kind, two pair, Jacks or better.
        ChainCase{"QC 5S QH 9D QD", "3 of a Kind", 3, "H.H.H"},
        ChainCase{"4C KS 4H AD 4D", "3 of a Kind", 3, "HHHHH"},
        ChainCase{"AC AS AH 2D 3C", "3 of a Kind", 3, "HHH.."},
        ChainCase{"AC 2S AH 2D 7C", "2 Pair", 1, "HHHH."},
        ChainCase{"5C 9S 5H 9D KC", "2 Pair", 1, "HHHHH"},
        ChainCase{"5C 9S 5H 9D 3C", "2 Pair", 1, "HHHH."},
        ChainCase{"JC 3S JH 6D 8C", "Jacks or Better", 1, "H.H.."},
        ChainCase{"QC QS 2H 6D 8C", "Jacks or Better", 1, "HH..."},
        ChainCase{"3C KS 7H KD 8C", "Jacks or Better", 1, ".H.H."},
        ChainCase{"AC AS 2H 3D 4C", "Jacks or Better", 1, "HH..."},
        // Nothing paid: only the automatic holds stay.
        ChainCase{"TC KS 2H TD 5C", "", 0, "HH.H."},
        ChainCase{"KC AS 2H 6D 9C", "", 0, "HH..."},
        ChainCase{"JC QS 2H 5D 8C", "", 0, "....."},
        ChainCase{"2C 3S 4H 5D 7C", "", 0, "....."},
        ChainCase{"9C JS QH KD AC", "", 0, "...HH"},
        ChainCase{"3C 4S 5H 6D AC", "", 0, "....H"},
        ChainCase{"2C 2S 3H 4D 5C", "", 0, "HH..."}),
    [](const auto& info) { return testing::CaseName(info.param.cards); });

// A representative hand for every pay-table row, paid at several bets.
constexpr const char* kHandOfRow[kHandRows] = {
    "TD JD QD KD AD", "3S 4S 5S 6S 7S", "9C 9S 9H 9D 2C", "KC KS KH 4D 4C", "2D 6D 8D TD QD",
    "8C 9S TH JD QC", "6C 6S 6H 2D TC", "3C 3S 8H 8D JC", "QC QS 4H 7D 9C"};

class PayTest : public ::testing::TestWithParam<std::tuple<int, int>> {};

// The expected pay is taken from PayMultipliers, so this test ties the chain to the table but
// would follow a changed multiplier; the fixed amounts in ChainCase pin the values themselves. Row
// 0 at bet 8 gives 8 x 300 = 2400.
TEST_P(PayTest, BetTimesMultiplier) {
  auto [row, bet] = GetParam();
  HandState hand = MakeHand(kHandOfRow[row]);
  FakeTable table(std::to_string(bet));
  RunCheckChain(hand, table);
  EXPECT_EQ(SetFlags(hand), HandNames[row]);
  EXPECT_TRUE(hand.HandFound);
  EXPECT_EQ(hand.HandWinnings, bet * static_cast<int32_t>(PayMultipliers[row]));
}

// Range leaves out its upper end, so the rows run from 0 to kHandRows - 1; nine rows at three bets
// make 27 tests.
INSTANTIATE_TEST_SUITE_P(RowsAndBets, PayTest,
                         ::testing::Combine(::testing::Range(0, kHandRows), ::testing::Values(1, 2, 8)),
                         [](const auto& info) {
                           return testing::CaseName(HandNames[std::get<0>(info.param)]) + "_bet_" +
                                  std::to_string(std::get<1>(info.param));
                         });

TEST(PayStepTest, BetIsReadAsNumberAndRoundedHalfToEven) {
  const std::pair<const char*, int32_t> cases[] = {
      {" 8 ", 8}, {"2.5", 2}, {"3.5", 4}, {"1e1", 10}, {"2147483647", 2147483647}};
  for (const auto& [bet, pay] : cases) {
    HandState hand = MakeHand(kHandOfRow[kTwoPair]);
    FakeTable table(bet);
    RunCheckChain(hand, table);
    EXPECT_EQ(hand.HandWinnings, pay) << '"' << bet << '"';
  }
}

// The bet must be a number as a whole: "8 credits" is not read as 8. For 1e9 the trouble is the
// product: the lowest multiplier in this list is 5, and 5000000000 is beyond int32_t. In both
// cases the flag and HandFound stand and the winnings stay at 0.
TEST(PayStepTest, BetThatIsNoNumberOrOverflowsSkipsOnlyThePay) {
  for (const char* bet : {"", "abc", "1,5", "8 credits", "1e9"}) {
    for (int row : {kRoyalFlush, kStraightFlush, kFourOfAKind, kFullHouse, kFlush, kStraight}) {
      HandState hand = MakeHand(kHandOfRow[row]);
      FakeTable table(bet);
      RunCheckChain(hand, table);
      EXPECT_EQ(SetFlags(hand), HandNames[row]) << '"' << bet << '"';
      EXPECT_TRUE(hand.HandFound);
      EXPECT_EQ(hand.HandWinnings, 0) << HandNames[row] << " at \"" << bet << '"';
    }
  }
  // Jacks or better pays 1 x Bet: 1e9 still fits, 3e9 does not.
  HandState hand = MakeHand(kHandOfRow[kJacksOrBetter]);
  FakeTable table("3e9");
  RunCheckChain(hand, table);
  EXPECT_TRUE(hand.IsJacksOrBetter);
  EXPECT_EQ(hand.HandWinnings, 0);
}

TEST(RunCheckChainTest, StartsFromACleanState) {
  HandState hand = MakeHand("2C 5S 8H JD KC");
  // Flag returns a reference, so all rows can be set here; a single one surviving the chain would
  // appear in SetFlags.
  for (int row = 0; row < kHandRows; ++row) hand.Flag(row) = true;
  hand.HandFound = true;
  hand.HandWinnings = 2400;  // a count-up still running from the last hand
  FakeTable table;
  RunCheckChain(hand, table);
  EXPECT_EQ(SetFlags(hand), "");
  EXPECT_FALSE(hand.HandFound);
  EXPECT_EQ(hand.HandWinnings, 0);
}

TEST(RunCheckChainTest, NeverHidesAMarkThePlayerShowed) {
  HandState hand = MakeHand("2C 5S 8H JD KC");
  FakeTable table;
  table.held = {true, false, true, false, false};
  RunCheckChain(hand, table);
  // Places 0 and 2 were marked before the chain ran and keep their marks, though the 2 and the 8
  // earn none; place 4 is the chain's own hold for the King.
  EXPECT_EQ(Holds(table), "H.H.H");
}

TEST(RunCheckChainTest, CountsRanksAcesFirst) {
  HandState hand = MakeHand("AC KS AH 2D KC");
  FakeTable table;
  RunCheckChain(hand, table);
  // Index 0 counts the Aces and any other rank r sits at r - 1, so the two is at 1 and the King at
  // 12.
  const std::array<int16_t, 13> expected{2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2};
  EXPECT_EQ(hand.RankCount, expected);
}

}  // namespace
}  // namespace morvane
