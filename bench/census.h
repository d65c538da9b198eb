#pragma once
// Every five-card hand of the deck through the game's own check chain.

#include <array>
#include <cstdint>

#include "engine/hand.h"

namespace morvane {

struct HandCensus {
  std::array<int64_t, kHandRows> handsOfRow{};  // by pay-table row
  int64_t noPayingHand = 0;
  int64_t irregular = 0;  // found hands that left other than one flag set
  int64_t Total() const;
};

// The table's side is a stand-in whose bet text is "1".
HandCensus CountEveryHand();

}  // namespace morvane
