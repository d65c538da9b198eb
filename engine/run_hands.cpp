// Straights and flushes, and the straight and royal flushes built on them.
#include "engine/card.h"
#include "engine/hand.h"
#include "engine/pay_step.h"

namespace morvane {
namespace {

// One phase of the straight test: passes over the places, each taking every
// card one step (`step` = -1 or +1) beyond the chain end as it goes. A pass
// that takes nothing ends the phase, and at most four taking passes run.
void ChainPhase(const HandState& hand, int16_t step, int16_t& chainEnd, int16_t& runLength) {
  int16_t passCount = 0;
  while (passCount < 4) {
    int16_t lastTaken = 0;
    for (int k = 0; k < 5; ++k) {
      if (hand.CardRank[k] != chainEnd + step) continue;
      ++runLength;
      chainEnd = hand.CardRank[k];
      lastTaken = hand.CardRank[k];
    }
    if (chainEnd != lastTaken) return;
    ++passCount;
  }
}

}  // namespace

void CheckStraight(HandState& hand, TableInterface& table) {
  int16_t startRank = kAce;
  for (int16_t r : hand.CardRank)
    if (r < startRank) startRank = r;
  int16_t runLength = 1;
  int16_t chainEnd = startRank;

  // With a 2 in the hand, one Ace may sit below it and the chain runs on
  // downwards from the Ace: K-A-2-3-4 and the like.
  if (startRank == 2) {
    for (int16_t r : hand.CardRank) {
      if (r != kAce) continue;
      chainEnd = kAce;
      runLength = 2;
      break;
    }
  }
  ChainPhase(hand, -1, chainEnd, runLength);
  chainEnd = startRank;
  ChainPhase(hand, +1, chainEnd, runLength);

  if (runLength != 5) return;
  hand.IsStraight = true;
  table.ShowAllHoldMarks();
  hand.HandFound = true;
  AddPay(hand, table, kStraight);
}

void CheckFlush(HandState& hand, TableInterface& table) {
  int count = 1;
  for (int k = 1; k < 5; ++k) count += hand.CardSuit[k] == hand.CardSuit[0];
  if (count != 5) return;
  hand.IsFlush = true;
  table.ShowAllHoldMarks();
  hand.HandFound = true;
  AddPay(hand, table, kFlush);
}

void CheckStraightFlush(HandState& hand, TableInterface& table) {
  CheckFlush(hand, table);
  if (!hand.IsFlush) return;
  CheckStraight(hand, table);
  if (hand.IsStraight) {
    hand.IsStraightFlush = true;
    table.ShowAllHoldMarks();
    hand.HandFound = true;
    hand.IsFlush = false;
    hand.IsStraight = false;
    SetPay(hand, table, kStraightFlush);
    return;
  }
  // A plain flush: undone here and found again by the fifth check. The five
  // holds it showed stay.
  hand.IsFlush = false;
  hand.IsStraight = false;
  hand.HandFound = false;
  hand.HandWinnings = 0;
}

void CheckRoyalFlush(HandState& hand, TableInterface& table) {
  CountRanks(hand, table);
  CheckStraightFlush(hand, table);
  if (!hand.IsStraightFlush) {
    hand.HandWinnings = 0;
    hand.IsStraightFlush = false;
    hand.IsFlush = false;
    hand.IsStraight = false;
    hand.HandFound = false;
    return;
  }
  // A straight flush has five distinct ranks, so five cards from Ten to Ace
  // can only be 10-J-Q-K-A.
  int royalCards = 0;
  for (int16_t rank : {kAce, kKing, kQueen, kJack, kTen})
    for (int16_t r : hand.CardRank)
      if (r == rank) ++royalCards;
  if (royalCards != 5) return;

  hand.HandWinnings = 0;
  table.ShowAllHoldMarks();
  hand.IsRoyalFlush = true;
  hand.IsFlush = false;
  hand.IsStraight = false;
  hand.IsStraightFlush = false;
  hand.HandFound = true;
  // Paid only once the award window has closed: the table's timers run on
  // inside it and must see no winnings yet.
  table.ShowAwardWindow();
  SetPay(hand, table, kRoyalFlush);
}

}  // namespace morvane
