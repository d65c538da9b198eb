#include "engine/hand.h"

namespace morvane {

void RunCheckChain(HandState& hand, TableInterface& table) {
  hand.HandFound = false;
  hand.ClearFlags();
  hand.HandWinnings = 0;

  // Pay-table order; the three of a kind check carries on by itself to two
  // pair and Jacks or better.
  using Check = void (*)(HandState&, TableInterface&);
  static constexpr Check kChain[] = {CheckRoyalFlush, CheckStraightFlush, CheckFourOfAKind,
                                     CheckFullHouse,  CheckFlush,         CheckStraight,
                                     CheckThreeOfAKind};
  for (Check check : kChain) {
    check(hand, table);
    if (hand.HandFound) return;
  }
}

}  // namespace morvane
