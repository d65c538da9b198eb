#pragma once
// A card is a number 1..52, also the number of its face picture. Four
// consecutive numbers share a rank; the suits within a rank follow the order
// the face pictures were drawn in, which is not the same for every rank.

#include <array>
#include <cstdint>

namespace morvane {

inline constexpr int kFirstCard = 1;
inline constexpr int kLastCard = 52;
inline constexpr int16_t kAce = 14;
inline constexpr int16_t kKing = 13;
inline constexpr int16_t kQueen = 12;
inline constexpr int16_t kJack = 11;
inline constexpr int16_t kTen = 10;

// Suit of each card, indexed 1..52 (entry 0 is unused): 1 clubs, 2 spades,
// 3 hearts, 4 diamonds.
inline constexpr std::array<int16_t, 53> SuitTable{
    0,
    3, 2, 1, 4,  // 2s
    2, 1, 3, 4,  // 3s
    2, 4, 1, 3,  // 4s
    2, 4, 1, 3,  // 5s
    2, 4, 1, 3,  // 6s
    2, 4, 1, 3,  // 7s
    2, 4, 1, 3,  // 8s
    2, 4, 1, 3,  // 9s
    2, 4, 1, 3,  // 10s
    2, 4, 1, 3,  // Jacks
    2, 4, 1, 3,  // Queens
    2, 4, 1, 3,  // Kings
    2, 3, 4, 1,  // Aces
};

constexpr bool IsCard(int card) { return card >= kFirstCard && card <= kLastCard; }

// Rank 2..14 (the Ace is 14) of a card 1..52; 0 for any other number.
constexpr int16_t RankOfCard(int card) {
  return IsCard(card) ? static_cast<int16_t>(2 + (card - 1) / 4) : int16_t{0};
}

}  // namespace morvane
