#include "engine/deck.h"

#include <algorithm>
#include <cmath>

#include "engine/card.h"

namespace morvane {

void DecodeCard(Deck& deck) {
  if (!IsCard(deck.CardNumber)) return;
  deck.CurrentRank = RankOfCard(deck.CardNumber);
  deck.CurrentSuit = SuitTable[deck.CardNumber];
}

int16_t CardFormula(float r) {
  // In double, 52 * r of the largest float below 1 stays below 52, so the
  // clamp never bites for a well-behaved source; it keeps the index in the
  // deck whatever a source returns.
  double card = 1.0 + std::floor(52.0 * static_cast<double>(r));
  return static_cast<int16_t>(std::clamp(card, 1.0, 52.0));
}

void ShuffleDeck(Deck& deck, TableInterface& table, RandomSource& random) {
  table.HideAllHoldMarks();
  for (int n = kFirstCard; n <= kLastCard; ++n) deck.CardUsed[n] = 0;
  for (int slot = 1; slot <= 10; ++slot) {
    random.Reseed();
    deck.CardNumber = CardFormula(random.Next());
    // A taken card is never given back; draw again until a free one comes up.
    while (deck.CardUsed[deck.CardNumber] == 1) {
      random.Reseed();
      deck.CardNumber = CardFormula(random.Next());
    }
    deck.DealtCards[slot] = deck.CardNumber;
    deck.CardUsed[deck.CardNumber] = 1;
  }
  deck.NextCardIndex = 0;
}

}  // namespace morvane
