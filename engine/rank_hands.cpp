// Rank counting with the automatic holds, and the hands of equal ranks.
#include "engine/card.h"
#include "engine/hand.h"
#include "engine/pay_step.h"

namespace morvane {
namespace {

// RankCount entry of a rank 2..14: the Ace first, then 2..King.
constexpr int CountIndex(int16_t rank) { return rank == kAce ? 0 : rank - 1; }

int RanksWithAtLeast(const HandState& hand, int cards) {
  int ranks = 0;
  for (int16_t n : hand.RankCount) ranks += n >= cards;  // no branch to mispredict
  return ranks;
}

}  // namespace

void CountRanks(HandState& hand, TableInterface& table) {
  // The rank chosen last carries over: a place that chooses none shows the
  // same marks again, which changes nothing.
  int16_t holdRank = 0;
  for (int k = 0; k < 5; ++k) {
    int16_t r = hand.CardRank[k];
    if (r >= 2 && r <= kQueen) {
      if (++hand.RankCount[CountIndex(r)] == 2) holdRank = r;
    } else if (r == kKing || r == kAce) {
      ++hand.RankCount[CountIndex(r)];
      holdRank = r;  // Kings and Aces are worth keeping on their own
    }
    if (holdRank == 0) continue;
    for (int i = 0; i < 5; ++i)
      if (hand.CardRank[i] == holdRank) table.ShowHoldMark(i);
  }
}

void CheckFourOfAKind(HandState& hand, TableInterface& table) {
  if (RanksWithAtLeast(hand, 4) == 0) return;
  hand.IsFourOfAKind = true;
  hand.HandFound = true;
  AddPay(hand, table, kFourOfAKind);
}

void CheckFullHouse(HandState& hand, TableInterface& table) {
  // The two flags stay set when only one of them holds; the three of a kind
  // or two pair check further down recognises that hand again.
  if (RanksWithAtLeast(hand, 3) >= 1) hand.IsThreeOfAKind = true;
  if (RanksWithAtLeast(hand, 2) >= 2) hand.IsTwoPair = true;
  if (!(hand.IsThreeOfAKind && hand.IsTwoPair)) return;
  hand.IsFullHouse = true;
  table.ShowAllHoldMarks();
  hand.HandFound = true;
  hand.IsThreeOfAKind = false;
  hand.IsTwoPair = false;
  AddPay(hand, table, kFullHouse);
}

void CheckThreeOfAKind(HandState& hand, TableInterface& table) {
  if (RanksWithAtLeast(hand, 3) == 0) {
    CheckTwoPair(hand, table);
    return;
  }
  hand.IsThreeOfAKind = true;
  hand.HandFound = true;
  AddPay(hand, table, kThreeOfAKind);
}

void CheckTwoPair(HandState& hand, TableInterface& table) {
  if (RanksWithAtLeast(hand, 2) < 2) {
    CheckJacksOrBetter(hand, table);
    return;
  }
  hand.IsTwoPair = true;
  hand.HandFound = true;
  AddPay(hand, table, kTwoPair);
}

void CheckJacksOrBetter(HandState& hand, TableInterface& table) {
  const auto& n = hand.RankCount;
  if (n[CountIndex(kJack)] < 2 && n[CountIndex(kQueen)] < 2 && n[CountIndex(kKing)] < 2 &&
      n[CountIndex(kAce)] < 2)
    return;
  hand.IsJacksOrBetter = true;
  hand.HandFound = true;
  AddPay(hand, table, kJacksOrBetter);
}

}  // namespace morvane
