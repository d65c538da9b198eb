#pragma once
// The pay step shared by the checks. Internal to the engine.

#include "engine/hand.h"

namespace morvane {

// HandWinnings = Bet x multiplier of the row + HandWinnings, with the Bet read
// from the table's bet text now. Skipped when the text is not a number or the
// sum does not fit a 32-bit integer.
void AddPay(HandState& hand, const TableInterface& table, HandRow row);

// The same with HandWinnings replaced rather than added to.
void SetPay(HandState& hand, const TableInterface& table, HandRow row);

}  // namespace morvane
