// Single checks, for what the chain hides: the straight test over every
// rank pattern, the flags a check leaves behind for the next one, and the
// moment the royal flush is paid.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "engine/hand.h"
#include "fake_table.h"
#include "hand_builder.h"

namespace morvane {
namespace {

using testing::FakeTable;
using testing::Holds;
using testing::MakeHand;
using testing::SetFlags;

// The rank sets that are straights: nine plain runs and four through the Ace.
std::set<std::vector<int16_t>> StraightPatterns() {
  // The patterns are stored in ascending order with the Ace as 14, since the test sorts a hand's
  // ranks before looking them up. K A 2 3 4 is therefore entered as 2 3 4 13 14.
  std::set<std::vector<int16_t>> patterns;
  for (int16_t low = 2; low <= 10; ++low)
    patterns.insert({low, int16_t(low + 1), int16_t(low + 2), int16_t(low + 3), int16_t(low + 4)});
  patterns.insert({2, 3, 4, 5, 14});
  patterns.insert({2, 3, 4, 13, 14});
  patterns.insert({2, 3, 12, 13, 14});
  patterns.insert({2, 11, 12, 13, 14});
  return patterns;
}

TEST(CheckStraightTest, ExactlyTheThirteenPatternsInAnyOrder) {
  const auto patterns = StraightPatterns();
  // A set merges equal entries, so the size also shows that no pattern was entered twice.
  ASSERT_EQ(patterns.size(), 13u);
  int straights = 0;
  // Every sequence of five ranks over the places, repeats included.
  std::array<int, 5> index{};
  for (int n = 0; n < 13 * 13 * 13 * 13 * 13; ++n) {
    // Reads n as a five-digit number in base 13, lowest digit at place 0. For n = 15 the digits
    // are 2 1 0 0 0, which become the ranks 4 3 2 2 2; counting through 13^5 = 371293 numbers
    // covers every sequence.
    for (int p = 0, rest = n; p < 5; ++p, rest /= 13) index[p] = rest % 13;
    HandState hand;
    for (int p = 0; p < 5; ++p) {
      hand.CardRank[p] = static_cast<int16_t>(2 + index[p]);
      // The suits run 1 2 3 4 1, so no hand here is of one suit.
      hand.CardSuit[p] = static_cast<int16_t>(1 + p % 4);
    }
    std::vector<int16_t> ranks(hand.CardRank.begin(), hand.CardRank.end());
    std::sort(ranks.begin(), ranks.end());
    const bool expected = patterns.count(ranks) == 1;

    FakeTable table("3");
    // Called on a hand without CountRanks before it, so the straight check has to work from the
    // card ranks alone.
    CheckStraight(hand, table);
    ASSERT_EQ(hand.IsStraight, expected) << ::testing::PrintToString(hand.CardRank);
    ASSERT_EQ(hand.HandFound, expected);
    // A straight pays 5 x Bet, here 5 x 3 = 15.
    ASSERT_EQ(hand.HandWinnings, expected ? 15 : 0);
    ASSERT_EQ(Holds(table), expected ? "HHHHH" : ".....");
    straights += expected;
  }
  // A pattern has five different ranks and so appears in 5! = 120 orders, 1560 straights in all.
  EXPECT_EQ(straights, 13 * 120);
}

// A flush is held first and undone when it is no run; a run of mixed
// suits is left to the straight's own check.
struct StraightFlushCase {
  const char* cards;
  const char* flags;
  bool found;
  int winnings;
  const char* holds;
};

// The check is run alone because the chain hides the middle case: there the flush check finds the
// same hand afterwards and holds all five anyway. At bet 8 the run pays 8 x 100 = 800.
TEST(CheckStraightFlushTest, PaysOnlyARunOfOneSuit) {
  const StraightFlushCase cases[] = {
      {"5D 6D 7D 8D 9D", "Straight Flush", true, 800, "HHHHH"},
      {"2H 5H 9H JH 7H", "", false, 0, "HHHHH"},  // undone, its holds kept
      {"5D 6D 7D 8D 9C", "", false, 0, "....."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cards);
    HandState hand = MakeHand(c.cards);
    FakeTable table("8");
    CheckStraightFlush(hand, table);
    EXPECT_EQ(SetFlags(hand), c.flags);
    EXPECT_EQ(hand.HandFound, c.found);
    EXPECT_EQ(hand.HandWinnings, c.winnings);
    EXPECT_EQ(Holds(table), c.holds);
  }
}

struct FullHouseCase {
  const char* cards;
  const char* flags;
  bool found;
};

// Between checks a flag may be set while HandFound is still false: three Queens without a pair
// leave "3 of a Kind" behind, two pairs leave "2 Pair". A single pair leaves nothing.
TEST(CheckFullHouseTest, LeavesTheFlagsOfAPartialMatch) {
  const FullHouseCase cases[] = {
      {"QC 5S QH 5D QD", "Full House", true},
      {"QC 5S QH 9D QD", "3 of a Kind", false},
      {"5C 9S 5H 9D 3C", "2 Pair", false},
      {"JC 3S JH 6D 8C", "", false},
  };
  for (const auto& c : cases) {
    HandState hand = MakeHand(c.cards);
    FakeTable table;
    CountRanks(hand, table);
    CheckFullHouse(hand, table);
    EXPECT_EQ(SetFlags(hand), c.flags) << c.cards;
    EXPECT_EQ(hand.HandFound, c.found) << c.cards;
  }
}

// The total over the whole array proves that 0, 15 and -3 were not counted under some other rank.
// The two nines are at index 8 and are held by CountRanks itself.
TEST(CountRanksTest, RanksOutsideTheDeckAreCountedNowhere) {
  HandState hand;
  hand.CardRank = {0, 15, 9, 9, -3};
  FakeTable table;
  CountRanks(hand, table);
  int total = 0;
  for (int16_t n : hand.RankCount) total += n;
  EXPECT_EQ(total, 2);
  EXPECT_EQ(hand.RankCount[8], 2);
  EXPECT_EQ(Holds(table), "..HH.");
}

class RoyalFlushTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs inside ShowAwardWindow, while the chain is still in progress, and copies the state of
    // the hand at that moment.
    table.onAward = [this] {
      winningsDuringAward = hand.HandWinnings;
      flagsDuringAward = SetFlags(hand);
      foundDuringAward = hand.HandFound;
      holdsDuringAward = Holds(table);
    };
  }

