#include "cards.h"

namespace art {

namespace {
// Suits within each rank's block of four; the twos, threes and aces are
// ordered differently from the ranks between them.
constexpr int kTwos[4] = {3, 2, 1, 4};
constexpr int kThrees[4] = {2, 1, 3, 4};
constexpr int kMiddle[4] = {2, 4, 1, 3};
constexpr int kAces[4] = {2, 3, 4, 1};
}  // namespace

int RankOf(int card) { return 2 + (card - 1) / 4; }

Suit SuitOf(int card) {
  const int rank = RankOf(card);
  const int slot = (card - 1) % 4;
  const int* order = rank == 2 ? kTwos : rank == 3 ? kThrees : rank == 14 ? kAces : kMiddle;
  return static_cast<Suit>(order[slot]);
}

bool IsRed(Suit suit) { return suit == Suit::Hearts || suit == Suit::Diamonds; }

int CardOf(int rank, Suit suit) {
  for (int card = (rank - 2) * 4 + 1; card <= (rank - 2) * 4 + 4; ++card)
    if (SuitOf(card) == suit) return card;
  return 0;
}

}  // namespace art
