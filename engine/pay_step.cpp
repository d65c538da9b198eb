/*
 * Prices a hand in double and rounds once, half to even: bet 2.5 on kStraight from 0 stores 12.
 */
#include "engine/pay_step.h"

#include "engine/number_text.h"

namespace morvane {
namespace {

void Pay(HandState& hand, const TableInterface& table, HandRow row, double base) {
  auto bet = TextToNumber(table.BetText());
  if (!bet) return;
  auto sum = RoundToInt32(*bet * PayMultipliers[row] + base);
  if (!sum) return;
  hand.HandWinnings = *sum;
}

}  // namespace

void AddPay(HandState& hand, const TableInterface& table, HandRow row) {
  Pay(hand, table, row, hand.HandWinnings);
}

// For a straight flush this replaces what CheckFlush and CheckStraight added: at bet 1, 6 + 5
// gives way to 100.
void SetPay(HandState& hand, const TableInterface& table, HandRow row) { Pay(hand, table, row, 0); }

}  // namespace morvane
