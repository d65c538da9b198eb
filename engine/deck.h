#pragma once
// The round's ten cards: five for the deal and five replacements for the
// draw, all drawn at the Deal press.

#include <array>
#include <cstdint>

#include "engine/random_source.h"
#include "engine/table_interface.h"

namespace morvane {

struct Deck {
  std::array<int16_t, 11> DealtCards{};  // entries 1..10 in reveal order
  std::array<int16_t, 53> CardUsed{};    // entries 1..52: 1 once drawn this round
  int16_t NextCardIndex = 0;             // DealtCards entries taken so far, 0..10
  int16_t CardNumber = 0;                // DecodeCard's input
  int16_t CurrentRank = 0;               // DecodeCard's outputs
  int16_t CurrentSuit = 0;
};

// CurrentRank and CurrentSuit of CardNumber. A number outside 1..52 leaves
// both as they were.
void DecodeCard(Deck& deck);

// The card 1..52 that a random value 0 <= r < 1 stands for. Each card owns a
// stretch of width 1/52, so every card is equally likely.
int16_t CardFormula(float r);

// Clears the hold marks and draws ten distinct cards, reseeding the source
// before every draw and every redraw of a card already taken.
void ShuffleDeck(Deck& deck, TableInterface& table, RandomSource& random);

}  // namespace morvane