  HandState hand = MakeHand("QS AS TS KS JS");
  FakeTable table{"8"};
  // Starts at -1 so that a callback that never ran cannot pass for winnings of 0.
  int32_t winningsDuringAward = -1;
  std::string flagsDuringAward;
  bool foundDuringAward = false;
  std::string holdsDuringAward;
};

TEST_F(RoyalFlushTest, PaidOnlyAfterTheAwardWindowCloses) {
  RunCheckChain(hand, table);
  EXPECT_EQ(table.awardWindows, 1);
  EXPECT_EQ(winningsDuringAward, 0);
  EXPECT_EQ(flagsDuringAward, "Royal Flush");
  EXPECT_TRUE(foundDuringAward);
  EXPECT_EQ(holdsDuringAward, "HHHHH");
  EXPECT_EQ(hand.HandWinnings, 2400);
  EXPECT_EQ(SetFlags(hand), "Royal Flush");
}

// Replaces the recorder from SetUp with a change of bet. 5 x 300 = 1500 proves the late reading; a
// bet taken before the window opened would give 2400.
TEST_F(RoyalFlushTest, BetIsReadWhenTheWindowHasClosed) {
  table.onAward = [this] { table.bet = "5"; };
  RunCheckChain(hand, table);
  EXPECT_EQ(hand.HandWinnings, 1500);
}

TEST_F(RoyalFlushTest, BetThatIsNoNumberStillOpensTheWindow) {
  table.bet = "";
  RunCheckChain(hand, table);
  EXPECT_EQ(table.awardWindows, 1);
  EXPECT_EQ(SetFlags(hand), "Royal Flush");
  EXPECT_EQ(hand.HandWinnings, 0);
}

// The same hand and table serve three rounds: the chain clears the flags and winnings at its
// start, while awardWindows keeps adding up, so one check at the end covers all three.
TEST_F(RoyalFlushTest, StraightFlushesThroughTheAceOpenNoWindow) {
  for (const char* cards : {"AH 2H 3H 4H 5H", "JH QH KH AH 2H", "9H TH JH QH KH"}) {
    hand = MakeHand(cards);
    RunCheckChain(hand, table);
    EXPECT_EQ(SetFlags(hand), "Straight Flush") << cards;
    EXPECT_EQ(hand.HandWinnings, 800) << cards;
  }
  EXPECT_EQ(table.awardWindows, 0);
}

}  // namespace
}  // namespace morvane
